#include "raster/display_blend.h"

namespace kb {

namespace {
inline uint32_t over(uint32_t d, unsigned r, unsigned g, unsigned b, unsigned a) {
    const unsigned ia = 255 - a;
    const unsigned dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
    return 0xff000000u | (((r * a + dr * ia + 127) / 255) << 16) |
           (((g * a + dg * ia + 127) / 255) << 8) | ((b * a + db * ia + 127) / 255);
}
}  // namespace

void blendRowOver(uint32_t* dst, const uint8_t* s, int64_t n) {
    for (int64_t i = 0; i < n; ++i, s += 4) {
        const unsigned a = s[3];
        if (a == 0) continue;
        if (a == 255)
            dst[i] = 0xff000000u | (uint32_t(s[0]) << 16) | (uint32_t(s[1]) << 8) | s[2];
        else
            dst[i] = over(dst[i], s[0], s[1], s[2], a);
    }
}

void blendColourOver(uint32_t* dst, Rgba c, int64_t n) {
    if (c.a == 0) return;
    for (int64_t i = 0; i < n; ++i) dst[i] = over(dst[i], c.r, c.g, c.b, c.a);
}

}  // namespace kb
