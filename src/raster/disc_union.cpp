#include "raster/disc_union.h"

#include <cmath>

namespace kb {

namespace {
// Covered pixels of row y of one disc, [x0, x1); empty when x0 >= x1.
void discRow(double cx, double cy, double r, int64_t y, int64_t& x0, int64_t& x1) {
    const double dy = double(y) - cy;
    const double rest = r * r - dy * dy;
    if (rest < 0) {
        x0 = x1 = 0;
        return;
    }
    const double half = std::sqrt(rest);
    int64_t a = int64_t(std::ceil(cx - half));
    int64_t b = int64_t(std::floor(cx + half));
    // sqrt may round either way at the edge: settle the ends on the exact test.
    while (discCovers(cx, cy, r, a - 1, y)) --a;
    while (a <= b && !discCovers(cx, cy, r, a, y)) ++a;
    while (discCovers(cx, cy, r, b + 1, y)) ++b;
    while (b >= a && !discCovers(cx, cy, r, b, y)) --b;
    x0 = a;
    x1 = b + 1;
}
}  // namespace

PixelRect DiscUnion::rasterize(const std::vector<DabCentre>& centres, double r,
                               const PixelRect& clip, std::vector<Span>& out) {
    out.clear();
    if (centres.empty() || r < 0 || clip.empty()) return {};
    double minY = centres[0].y, maxY = centres[0].y;
    for (const DabCentre& c : centres) {
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const int64_t yStart = std::max<int64_t>(clip.y0, int64_t(std::floor(minY - r)));
    const int64_t yEnd = std::min<int64_t>(clip.y1, int64_t(std::ceil(maxY + r)) + 1);
    PixelRect box;
    for (int64_t y = yStart; y < yEnd; ++y) {
        row_.clear();
        for (const DabCentre& c : centres) {
            if (std::abs(double(y) - c.y) > r + 1) continue;
            int64_t a, b;
            discRow(c.x, c.y, r, y, a, b);
            a = std::max(a, clip.x0);
            b = std::min(b, clip.x1);
            if (a < b) row_.push_back({a, b});
        }
        if (row_.empty()) continue;
        // Insertion sort: a stroke's dabs arrive in order, so this is nearly linear.
        for (size_t i = 1; i < row_.size(); ++i) {
            Interval v = row_[i];
            size_t j = i;
            while (j > 0 && row_[j - 1].x0 > v.x0) {
                row_[j] = row_[j - 1];
                --j;
            }
            row_[j] = v;
        }
        Interval cur = row_[0];
        for (size_t i = 1; i < row_.size(); ++i) {
            if (row_[i].x0 <= cur.x1) {
                cur.x1 = std::max(cur.x1, row_[i].x1);
            } else {
                out.push_back({y, cur.x0, cur.x1});
                cur = row_[i];
            }
        }
        out.push_back({y, cur.x0, cur.x1});
    }
    for (const Span& s : out) box = box.united({s.x0, s.y, s.x1, s.y + 1});
    return box;
}

}  // namespace kb
