#include "picture/size_check.h"

#include <algorithm>

#include "core/memory_probe.h"
#include "core/records.h"

namespace kb {

bool pictureSizeFits(int64_t w, int64_t h, int workingCopies, uint64_t available) {
    if (w > kMaxPictureSide || h > kMaxPictureSide) return false;
    return workingSetFits(w, h, workingCopies, 0, available);
}

bool workingSetFits(int64_t w, int64_t h, int workingCopies, uint64_t otherBytes,
                    uint64_t available) {
    if (w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX) return false;
    const uint64_t budget = memoryBudget(available);
    // Sides are below 2^31, so w * h * 4 fits in 64 bits; the copies are checked by division.
    const uint64_t layerBytes = uint64_t(w) * uint64_t(h) * 4;
    const uint64_t layers = uint64_t(4 + std::max(workingCopies, 0));
    if (otherBytes > budget || layerBytes > (budget - otherBytes) / layers) return false;
    return true;
}

}  // namespace kb
