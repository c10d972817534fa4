#include "picture/size_check.h"

#include <fstream>
#include <string>

#include "core/records.h"

namespace kb {

uint64_t availableMemoryBytes() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    uint64_t kb = 0;
    std::string unit;
    while (in >> key >> kb >> unit)
        if (key == "MemAvailable:") return kb * 1024;
    return UINT64_MAX / 4;
}

bool pictureSizeFits(int64_t w, int64_t h, int workingCopies, uint64_t available) {
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    const uint64_t layerBytes = uint64_t(w) * uint64_t(h) * 4;
    const uint64_t needed = layerBytes * uint64_t(4 + workingCopies);
    return needed <= available / 4 * 3;
}

}  // namespace kb
