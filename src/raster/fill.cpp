#include "raster/fill.h"

#include <bit>
#include <cstring>

namespace kb {

void clearAlpha(const ImageView& v) {
    // Pixels are R, G, B, A in memory: on a little-endian machine alpha is the top byte.
    static_assert(std::endian::native == std::endian::little);
    for (int y = 0; y < v.h; ++y) {
        uint8_t* p = v.row(y);
        for (int x = 0; x < v.w; ++x) {
            uint32_t px;
            std::memcpy(&px, p + x * 4, 4);
            px &= 0x00ffffffu;
            std::memcpy(p + x * 4, &px, 4);
        }
    }
}

void fillView(const ImageView& v, Rgba c) {
    uint32_t packed;
    const uint8_t b[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(&packed, b, 4);
    for (int y = 0; y < v.h; ++y) {
        uint8_t* p = v.row(y);
        for (int x = 0; x < v.w; ++x) std::memcpy(p + x * 4, &packed, 4);
    }
}

void fillRect(const ImageView& v, const PixelRect& r, Rgba c) { fillView(v.sub(r), c); }

void fillRect(const WriteView& v, const PixelRect& r, Rgba c) {
    fillView(v.part(r.intersected(v.rect())), c);
}

}  // namespace kb
