/*
 * Reads the memory still available from /proc/meminfo, scaling its kibibytes to bytes.
 */
#include "core/memory_probe.h"

#include <fstream>
#include <string>

namespace kb {

uint64_t SystemMemory::available() const {
    std::ifstream in("/proc/meminfo");
    std::string key;
    uint64_t kb = 0;
    std::string unit;
    while (in >> key >> kb >> unit)
        if (key == "MemAvailable:") return kb * 1024;
    // Reached when the file won't open or parsing stops early.
    return UINT64_MAX / 4;
}

}  // namespace kb
