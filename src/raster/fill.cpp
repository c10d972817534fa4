#include "raster/fill.h"

#include <cstring>

namespace kb {

void clearAlpha(const ImageView& v) {
    for (int y = 0; y < v.h; ++y) {
        uint8_t* p = v.row(y);
        for (int x = 0; x < v.w; ++x) p[x * 4 + 3] = 0;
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

}  // namespace kb
