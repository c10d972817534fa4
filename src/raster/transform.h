#pragma once
// Mirroring, flipping and rotating a whole image into one of the same size, by sampling:
// each destination pixel takes one source pixel, or none (transparent) where that lies
// outside the source.
#include <cstdint>

#include "raster/image_view.h"

namespace kb {

// What "uncovered" pixels of a rotated image hold.
inline constexpr Rgba kUncovered{0, 0, 0, 0};

// A copy made by mirroring (left and right swapped), then flipping (top and bottom swapped),
// then rotating by `degrees` about the image's centre, counter-clockwise on screen for a
// positive angle, each step optional, in that order.
struct Transform {
    bool mirror = false;
    bool flip = false;
    double degrees = 0;
};

// Where pixel (x, y) of the transformed w x h image comes from.
//
// Rotation by t: the centre of destination pixel (x, y), (x + 1/2, y + 1/2), is turned by -t
// about the image's centre (w/2, h/2); with y pointing down,
//   sx = w/2 + dx cos t - dy sin t,   sy = h/2 + dx sin t + dy cos t,
//   dx = x + 1/2 - w/2,               dy = y + 1/2 - h/2,
// and the source pixel is the one whose square [i, i+1) x [j, j+1) holds (sx, sy): a point on
// a square's edge belongs to the square right of it or below it. cos and sin are exact for
// whole multiples of 30 degrees where they are 0, 1/2 or 1 (up to sign), otherwise
// rounded to 2^-32; the arithmetic is exact in 64-bit
// integers, in units of 2^-33 pixel. So 180 degrees is exactly the point reflection
// (w-1-x, h-1-y), and 90 degrees is (x, y) <- (w-1-y, x) on a square image (270 likewise).
// Then flipping gives j -> h-1-j and mirroring i -> w-1-i.
class SampleMap {
  public:
    SampleMap(int w, int h, const Transform& t);

    // The source pixel of destination (x, y); false when it lies outside the image.
    bool source(int64_t x, int64_t y, int64_t& sx, int64_t& sy) const {
        int64_t i = (su(x, y)) >> 33, j = (sv(x, y)) >> 33;
        return finish(i, j, sx, sy);
    }
    // The same for a run of destination pixels (x0 + k, y), k = 0, 1, ...: calls
    // fn(k, sx, sy) for each k < n whose source lies inside the image.
    template <class Fn>
    void row(int64_t x0, int64_t y, int64_t n, Fn&& fn) const {
        int64_t u = su(x0, y), v = sv(x0, y);
        const int64_t du = 2 * cos_, dv = 2 * sin_;
        for (int64_t k = 0; k < n; ++k, u += du, v += dv) {
            int64_t sx, sy;
            if (finish(u >> 33, v >> 33, sx, sy)) fn(k, sx, sy);
        }
    }
    // The same, but only for the k whose source lies in `box` (a rectangle of the source),
    // found in closed form for the row: no test per pixel.
    template <class Fn>
    void rowWithin(int64_t x0, int64_t y, int64_t n, const PixelRect& box, Fn&& fn) const {
        PixelRect b = box.intersected({0, 0, w_, h_});
        if (b.empty() || n <= 0) return;
        // The box before mirroring and flipping, in the rotation's own source pixels (i, j).
        if (mirror_) b = {w_ - b.x1, b.y0, w_ - b.x0, b.y1};
        if (flip_) b = {b.x0, h_ - b.y1, b.x1, h_ - b.y0};
        int64_t k0 = 0, k1 = n;
        const int64_t u0 = su(x0, y), v0 = sv(x0, y), du = 2 * cos_, dv = 2 * sin_;
        narrow(u0, du, b.x0, b.x1, k0, k1);
        narrow(v0, dv, b.y0, b.y1, k0, k1);
        int64_t u = u0 + k0 * du, v = v0 + k0 * dv;
        for (int64_t k = k0; k < k1; ++k, u += du, v += dv) {
            const int64_t i = u >> 33, j = v >> 33;
            fn(k, mirror_ ? w_ - 1 - i : i, flip_ ? h_ - 1 - j : j);
        }
    }
    // The bounding box of the destination pixels whose source lies in `box` (a rectangle of
    // the source), grown by a pixel for safety and clipped to the image; the empty rectangle
    // when none of them lies in the image.
    PixelRect imageOf(const PixelRect& box) const;

  private:
    // Narrows [k0, k1) to the k with lo <= (s0 + k ds) >> 33 < hi.
    static void narrow(int64_t s0, int64_t ds, int64_t lo, int64_t hi, int64_t& k0, int64_t& k1);
    int64_t su(int64_t x, int64_t y) const {
        return int64_t(w_) * kOne + (2 * x + 1 - w_) * cos_ - (2 * y + 1 - h_) * sin_;
    }
    int64_t sv(int64_t x, int64_t y) const {
        return int64_t(h_) * kOne + (2 * x + 1 - w_) * sin_ + (2 * y + 1 - h_) * cos_;
    }
    bool finish(int64_t i, int64_t j, int64_t& sx, int64_t& sy) const {
        if (i < 0 || j < 0 || i >= w_ || j >= h_) return false;
        sx = mirror_ ? w_ - 1 - i : i;
        sy = flip_ ? h_ - 1 - j : j;
        return true;
    }

    static constexpr int64_t kOne = int64_t(1) << 32;
    int w_, h_;
    bool mirror_, flip_;
    int64_t cos_, sin_;  // times 2^32
    double cosD_, sinD_;
};

// The whole-image operations (dst has src's size and does not share its pixels).
// Mirror: dst(x, y) = src(w-1-x, y). Flip: dst(x, y) = src(x, h-1-y).
void mirrorImage(const ImageView& src, const ImageView& dst);
void flipImage(const ImageView& src, const ImageView& dst);
// Rotation by `degrees` as SampleMap describes; uncovered pixels become kUncovered.
void rotateImage(const ImageView& src, const ImageView& dst, double degrees);
// Any Transform, the same way.
void transformImage(const ImageView& src, const ImageView& dst, const Transform& t);

}  // namespace kb
