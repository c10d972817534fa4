#include "ui/outline_overlay.h"

#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QSpan>
#endif
#include <algorithm>
#include <cmath>

#include "ui/device_grid.h"

namespace kb {

namespace {
// n words from `from` to `to`: an outline's runs are mostly a few pixels long, which a loop
// copies sooner than a call to memmove does.
__attribute__((optimize("no-tree-loop-distribute-patterns"))) void copyShort(const uint32_t* from,
                                                                             int64_t n,
                                                                             uint32_t* to) {
    for (int64_t i = 0; i < n; ++i) to[i] = from[i];
}

// The cross that marks the spot of a brush too small for its ring: its arm in device pixels,
// 4 at 100 %.
int crossArm(double scale) { return int(std::lround(4 * scale)); }
}  // namespace

// The pixels a paint asks for the outline alone are not composed (what they showed is kept,
// at any scale), only put back and drawn where the outline's runs are: more of them cost next to
// nothing, while every rectangle more costs each region Qt and the paint make of them. So the
// cover's bands are joined further, while a group holds at most as many pixels again as its
// bands (or kGroupWaste): at most twice the outline's cover, in a few rectangles.
void OutlineOverlay::coarsen(std::vector<PixelRect>& cover) {
    std::vector<PixelRect> out;
    out.reserve(cover.size());
    size_t i = 0;
    // The band from cover[i]: its rectangles (one or two), its rows and its pixels.
    auto bandAt = [&](size_t at, PixelRect(&r)[2], int& n) {
        r[0] = cover[at];
        n = at + 1 < cover.size() && cover[at + 1].y0 == r[0].y0 ? 2 : 1;
        if (n == 2) r[1] = cover[at + 1];
    };
    while (i < cover.size()) {
        PixelRect g[2];
        int gn = 0;
        bandAt(i, g, gn);
        i += size_t(gn);
        int64_t own = g[0].width() * g[0].height() + (gn == 2 ? g[1].width() * g[1].height() : 0);
        while (i < cover.size()) {
            PixelRect b[2];
            int bn = 0;
            bandAt(i, b, bn);
            PixelRect j[2];
            int jn = 0;
            if (gn == 2 && bn == 2) {
                j[0] = {std::min(g[0].x0, b[0].x0), g[0].y0, std::max(g[0].x1, b[0].x1), b[0].y1};
                j[1] = {std::min(g[1].x0, b[1].x0), g[0].y0, std::max(g[1].x1, b[1].x1), b[0].y1};
                jn = j[0].x1 >= j[1].x0 ? 1 : 2;
                if (jn == 1) j[0].x1 = j[1].x1;
            } else {
                j[0] = {std::min(g[0].x0, b[0].x0), g[0].y0, std::max(g[gn - 1].x1, b[bn - 1].x1),
                        b[0].y1};
                jn = 1;
            }
            const int64_t bandOwn =
                b[0].width() * b[0].height() + (bn == 2 ? b[1].width() * b[1].height() : 0);
            const int64_t area =
                j[0].width() * j[0].height() + (jn == 2 ? j[1].width() * j[1].height() : 0);
            if (area - (own + bandOwn) > std::max<int64_t>(kGroupWaste, own + bandOwn)) break;
            g[0] = j[0], g[1] = j[1], gn = jn;
            own += bandOwn;
            i += size_t(bn);
        }
        for (int k = 0; k < gn; ++k) out.push_back(g[k]);
    }
    cover.swap(out);
}

OutlineOverlay::OutlineOverlay(QWidget& canvas, const StrokeEngine& engine)
    : canvas_(canvas), engine_(engine) {}

void OutlineOverlay::setShown(bool shown) {
    on_ = shown;
    update();
}

void OutlineOverlay::refresh() {
    if (pointerOver_) pointerAt_ = canvas_.mapFromGlobal(pointerGlobal_);
    update();
}

void OutlineOverlay::pointerAt(const QPointF& at, const QPointF& global, bool eraserEnd) {
    pointerOver_ = true;
    pointerAt_ = at;
    pointerGlobal_ = global;
    eraserEnd_ = eraserEnd;
    update();
}

void OutlineOverlay::pointerLeft() {
    pointerOver_ = false;
    update();
}

// The outline shows while the mouse or a pen is over the canvas and nothing holds it off,
// where the engine says the dab of the tool that would paint lands (none while the
// eyedropper drags or the view pans).
void OutlineOverlay::update() {
    Outline next;
    if (on_ && pointerOver_ && !heldOff_) {
        const QPoint p(int(canvasPixelAt(pointerAt_.x())), int(canvasPixelAt(pointerAt_.y())));
        if (canvas_.rect().contains(p)) {
            const int tool = eraserEnd_ ? kEraser : engine_.paintingTool();
            if (const auto o = engine_.dabOutline(p.x(), p.y(), tool))
                next = {true, o->x, o->y, o->radius, o->form};
        }
    }
    if (next == outline_) return;
    const QRegion before = region_;
    outline_ = next;
    region_ = next.shown ? cover(next) : QRegion();
    const QRegion changed = before + region_;
    if (changed.isEmpty()) return;
    asked_ += changed;
    moved_ = true;
    canvas_.update(changed);
}

QRegion OutlineOverlay::cover(const Outline& o) {
    const double s = canvas_.devicePixelRatioF();
    if (ringScale_ == s && ringOf_.radius == o.radius && ringOf_.form == o.form &&
        !ringCover_.isEmpty()) {
        // The same outline elsewhere (the pointer moved): its cover moved.
        ringCover_.translate(o.x - ringOf_.x, o.y - ringOf_.y);
    } else {
        if (s == 1.0) {
            canvasRing_ =
                OutlinePixels({double(o.x), double(o.y), o.radius, crossArm(1), 1, o.form});
            kb::outlineCover(canvasRing_, cover_);
        } else {
            // Qt counts a canvas pixel's block from a device pixel later (see
            // CanvasCompositor::damage): the cover reaches a canvas pixel further all round.
            kb::outlineCover(o.x, o.y, o.radius, o.form, s, crossArm(s), outlineThickness(s), 1.5,
                             cover_);
        }
        coarsen(cover_);
        coverRects_.clear();
        for (const PixelRect& r : cover_)
            coverRects_.emplace_back(int(r.x0), int(r.y0), int(r.width()), int(r.height()));
        // The cover's rectangles are already in the order and bands a region keeps its own in.
        ringCover_ = QRegion();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        ringCover_.setRects(QSpan<const QRect>(coverRects_));
#else
        ringCover_.setRects(coverRects_.data(), int(coverRects_.size()));
#endif
        ringScale_ = s;
    }
    ringOf_ = o;
    // Cut to the canvas only where it reaches past it (the cut is a region's work).
    if (canvas_.rect().contains(ringCover_.boundingRect())) return ringCover_;
    return ringCover_ & canvas_.rect();
}

QRegion OutlineOverlay::forget() {
    QRegion again = takeAsked();
    if (drawn_) again += drawnRegion_;
    drawn_ = false;
    return again;
}

void OutlineOverlay::drawInto(const QRect& r, uint32_t* words, qsizetype strideBytes) const {
    if (!outline_.shown) return;
    drawOutline(
        {double(outline_.x), double(outline_.y), outline_.radius, crossArm(1), 1, outline_.form},
        {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, words, strideBytes);
}

void OutlineOverlay::lift(const WindowPixels& t, const std::vector<QRect>& rects,
                          const QRect& shows, bool keepsPixels) {
    rects_ = &rects;
    // When the outline moved, Qt repaints all of the old and the new one wherever the canvas
    // shows: where that is one rectangle, every pixel of their runs within it is in this
    // paint, and the runs are cut to it alone, not to the paint's many rectangles.
    clip_ = QRect();
    if (std::exchange(moved_, false) && !shows.isEmpty()) clip_ = shows;
    if (drawn_ && keepsPixels) {
        if (!clip_.isEmpty()) {
            forRunsInClip(t, [&](uint32_t* window, int64_t, int64_t, int64_t n, size_t kept) {
                copyShort(under_.data() + kept, n, window);
            });
        } else {
            collectSpans(t);
            copyUnder(true);
        }
    }
    drawn_ = false;
}

// The outline goes over what the paint composed and what the window already showed.
void OutlineOverlay::lay(const WindowPixels& t) {
    if (!outline_.shown) return;
    const double s = t.scale;
    const OutlineShape shape{(outline_.x + t.offset.x()) * s,
                             (outline_.y + t.offset.y()) * s,
                             outline_.radius * s,
                             crossArm(s),
                             outlineThickness(s),
                             outline_.form};
    // Whether `from` is the shape moved by whole device pixels, and by how much.
    auto movedBy = [&](const OutlineShape& from, int64_t& dx, int64_t& dy) {
        const double mx = shape.cx - from.cx, my = shape.cy - from.cy;
        dx = std::llround(mx), dy = std::llround(my);
        return double(dx) == mx && double(dy) == my && from.radius == shape.radius &&
               from.arm == shape.arm && from.thickness == shape.thickness &&
               from.form == shape.form;
    };
    int64_t dx = 0, dy = 0;
    if (underAt_.empty() || !movedBy(pixels_.shape(), dx, dy)) {
        // At 100 % the pixels the cover was made from.
        if (s == 1.0 && movedBy(canvasRing_.shape(), dx, dy)) {
            pixels_ = canvasRing_;
        } else {
            pixels_ = OutlinePixels(shape);
            dx = dy = 0;
        }
        underAt_.clear();
        size_t n = 0;
        OutlinePixels::Run runs[2];
        for (int64_t y = pixels_.top(); y < pixels_.end(); ++y) {
            underAt_.push_back(n);
            for (int i = 0, k = pixels_.runsAt(y, runs); i < k; ++i)
                n += size_t(runs[i].x1 - runs[i].x0);
        }
        under_.assign(n, 0);
    }
    dx_ = dx, dy_ = dy;
    if (!clip_.isEmpty()) {
        // Each pixel once: kept, then drawn.
        const bool cross = pixels_.shape().cross();
        const std::vector<OutlinePixels::Row>& rows = pixels_.rows();
        forRunsInClip(t, [&](uint32_t* window, int64_t y, int64_t x0, int64_t n, size_t kept) {
            uint32_t* under = under_.data() + kept;
            if (cross) {
                copyShort(window, n, under);
                pixels_.drawSpan(y, x0, x0 + n, window);
                return;
            }
            // A ring's run: dark where the dab reaches, light beyond it (OutlinePixels::drawSpan).
            const OutlinePixels::Row& r = rows[size_t(y - pixels_.top())];
            for (int64_t i = 0, x = x0; i < n; ++i, ++x) {
                under[i] = window[i];
                window[i] = x >= r.dabX0 && x < r.dabX1 ? kOutlineDark : kOutlineLight;
            }
        });
    } else {
        // What the outline covers is kept before any of it is drawn (rectangles may overlap).
        collectSpans(t);
        copyUnder(false);
        for (const Span& sp : spans_)
            pixels_.drawSpan(sp.y - dy_, sp.x0 - dx_, sp.x0 - dx_ + sp.n, sp.window);
    }
    drawnRegion_ = region_;
    drawn_ = true;
}

namespace {
// Calls fn(y, x0, x1, kept) for the parts x0..x1 - 1 of row y of the outline's runs that lie
// in `rects` (device rectangles in order of their tops, as a region's come), row by row;
// kept is where pixel x0 is kept (`at` holds each row's first). Each row's parts come in the
// order of the rectangles, a part in two rectangles twice.
template <class Fn>
void forRunsIn(const OutlinePixels& o, const std::vector<size_t>& at,
               const std::vector<QRect>& rects, Fn fn) {
    size_t next = 0;            // the first rectangle not yet reached
    std::vector<QRect> active;  // those the row meets
    active.reserve(8);
    OutlinePixels::Run runs[2];
    for (int64_t y = o.top(); y < o.end(); ++y) {
        while (next < rects.size() && rects[next].top() <= y) active.push_back(rects[next++]);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const QRect& r) { return r.bottom() < y; }),
                     active.end());
        if (active.empty()) {
            if (next == rects.size()) return;
            continue;
        }
        const int n = o.runsAt(y, runs);
        size_t kept = at[size_t(y - o.top())];
        for (int i = 0; i < n; ++i) {
            for (const QRect& r : active) {
                const int64_t x0 = std::max<int64_t>(runs[i].x0, r.left());
                const int64_t x1 = std::min<int64_t>(runs[i].x1, r.right() + 1);
                if (x0 < x1) fn(y, x0, x1, kept + size_t(x0 - runs[i].x0));
            }
            kept += size_t(runs[i].x1 - runs[i].x0);
        }
    }
}
}  // namespace

