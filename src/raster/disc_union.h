#pragma once
// Filled discs ("dabs") as row spans.
#include <vector>

#include "raster/image_view.h"

namespace kb {

// A dab of radius r about (cx, cy) is the ellipse in the box (cx - r, cy - r)..(cx + r, cy + r).
// Pixel (x, y) is covered when its centre lies in the disc:
//   (x - cx)^2 + (y - cy)^2 <= r^2
inline bool discCovers(double cx, double cy, double r, int64_t x, int64_t y) {
    const double dx = double(x) - cx, dy = double(y) - cy;
    return dx * dx + dy * dy <= r * r;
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
