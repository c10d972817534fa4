#pragma once
// A memory probe for tests: reports `bytes`, the system's figure until a test sets it.
#include "core/memory_probe.h"

namespace kb::test {

struct SettableMemory : MemoryProbe {
    uint64_t bytes = SystemMemory().available();
    uint64_t available() const override { return bytes; }
};

}  // namespace kb::test
