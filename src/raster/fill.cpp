/*
 * Overwrites pixels of a view row by row without blending; clearAlpha masks each pixel in place,
 * while both fillRect overloads only narrow the view and leave the writing to fillView.
 */
#include "raster/fill.h"

#include <cstring>

#include "raster/rgba_word.h"

namespace kb {

void clearAlpha(const ImageView& v) {
    // Every byte of the pixel but alpha, as loaded from memory.
    constexpr uint32_t kColour = littleEndian(0x00ffffffu);
    for (int y = 0; y < v.h; ++y) {
        uint8_t* p = v.row(y);
        for (int x = 0; x < v.w; ++x) {
            uint32_t px;
            std::memcpy(&px, p + x * 4, 4);
            px &= kColour;
            std::memcpy(p + x * 4, &px, 4);
        }
    }
}

void fillView(const ImageView& v, Rgba c) {
    // Copying the bytes keeps r, g, b, a in memory order on any machine, so no littleEndian is
    // needed.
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
