#pragma once
// Filled discs ("dabs") as row spans.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "raster/image_view.h"

namespace kb {

// The pixel nearest to coordinate v: round(v), halves toward the smaller, ceil(v - 1/2).
inline int64_t nearestPixel(double v) {
    const double t = v - 0.5;
    const int64_t i = int64_t(t);
    return i + (double(i) < t);
}

// A dab of radius r about (cx, cy) is the ellipse in the box (cx - r, cy - r)..(cx + r, cy + r).
// Pixel (x, y) is covered when its centre lies in the disc, or when it is the pixel nearest to
// the disc's centre (so that the smallest dab still shows):
//   (x - cx)^2 + (y - cy)^2 <= r^2   or   (x, y) = (nearestPixel(cx), nearestPixel(cy))
inline bool discCovers(double cx, double cy, double r, int64_t x, int64_t y) {
    const double dx = double(x) - cx, dy = double(y) - cy;
    if (dx * dx + dy * dy <= r * r) return true;
    // The nearest pixel lies within sqrt(1/2) of the centre: a disc that large holds it.
    if (r * r >= 0.5 || std::abs(dx) > 0.5 || std::abs(dy) > 0.5) return false;
    return x == nearestPixel(cx) && y == nearestPixel(cy);
}

struct Span {
    int64_t y, x0, x1;  // pixels x0 <= x < x1 of row y
};

struct DabCentre {
    double x, y;
};

// The union of discs of one radius, row by row, clipped to a rectangle: each row's covered
// pixels as disjoint spans in increasing x. Keeps its buffers between calls, so that drawing
// a stroke allocates nothing once warmed up.
class DiscUnion {
  public:
    // Replaces `out` with the spans of the union of discs of radius r about `centres`, clipped
    // to `clip`; returns their bounding box (empty when nothing is covered).
    PixelRect rasterize(const std::vector<DabCentre>& centres, double r, const PixelRect& clip,
                        std::vector<Span>& out);

  private:
    struct Interval {
        int64_t x0, x1;
    };
    std::vector<Interval> row_;
    std::vector<DabCentre> sorted_;
};

}  // namespace kb
