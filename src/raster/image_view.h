#pragma once
// Plain views on straight (non-premultiplied) RGBA8888 pixels. No ownership.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kb {

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A rectangle of whole pixels: x0 <= x < x1, y0 <= y < y1. Coordinates are 64-bit so that
// offsets on pictures up to 50000 a side never overflow.
struct PixelRect {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t width() const { return x1 - x0; }
    int64_t height() const { return y1 - y0; }
    PixelRect intersected(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    PixelRect united(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    PixelRect translated(int64_t dx, int64_t dy) const {
        return {x0 + dx, y0 + dy, x1 + dx, y1 + dy};
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct ImageView {
    uint8_t* px = nullptr;
    int w = 0, h = 0;
    ptrdiff_t stride = 0;  // bytes per row

    uint8_t* row(int64_t y) const { return px + y * stride; }
    uint8_t* at(int64_t x, int64_t y) const { return px + y * stride + x * 4; }
    PixelRect bounds() const { return {0, 0, w, h}; }
    // The part of this view inside r (r in this view's coordinates, clipped to it).
    ImageView sub(const PixelRect& r) const {
        PixelRect c = r.intersected(bounds());
        if (c.empty()) return {px, 0, 0, stride};
        return {at(c.x0, c.y0), int(c.width()), int(c.height()), stride};
    }
};

}  // namespace kb
