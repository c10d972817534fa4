#pragma once
// What a layer hands a writer (TiledLayer::write): the pixels of one rectangle and no others.
// The undo history keeps only the tiles that rectangle meets, so a pixel changed outside it
// would be lost to undo. The view cannot reach one: it is addressed in the layer's own
// coordinates by at(), which the checking build (KB_CHECK_WRITES, on in the test
// build) stops on any point outside the rectangle, and handed to a kernel as a plain view of
// the rectangle alone (local()), which the kernel cannot step out of.
#include <cstdio>
#include <cstdlib>

#include "raster/image_view.h"

namespace kb {

class WriteView {
  public:
    WriteView() = default;
    // The rectangle r of a buffer whose pixel (x, y) is at base + y * stride + x * 4.
    WriteView(uint8_t* base, ptrdiff_t stride, const PixelRect& r)
        : px_(r.empty() ? nullptr : base + r.y0 * stride + r.x0 * 4), stride_(stride), r_(r) {}

    const PixelRect& rect() const { return r_; }
    bool empty() const { return r_.empty(); }
    ptrdiff_t stride() const { return stride_; }

    // Pixel (x, y) of the layer, which must lie in rect().
    uint8_t* at(int64_t x, int64_t y) const {
        check(x, y);
        return px_ + (y - r_.y0) * stride_ + (x - r_.x0) * 4;
    }
    // The rectangle as a plain view: its pixel (0, 0) is rect()'s top-left one.
    ImageView local() const { return {px_, int(r_.width()), int(r_.height()), stride_}; }
    // The part r of the rectangle (layer coordinates; r must lie in it) as a plain view whose
    // pixel (0, 0) is r's top-left one.
    ImageView part(const PixelRect& r) const {
        if (r.empty()) return {px_, 0, 0, stride_};
        check(r.x0, r.y0);
        check(r.x1 - 1, r.y1 - 1);
        return {at(r.x0, r.y0), int(r.width()), int(r.height()), stride_};
    }

  private:
    void check([[maybe_unused]] int64_t x, [[maybe_unused]] int64_t y) const {
#ifdef KB_CHECK_WRITES
        if (x < r_.x0 || x >= r_.x1 || y < r_.y0 || y >= r_.y1) {
            std::fprintf(stderr,
                         "write outside its rectangle: pixel (%lld, %lld), rectangle (%lld, %lld) "
                         "to (%lld, %lld)\n",
                         (long long)x, (long long)y, (long long)r_.x0, (long long)r_.y0,
                         (long long)r_.x1, (long long)r_.y1);
            std::abort();
        }
#endif
    }

    uint8_t* px_ = nullptr;
    ptrdiff_t stride_ = 0;
    PixelRect r_;
};

}  // namespace kb
