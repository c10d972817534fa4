#include "raster/brush_outline.h"

#include <algorithm>
#include <cmath>

namespace kb {

namespace {

struct Pixels {
    int64_t lo = 0, hi = -1;  // pixels lo..hi, empty when hi < lo
    bool empty() const { return hi < lo; }
};

// The pixels lo..hi of a row guessed from the centre cx and the half width w the line's
// equation gives, settled by the very test outlineTone makes (`in`).
template <class In>
Pixels settled(double cx, double w, In in) {
    Pixels r{int64_t(std::ceil(cx - w)), int64_t(std::floor(cx + w))};
    while (in(r.lo - 1)) --r.lo;
    while (r.lo <= r.hi && !in(r.lo)) ++r.lo;
    while (in(r.hi + 1)) ++r.hi;
    while (r.hi >= r.lo && !in(r.hi)) --r.hi;
    return r;
}

// The pixels x of a row whose squared distance from the centre, (x - cx)^2 + dy2, is at most
// q.
Pixels within(double cx, double dy2, double q) {
    if (q < dy2) return {};
    return settled(cx, std::sqrt(q - dy2),
                   [&](int64_t x) { return (double(x) - cx) * (double(x) - cx) + dy2 <= q; });
}

// The same for the square's distance: max(|x - cx|, |dy|) <= h.
Pixels withinSquare(double cx, double ady, double h) {
    if (h < ady) return {};
    return settled(cx, h, [&](int64_t x) { return std::abs(double(x) - cx) <= h; });
}

// Halves go up: 2.5 gives 3 and -2.5 gives -2.
int64_t nearestDevicePixel(double v) { return int64_t(std::floor(v + 0.5)); }

// The first offset of the cross's lines' band, t pixels wide about the centre pixel.
int64_t bandStart(int t) { return -int64_t(t / 2); }
bool inBand(int64_t v, int64_t lo, int64_t width) { return v >= lo && v < lo + width; }

// A row of a cover: canvas pixels px - outer .. px + outer, less px - inner + 1 ..
// px + inner - 1 when inner > 0.
struct RowSpan {
    int64_t inner, outer;
    // With inner 3 and outer 5 the row holds columns 3..5 on both sides, 6 pixels; with inner 0 it
    // is one solid run of 11.
    int64_t pixels() const { return inner == 0 ? 2 * outer + 1 : 2 * (outer - inner + 1); }
};

// The rows first..last (offsets from py) of a cover, rowSpan(dy) each, grouped while a group
// wastes at most kGroupWaste pixels, as rectangles into `out`.
template <class RowOf>
void coverRows(int64_t px, int64_t py, int64_t first, int64_t last, std::vector<PixelRect>& out,
               RowOf rowSpan) {
    if (first > last) return;
    auto emit = [&](int64_t y0, int64_t y1, const RowSpan& g) {
        if (g.inner == 0) {
            out.push_back({px - g.outer, py + y0, px + g.outer + 1, py + y1});
        } else {
            out.push_back({px - g.outer, py + y0, px - g.inner + 1, py + y1});
            out.push_back({px + g.inner, py + y0, px + g.outer + 1, py + y1});
        }
    };
    int64_t groupTop = first;
    RowSpan group = rowSpan(first);
    int64_t own = group.pixels();
    for (int64_t dy = first + 1; dy <= last; ++dy) {
        const RowSpan row = rowSpan(dy);
        // The joined span must contain both rows, so it takes the smaller hole and the larger
        // reach; one row without a hole makes the whole group solid.
        const RowSpan joined{std::min(group.inner, row.inner), std::max(group.outer, row.outer)};
        const int64_t rows = dy - groupTop + 1;
        // Waste is counted over the whole group, not just the new row. A 6-pixel row (3..5) joined
        // by a solid 19-pixel row (0..9) covers 2 * 19 = 38 pixels for 25 needed, so 13 are wasted
        // and the rows stay together.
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

}  // namespace

int outlineThickness(double scale) { return std::max(1, int(std::floor(scale + 0.5))); }

OutlineTone outlineTone(const OutlineShape& s, int64_t x, int64_t y) {
    const int t = s.thickness;
    if (s.cross()) {
        const int64_t u = x - nearestDevicePixel(s.cx), v = y - nearestDevicePixel(s.cy);
        const int64_t lo = bandStart(t), au = std::abs(u), av = std::abs(v);
        if ((inBand(v, lo, t) && au <= s.arm) || (inBand(u, lo, t) && av <= s.arm))
            return OutlineTone::Dark;
        if ((inBand(v, lo - t, 3 * t) && au <= s.arm + t) ||
            (inBand(u, lo - t, 3 * t) && av <= s.arm + t))
            return OutlineTone::Light;
        return OutlineTone::None;
    }
    const double dx = double(x) - s.cx, dy = double(y) - s.cy, r = s.radius;
    if (s.form == OutlineForm::Square) {
        const double d = std::max(std::abs(dx), std::abs(dy));
        if (d <= r) return r <= t || d > r - t ? OutlineTone::Dark : OutlineTone::None;
        return d <= r + t ? OutlineTone::Light : OutlineTone::None;
    }
    const double d2 = dx * dx + dy * dy, inner = std::max(r - t, 0.0);
    if (d2 <= r * r) return r <= t || d2 > inner * inner ? OutlineTone::Dark : OutlineTone::None;
    return d2 <= (r + t) * (r + t) ? OutlineTone::Light : OutlineTone::None;
}

OutlinePixels::OutlinePixels(const OutlineShape& s) : shape_(s) {
    if (s.cross()) {
        const int64_t x0 = nearestDevicePixel(s.cx), reach = s.arm + s.thickness;
        top_ = nearestDevicePixel(s.cy) - reach;
        rows_.assign(size_t(2 * reach + 1), Row{x0 - reach, x0 + reach + 1, 0, 0, 0, 0});
        return;
    }
    const double r = s.radius, t = s.thickness;
    // No inside when the dark tone reaches the centre.
    const double outer = (r + t) * (r + t), middle = r * r, inner = r <= t ? -1 : (r - t) * (r - t);
    top_ = int64_t(std::floor(s.cy - r - t));
    const int64_t bottom = int64_t(std::ceil(s.cy + r + t)) + 1;
    rows_.reserve(size_t(bottom - top_));
    // Rows the same distance above and below a centre on a row or between two rows are alike.
    const bool mirrored = 2 * s.cy == std::floor(2 * s.cy);
    for (int64_t y = top_; y < bottom; ++y) {
        const double dy = double(y) - s.cy, dy2 = dy * dy;
        const int64_t mirror = int64_t(2 * s.cy) - y;
        if (mirrored && dy > 0 && mirror >= top_) {
            rows_.push_back(rows_[size_t(mirror - top_)]);
            continue;
        }
        Pixels all, dab, inside;
        if (s.form == OutlineForm::Square) {
            const double ady = std::abs(dy);
            all = withinSquare(s.cx, ady, r + t);
            dab = withinSquare(s.cx, ady, r);
            if (r > t) inside = withinSquare(s.cx, ady, r - t);
        } else {
            all = within(s.cx, dy2, outer), dab = within(s.cx, dy2, middle);
            inside = within(s.cx, dy2, inner);
        }
        rows_.push_back({all.lo, all.hi + 1, dab.lo, dab.hi + 1, inside.lo, inside.hi + 1});
    }
}

OutlinePixels OutlinePixels::translated(int64_t dx, int64_t dy) const {
    OutlinePixels moved = *this;
    moved.shape_.cx += double(dx);
    moved.shape_.cy += double(dy);
    moved.top_ += dy;
    // Both ends of a run move by the same amount, so empty runs stay empty, even those stored as
    // 0, 0.
    for (Row& r : moved.rows_) {
        r.allX0 += dx, r.allX1 += dx;
        r.dabX0 += dx, r.dabX1 += dx;
        r.insideX0 += dx, r.insideX1 += dx;
    }
    return moved;
}

void OutlinePixels::draw(const PixelRect& area, uint32_t* words, ptrdiff_t strideBytes) const {
    // Rows are clipped to both the area and the shape, so the subtraction of area.y0 below never
    // goes negative.
    const int64_t first = std::max(area.y0, top_), last = std::min(area.y1, end());
    Run runs[2];
    for (int64_t y = first; y < last; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(words) +
                                                    (y - area.y0) * strideBytes);
        for (int i = 0, n = runsAt(y, runs); i < n; ++i) {
            const int64_t x0 = std::max(runs[i].x0, area.x0), x1 = std::min(runs[i].x1, area.x1);
            if (x0 < x1) drawSpan(y, x0, x1, row + (x0 - area.x0));
        }
    }
}

void OutlinePixels::drawSpan(int64_t y, int64_t x0, int64_t x1, uint32_t* words) const {
    if (shape_.cross()) {
        for (int64_t x = x0; x < x1; ++x) {
            const OutlineTone t = outlineTone(shape_, x, y);
            if (t != OutlineTone::None)
                words[x - x0] = t == OutlineTone::Dark ? kOutlineDark : kOutlineLight;
        }
        return;
    }
    // Within a run: dark where the dab reaches, light beyond it.
    const Row& r = rows_[size_t(y - top_)];
    // Clamping d1 to at least d0 makes an empty dab fill the run with light. For a run 2..7 and a
    // dab starting at 4 that reaches past it, 2 and 3 are light and 4..7 dark. The inside is not
    // tested here, so a span that crossed it would be filled dark.
    const int64_t d0 = std::clamp(r.dabX0, x0, x1), d1 = std::clamp(r.dabX1, d0, x1);
    std::fill(words, words + (d0 - x0), kOutlineLight);
    std::fill(words + (d0 - x0), words + (d1 - x0), kOutlineDark);
    std::fill(words + (d1 - x0), words + (x1 - x0), kOutlineLight);
}

void drawOutline(const OutlineShape& shape, const PixelRect& area, uint32_t* words,
                 ptrdiff_t strideBytes) {
    OutlinePixels(shape).draw(area, words, strideBytes);
}

void outlineCover(int64_t px, int64_t py, double r, OutlineForm form, double scale, int arm,
                  int thickness, double pad, std::vector<PixelRect>& out) {
    if (scale == 1.0 && pad == 0) {
        outlineCover(OutlinePixels({double(px), double(py), r, arm, thickness, form}), out);
        return;
    }
    out.clear();
    constexpr double kSlack = 1e-6;  // the device side rounds its own way
    if (r * scale < kMinRingRadius * thickness) {
        const int64_t h = int64_t(std::ceil((arm + thickness + 0.5) / scale + 0.5 + pad + kSlack));
        out.push_back({px - h, py - h, px + h + 1, py + h + 1});
        return;
    }
    // Row dy's canvas pixels: those whose squares, with the row's, reach the band.
    const double ro = r + thickness / scale + pad + kSlack,
                 ri = r - thickness / scale - pad - kSlack;
    const int64_t reach = int64_t(std::floor(ro + 0.5));
    coverRows(px, py, -reach, reach, out, [&](int64_t dy) {
        const double nearest = std::max(0.0, double(std::abs(dy)) - 0.5);
        const double farthest = double(std::abs(dy)) + 0.5;
        RowSpan s;
        if (form == OutlineForm::Square) {  // the square's distance: each axis on its own
            s.outer = reach;
            s.inner = ri <= farthest ? 0 : std::max<int64_t>(0, int64_t(std::ceil(ri - 0.5)));
            return s;
        }
        s.outer = int64_t(std::floor(std::sqrt(ro * ro - nearest * nearest) + 0.5));
        s.inner = ri <= farthest
                      ? 0
                      : std::max<int64_t>(
                            0, int64_t(std::ceil(std::sqrt(ri * ri - farthest * farthest) - 0.5)));
        return s;
    });
}

void outlineCover(const OutlinePixels& ring, std::vector<PixelRect>& out) {
    out.clear();
    const OutlineShape& shape = ring.shape();
    const int64_t px = int64_t(shape.cx), py = int64_t(shape.cy);
    if (shape.cross()) {
        const int64_t h = shape.arm + shape.thickness;
        out.push_back({px - h, py - h, px + h + 1, py + h + 1});
        return;
    }
    // The ring's own pixels: those of its outer run outside its inside run, symmetric about
    // its centre column.
    int64_t first = ring.top() - py, last = first + int64_t(ring.rows().size()) - 1;
    auto rowOf = [&](int64_t dy) -> const OutlinePixels::Row& {
        return ring.rows()[size_t(py + dy - ring.top())];
    };
    while (first <= last && rowOf(first).allX1 <= rowOf(first).allX0) ++first;
    while (last >= first && rowOf(last).allX1 <= rowOf(last).allX0) --last;
    coverRows(px, py, first, last, out, [&](int64_t dy) {
        const OutlinePixels::Row& row = rowOf(dy);
        return RowSpan{row.insideX1 > row.insideX0 ? row.insideX1 - px : 0, row.allX1 - 1 - px};
    });
}

}  // namespace kb
