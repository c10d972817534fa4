#pragma once
// An owning straight-RGBA image, small enough to copy: sprites, test fixtures, kernel scratch.
#include <cstdint>
#include <cstring>
#include <vector>

#include "raster/image_view.h"

namespace kb {

class RgbaImage {
  public:
    RgbaImage() = default;
    RgbaImage(int w, int h, Rgba fill = {}) : w_(w), h_(h), px_(size_t(w) * size_t(h) * 4) {
        for (size_t i = 0; i < px_.size(); i += 4) {
            px_[i] = fill.r;
            px_[i + 1] = fill.g;
            px_[i + 2] = fill.b;
            px_[i + 3] = fill.a;
        }
    }
    int width() const { return w_; }
    int height() const { return h_; }
    bool isNull() const { return w_ <= 0 || h_ <= 0; }
    ImageView view() { return {px_.data(), w_, h_, ptrdiff_t(w_) * 4}; }
    ImageView view() const { return {const_cast<uint8_t*>(px_.data()), w_, h_, ptrdiff_t(w_) * 4}; }
    Rgba pixel(int x, int y) const {
        const uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void setPixel(int x, int y, Rgba c) {
        uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    const std::vector<uint8_t>& bytes() const { return px_; }
    std::vector<uint8_t>& bytes() { return px_; }
    friend bool operator==(const RgbaImage&, const RgbaImage&) = default;

  private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

// A scratch image made w x h for what the caller writes next: kept when it has that size
// already, made anew (transparent) otherwise.
inline void resizeScratch(RgbaImage& image, int64_t w, int64_t h) {
    if (image.width() != w || image.height() != h) image = RgbaImage(int(w), int(h));
}

}  // namespace kb
