#include "raster/brush_outline.h"

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

struct Run {
    int64_t lo = 0, hi = -1;  // pixels lo..hi, empty when hi < lo
    bool empty() const { return hi < lo; }
};

// The pixels x of a row whose squared distance from the centre, (x - cx)^2 + dy2, is at most
// q: found by the square root, then settled by the very test outlineTone makes.
Run within(double cx, double dy2, double q) {
    if (q < dy2) return {};
    auto in = [&](int64_t x) { return (double(x) - cx) * (double(x) - cx) + dy2 <= q; };
    const double w = std::sqrt(q - dy2);
    Run r{int64_t(std::ceil(cx - w)), int64_t(std::floor(cx + w))};
    while (in(r.lo - 1)) --r.lo;
    while (r.lo <= r.hi && !in(r.lo)) ++r.lo;
    while (in(r.hi + 1)) ++r.hi;
    while (r.hi >= r.lo && !in(r.hi)) --r.hi;
    return r;
}

// Writes `word` over the pixels of `outer` that are not in `inner` (inner lies within outer),
// clipped to columns x0..x1 - 1 of a row whose first word is area column x0.
void fillBetween(const Run& outer, const Run& inner, int64_t x0, int64_t x1, uint32_t* row,
                 uint32_t word) {
    auto fill = [&](int64_t a, int64_t b) {
        a = std::max(a, x0);
        b = std::min(b, x1 - 1);
        if (a <= b) std::fill(row + (a - x0), row + (b - x0) + 1, word);
    };
    if (outer.empty()) return;
    if (inner.empty()) {
        fill(outer.lo, outer.hi);
        return;
    }
    fill(outer.lo, inner.lo - 1);
    fill(inner.hi + 1, outer.hi);
}

int64_t nearestDevicePixel(double v) { return int64_t(std::floor(v + 0.5)); }

}  // namespace

OutlineTone outlineTone(const OutlineShape& s, int64_t x, int64_t y) {
    if (s.cross()) {
        const int64_t ax = std::abs(x - nearestDevicePixel(s.cx));
        const int64_t ay = std::abs(y - nearestDevicePixel(s.cy));
        if ((ay == 0 && ax <= s.arm) || (ax == 0 && ay <= s.arm)) return OutlineTone::Dark;
        if ((ay <= 1 && ax <= s.arm + 1) || (ax <= 1 && ay <= s.arm + 1)) return OutlineTone::Light;
        return OutlineTone::None;
    }
    const double dx = double(x) - s.cx, dy = double(y) - s.cy;
    const double d2 = dx * dx + dy * dy, r = s.radius;
    if (d2 <= r * r) return d2 > (r - 1) * (r - 1) ? OutlineTone::Dark : OutlineTone::None;
    return d2 <= (r + 1) * (r + 1) ? OutlineTone::Light : OutlineTone::None;
}

OutlinePixels::OutlinePixels(const OutlineShape& s) : shape_(s) {
    if (s.cross()) return;
    const double r = s.radius;
    const double outer = (r + 1) * (r + 1), middle = r * r, inner = (r - 1) * (r - 1);
    top_ = int64_t(std::floor(s.cy - r - 1));
    const int64_t bottom = int64_t(std::ceil(s.cy + r + 1)) + 1;
    rows_.reserve(size_t(bottom - top_));
    for (int64_t y = top_; y < bottom; ++y) {
        const double dy = double(y) - s.cy, dy2 = dy * dy;
        const Run all = within(s.cx, dy2, outer), dab = within(s.cx, dy2, middle),
                  inside = within(s.cx, dy2, inner);
        rows_.push_back({all.lo, all.hi + 1, dab.lo, dab.hi + 1, inside.lo, inside.hi + 1});
    }
}

void OutlinePixels::draw(const PixelRect& area, uint32_t* words, ptrdiff_t strideBytes) const {
    if (area.empty()) return;
    auto rowOf = [&](int64_t y) {
        return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(words) +
                                           (y - area.y0) * strideBytes);
    };
    const OutlineShape& s = shape_;
    if (s.cross()) {
        const int64_t x0 = nearestDevicePixel(s.cx), y0 = nearestDevicePixel(s.cy);
        const int64_t reach = s.arm + 1;
        const PixelRect box =
            PixelRect{x0 - reach, y0 - reach, x0 + reach + 1, y0 + reach + 1}.intersected(area);
        for (int64_t y = box.y0; y < box.y1; ++y) {
            uint32_t* row = rowOf(y);
            for (int64_t x = box.x0; x < box.x1; ++x) {
                const OutlineTone t = outlineTone(s, x, y);
                if (t != OutlineTone::None)
                    row[x - area.x0] = t == OutlineTone::Dark ? kOutlineDark : kOutlineLight;
            }
        }
        return;
    }
    const int64_t first = std::max(area.y0, top_);
    const int64_t last = std::min(area.y1, top_ + int64_t(rows_.size()));
    for (int64_t y = first; y < last; ++y) {
        const Row& r = rows_[size_t(y - top_)];
        if (r.allX1 <= area.x0 || r.allX0 >= area.x1) continue;
        uint32_t* row = rowOf(y);
        fillBetween({r.allX0, r.allX1 - 1}, {r.dabX0, r.dabX1 - 1}, area.x0, area.x1, row,
                    kOutlineLight);
        fillBetween({r.dabX0, r.dabX1 - 1}, {r.insideX0, r.insideX1 - 1}, area.x0, area.x1, row,
                    kOutlineDark);
    }
}

