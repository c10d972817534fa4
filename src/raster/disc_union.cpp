#include "raster/disc_union.h"

#include <algorithm>
#include <cmath>

namespace kb {

namespace {
inline int64_t floorInt(double v) {
    const int64_t i = int64_t(v);
    return i - (double(i) > v);
}
inline int64_t ceilInt(double v) {
    const int64_t i = int64_t(v);
    return i + (double(i) < v);
}

// First and last covered pixel of disc c on row y, settled on the exact test (sqrt may round
// either way at the edge). Empty when first > last.
int64_t firstCovered(const DabCentre& c, double r, int64_t y) {
    const double dy = double(y) - c.y;
    const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
    int64_t a = ceilInt(c.x - half);
    const int64_t limit = ceilInt(c.x + half) + 1;
    while (discCovers(c.x, c.y, r, a - 1, y)) --a;
    while (a <= limit && !discCovers(c.x, c.y, r, a, y)) ++a;
    return a;
}
int64_t lastCovered(const DabCentre& c, double r, int64_t y) {
    const double dy = double(y) - c.y;
    const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
    int64_t b = floorInt(c.x + half);
    const int64_t limit = floorInt(c.x - half) - 1;
    while (discCovers(c.x, c.y, r, b + 1, y)) ++b;
    while (b >= limit && !discCovers(c.x, c.y, r, b, y)) --b;
    return b;
}
}  // namespace

// Two ways to a row's spans:
//  - the general one: every disc's chord on the row, sorted by left end and merged;
//  - for a stroke's dabs (one radius, centres evenly spaced on a line, c_i = c_0 + i v): the
//    chords' half-widths h_i = sqrt(r^2 - (y - c_i.y)^2) are concave in i, so the smallest
//    lies at an end of the run of discs that reach the row. When 2 min h_i >= |v.x| + 1,
//    neighbouring chords overlap by a pixel or more and the row is one span, from the
//    smallest c_i.x - h_i (convex in i) to the largest c_i.x + h_i (concave in i). Both are
//    found in closed form: the disc whose centre is r v.y/|v| (resp. -r v.y/|v|) rows from
//    y, settled among its neighbours with the exact test.
// A disc reaches row y when its circle crosses the row or y is the row of its nearest pixel.
// Rows and chords are settled with discCovers, so a row reached only through the nearest pixel
// gives that one pixel.
PixelRect DiscUnion::rasterize(const std::vector<DabCentre>& centres, double r,
                               const PixelRect& clip, std::vector<Span>& out) {
    out.clear();
    if (centres.empty() || r < 0 || clip.empty()) return {};
    const int n = int(centres.size());
    const double r2 = r * r;
    const DabCentre& c0 = centres.front();
    const double vx = n > 1 ? (centres[n - 1].x - c0.x) / (n - 1) : 0;
    const double vy = n > 1 ? (centres[n - 1].y - c0.y) / (n - 1) : 0;
    bool onALine = n > 2;
    for (int i = 0; i < n && onALine; ++i)
        onALine = std::abs(c0.x + i * vx - centres[i].x) < 1e-6 &&
                  std::abs(c0.y + i * vy - centres[i].y) < 1e-6;
    sorted_.assign(centres.begin(), centres.end());
    std::sort(sorted_.begin(), sorted_.end(),
              [](const DabCentre& a, const DabCentre& b) { return a.x < b.x; });

    double minY = c0.y, maxY = c0.y;
    for (const DabCentre& c : centres) {
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Rows within r of a centre, or within 1/2 (its nearest pixel's row).
    const double reach = std::max(r, 0.5);
    const int64_t yStart = std::max<int64_t>(clip.y0, floorInt(minY - reach));
    const int64_t yEnd = std::min<int64_t>(clip.y1, ceilInt(maxY + reach) + 1);
    const double length = std::sqrt(vx * vx + vy * vy);
    const double leftRowOffset = vy != 0 ? r * vx * (vy > 0 ? 1 : -1) / length : 0;
    PixelRect box;
    auto emit = [&](int64_t y, int64_t x0, int64_t x1) {
        out.push_back({y, x0, x1});
        box = box.united({x0, y, x1, y + 1});
    };

    for (int64_t y = yStart; y < yEnd; ++y) {
        if (onALine) {
            const double d = double(y) - c0.y;
            int lo = 0, hi = n - 1;
            if (vy != 0) {
                double t0 = (d - reach) / vy, t1 = (d + reach) / vy;
                if (t0 > t1) std::swap(t0, t1);
                lo = int(std::max<int64_t>(0, ceilInt(t0) - 1));
                hi = int(std::min<int64_t>(n - 1, floorInt(t1) + 1));
            }
            auto reaches = [&](int i) {
                const double dy = double(y) - centres[i].y;
                return r2 - dy * dy >= 0 || nearestPixel(centres[i].y) == y;
            };
            while (lo <= hi && !reaches(lo)) ++lo;
            while (hi >= lo && !reaches(hi)) --hi;
            if (lo > hi) continue;
            auto half = [&](int i) {
                const double dy = double(y) - centres[i].y;
                return std::sqrt(std::max(0.0, r2 - dy * dy));
            };
            if (2 * std::min(half(lo), half(hi)) >= std::abs(vx) + 1.000001) {
                // Candidates for the extreme chord ends: the disc `offset` rows from y and
                // its neighbours (with no vertical motion the ends of the run).
                auto around = [&](double offset, int& a, int& b) {
                    const double t = std::clamp((d - offset) / vy, double(lo), double(hi));
                    a = std::max(lo, int(floorInt(t)) - 1);
                    b = std::min(hi, int(floorInt(t)) + 2);
                };
                int a0, a1, b0, b1;
                if (vy == 0) {
                    a0 = a1 = vx >= 0 ? lo : hi;
                    b0 = b1 = vx >= 0 ? hi : lo;
                } else {
                    around(leftRowOffset, a0, a1);
                    around(-leftRowOffset, b0, b1);
                }
                int64_t first = INT64_MAX, last = INT64_MIN;
                for (int i = a0; i <= a1; ++i)
                    first = std::min(first, firstCovered(centres[i], r, y));
                for (int i = b0; i <= b1; ++i) last = std::max(last, lastCovered(centres[i], r, y));
                first = std::max(first, clip.x0);
                const int64_t end = std::min(last + 1, clip.x1);
                if (first < end) emit(y, first, end);
                continue;
            }
        }
        row_.clear();
        for (const DabCentre& c : sorted_) {
            const double dy = double(y) - c.y;
            if (r2 - dy * dy < 0 && nearestPixel(c.y) != y) continue;
            const int64_t a = std::max(firstCovered(c, r, y), clip.x0);
            const int64_t e = std::min(lastCovered(c, r, y) + 1, clip.x1);
            if (a < e) row_.push_back({a, e});
        }
        if (row_.empty()) continue;
        // Sorted by centre, so nearly sorted by left end: insertion sort is close to linear.
        for (size_t i = 1; i < row_.size(); ++i) {
            const Interval v = row_[i];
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
                emit(y, cur.x0, cur.x1);
                cur = row_[i];
            }
        }
        emit(y, cur.x0, cur.x1);
    }
    return box;
}

}  // namespace kb