// Calls fn(window, y, x0, n, kept) for the parts of the drawn outline's runs within clip_:
// n pixels from x0 on of pixels_'s row y (not moved), which are the window's from `window` on
// and kept from under_[kept] on. The window's rows are fetched some rows ahead: each is mostly
// in a cache line of its own.
template <class Fn>
void OutlineOverlay::forRunsInClip(const WindowPixels& t, Fn fn) {
    constexpr int64_t kAhead = 16;
    const QRect clip = clip_.translated(-int(dx_), -int(dy_));
    const int64_t y0 = std::max<int64_t>(pixels_.top(), clip.top());
    const int64_t y1 = std::min<int64_t>(pixels_.end(), clip.bottom() + 1);
    const int64_t cx0 = clip.left(), cx1 = clip.right() + 1;
    const std::vector<OutlinePixels::Row>& rows = pixels_.rows();
    OutlinePixels::Run runs[2];
    for (int64_t y = y0; y < y1; ++y) {
        if (y + kAhead < y1) {
            const OutlinePixels::Row& ahead = rows[size_t(y + kAhead - pixels_.top())];
            const int64_t ax = std::clamp(ahead.allX0, cx0, cx1 - 1);
            const int64_t bx = std::clamp(ahead.allX1 - 1, cx0, cx1 - 1);
            __builtin_prefetch(t.at(int(ax + dx_), int(y + kAhead + dy_)), 1);
            __builtin_prefetch(t.at(int(bx + dx_), int(y + kAhead + dy_)), 1);
        }
        size_t kept = underAt_[size_t(y - pixels_.top())];
        for (int i = 0, n = pixels_.runsAt(y, runs); i < n; ++i) {
            const int64_t x0 = std::max(runs[i].x0, cx0), x1 = std::min(runs[i].x1, cx1);
            if (x0 < x1)
                fn(t.at(int(x0 + dx_), int(y + dy_)), y, x0, x1 - x0,
                   kept + size_t(x0 - runs[i].x0));
            kept += size_t(runs[i].x1 - runs[i].x0);
        }
    }
}

