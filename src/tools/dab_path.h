#pragma once
// The dabs of one motion: 41 centres evenly on the line from the previous point to the newest.
#include <cmath>
#include <cstdint>
#include <vector>

#include "raster/disc_union.h"

namespace kb {

inline constexpr int kDabsPerMotion = 41;

// One forty-first of a move from (fromX, fromY) to (toX, toY): the distance between two dabs.
struct DabStep {
    double xx = 0, yy = 0;
};
inline DabStep dabStep(double fromX, double fromY, double toX, double toY) {
    return {(toX - fromX) / kDabsPerMotion, (toY - fromY) / kDabsPerMotion};
}

// The scratch's reach about the newest point for radius r, floor(r) + 500: a dab reaches no
// further than this to the left and top of it, one pixel less to the right and bottom (the
// scratch is 2 floor(r) + 1000 pixels a side, this its centre).
inline int64_t scratchReach(double r) { return int64_t(std::floor(r)) + 500; }

// The centres (x - i*xx, y - i*yy) for i = first .. 40, newest first, into `out` (cleared
// first). first = 0 gives all 41 dabs; first = 1 leaves out the newest point.
inline void dabCentres(double x, double y, DabStep step, std::vector<DabCentre>& out,
                       int first = 0) {
    out.clear();
    for (int i = first; i < kDabsPerMotion; ++i) out.push_back({x - i * step.xx, y - i * step.yy});
}

}  // namespace kb
