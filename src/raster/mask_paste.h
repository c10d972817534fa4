#pragma once
#include <utility>

#include "raster/image_view.h"

namespace kb {

// Mask paste of src onto dst with src's top-left at (dx, dy) in dst, through src's own alpha:
//   d' = (d * (255 - m) + s * m + 127) / 255   for every channel, alpha included, m = src alpha.
// Pixels of src that fall outside dst are dropped. src and dst may share pixels (a self-paste
// at an offset): the result is as if src had been copied first.
void maskPaste(const ImageView& dst, const ImageView& src, int64_t dx, int64_t dy);

// Mask paste of one colour through a constant mask over horizontal spans:
//   d' = (d * (255 - m) + c * m + 127) / 255   per channel, m = c.a.
// m = 255 copies the colour, m = 0 keeps the pixels. Built once per colour (it holds a
// lookup table per channel), then used for any number of spans.
class ColourSpanPaster {
  public:
    explicit ColourSpanPaster(Rgba c);
    // Pastes over n pixels starting at d.
    void paste(uint8_t* d, int64_t n) const;
    // The same, returning the pixels it changed as [first, last) (first == last: none).
    // With an opaque colour, pixels that already hold it are left untouched.
    std::pair<int64_t, int64_t> pasteChanged(uint8_t* d, int64_t n) const;

  private:
    Rgba c_;
    uint32_t packed_ = 0;
    uint8_t lut_[4][256];
};

inline uint8_t blendChannel(unsigned d, unsigned s, unsigned m) {
    return uint8_t((d * (255 - m) + s * m + 127) / 255);
}

}  // namespace kb