void drawOutline(const OutlineShape& shape, const PixelRect& area, uint32_t* words,
                 ptrdiff_t strideBytes) {
    OutlinePixels(shape).draw(area, words, strideBytes);
}

void outlineCover(int64_t px, int64_t py, double r, double scale, int arm, double pad,
                  std::vector<PixelRect>& out) {
    out.clear();
    constexpr double kSlack = 1e-6;  // the device side rounds its own way
    const bool exact = scale == 1.0 && pad == 0;
    if (r * scale < kMinRingRadius) {
        const int64_t h = exact ? arm + 1
                                : int64_t(std::ceil((arm + 1.5) / scale + 0.5 + pad + kSlack));
        out.push_back({px - h, py - h, px + h + 1, py + h + 1});
        return;
    }
    // Row dy's canvas pixels c (offsets from px) lie in -outer..outer, less -inner+1..inner-1
    // when inner > 0 (the ring is symmetric about its centre column).
    struct RowSpan {
        int64_t inner, outer;
        int64_t pixels() const { return inner == 0 ? 2 * outer + 1 : 2 * (outer - inner + 1); }
    };
    const OutlinePixels ring =
        exact ? OutlinePixels({double(px), double(py), r, arm}) : OutlinePixels();
    const double ro = r + 1 / scale + pad + kSlack, ri = r - 1 / scale - pad - kSlack;
    auto rowSpan = [&](int64_t dy) {
        if (exact) {
            // The ring's own pixels: those of the outer run outside the inside run.
            const OutlinePixels::Row& row = ring.rows()[size_t(py + dy - ring.top())];
            return RowSpan{row.insideX1 > row.insideX0 ? row.insideX1 - px : 0,
                           row.allX1 - 1 - px};
        }
        // Those whose squares, with the row's, reach the annulus.
        const double nearest = std::max(0.0, double(std::abs(dy)) - 0.5);
        const double farthest = double(std::abs(dy)) + 0.5;
        RowSpan s;
        s.outer = int64_t(std::floor(std::sqrt(ro * ro - nearest * nearest) + 0.5));
        s.inner = ri <= farthest
                      ? 0
                      : std::max<int64_t>(
                            0, int64_t(std::ceil(std::sqrt(ri * ri - farthest * farthest) - 0.5)));
        return s;
    };
    int64_t first = 0, last = 0;  // the rows dy, inclusive
    if (exact) {
        first = ring.top() - py;
        last = first + int64_t(ring.rows().size()) - 1;
        while (first <= last && ring.rows()[size_t(first + py - ring.top())].allX1 <=
                                    ring.rows()[size_t(first + py - ring.top())].allX0)
            ++first;
        while (last >= first && ring.rows()[size_t(last + py - ring.top())].allX1 <=
                                    ring.rows()[size_t(last + py - ring.top())].allX0)
            --last;
    } else {
        last = int64_t(std::floor(ro + 0.5));
        first = -last;
    }
    if (first > last) return;
    int64_t groupTop = first;
    RowSpan group = rowSpan(groupTop);
    int64_t own = group.pixels();
    auto emit = [&](int64_t y0, int64_t y1, const RowSpan& g) {
        if (g.inner == 0) {
            out.push_back({px - g.outer, py + y0, px + g.outer + 1, py + y1});
        } else {
            out.push_back({px - g.outer, py + y0, px - g.inner + 1, py + y1});
            out.push_back({px + g.inner, py + y0, px + g.outer + 1, py + y1});
        }
    };
    for (int64_t dy = first + 1; dy <= last; ++dy) {
        const RowSpan row = rowSpan(dy);
        const RowSpan joined{std::min(group.inner, row.inner), std::max(group.outer, row.outer)};
        const int64_t rows = dy - groupTop + 1;
        if (joined.pixels() * rows - (own + row.pixels()) <= kGroupWaste) {
            group = joined;
            own += row.pixels();
            continue;
        }
        emit(groupTop, dy, group);
        groupTop = dy;
        group = row;
        own = row.pixels();
    }
    emit(groupTop, last + 1, group);
}

}  // namespace kb
