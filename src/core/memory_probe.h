#pragma once
// The program's one view of how much memory it may still use. Every operation that makes
// large working copies asks it, through this interface, so a test can script it as it
// scripts the random source.
#include <cstdint>

namespace kb {

// The rule every working set obeys: at most three quarters of the memory the system can still
// give, so that a large picture never pushes the machine into swapping.
inline uint64_t memoryBudget(uint64_t available) { return available / 4 * 3; }

class MemoryProbe {
  public:
    virtual ~MemoryProbe() = default;
    // Memory the system can still give us, in bytes.
    virtual uint64_t available() const = 0;
    // Whether a working set of this many bytes fits the rule.
    bool fits(uint64_t bytes) const { return bytes <= memoryBudget(available()); }
};

// The system's figure: MemAvailable from /proc/meminfo, or a large number when unknown.
class SystemMemory : public MemoryProbe {
  public:
    uint64_t available() const override;
};

}  // namespace kb
