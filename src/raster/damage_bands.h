#pragma once
// Where an event changed pixels, kept as one rectangle per band of rows: the union of the
// changed runs of the band's rows. A brush changes only the leading edge of its trail, so a
// repaint of the bands stays near the pixels that really changed, at a few rectangles per event.
#include <vector>

#include "raster/image_view.h"

namespace kb {

class DamageBands {
  public:
    static constexpr int64_t kRows = 8;

    // Forgets the last event; changes will fall inside `box`.
    void start(const PixelRect& box) {
        box_ = box;
        bands_.assign(size_t(box.empty() ? 0 : (box.height() + kRows - 1) / kRows), PixelRect{});
    }
    // Pixels x0 <= x < x1 of row y (inside the box) changed.
    void add(int64_t y, int64_t x0, int64_t x1) {
        PixelRect& band = bands_[size_t((y - box_.y0) / kRows)];
        band = band.united({x0, y, x1, y + 1});
    }
    // One rectangle per band; empty where nothing in the band changed.
    const std::vector<PixelRect>& bands() const { return bands_; }
    PixelRect united() const {
        PixelRect u;
        for (const PixelRect& b : bands_) u = u.united(b);
        return u;
    }

  private:
    PixelRect box_;
    std::vector<PixelRect> bands_;
};

}  // namespace kb