void OutlineOverlay::collectSpans(const WindowPixels& t) {
    spans_.clear();
    auto add = [&](int64_t y, int64_t x0, int64_t x1, size_t kept) {
        spans_.push_back({t.at(int(x0 + dx_), int(y + dy_)), y + dy_, x0 + dx_, x1 - x0, kept});
    };
    rectsMoved_.clear();
    for (const QRect& r : *rects_) rectsMoved_.push_back(r.translated(-int(dx_), -int(dy_)));
    forRunsIn(pixels_, underAt_, rectsMoved_, add);
}

// Each span is a row of its own, mostly in a cache line of its own: the window's pixels are
// fetched some spans ahead.
void OutlineOverlay::copyUnder(bool back) {
    constexpr size_t kAhead = 48;
    for (size_t i = 0; i < spans_.size(); ++i) {
        if (i + kAhead < spans_.size()) {
            // (The builtin's read-or-write argument must be a constant.)
            if (back)
                __builtin_prefetch(spans_[i + kAhead].window, 1);
            else
                __builtin_prefetch(spans_[i + kAhead].window, 0);
        }
        const Span& sp = spans_[i];
        uint32_t* kept = under_.data() + sp.kept;
        if (back)
            std::copy_n(kept, sp.n, sp.window);
        else
            std::copy_n(sp.window, sp.n, kept);
    }
}

}  // namespace kb
