/*
 * Composites rows of straight-alpha RGBA bytes, or one colour, onto opaque 0xffRRGGBB words.
 * Pixels go in groups of four so that one test on the combined alphas settles a whole group, with
 * single-pixel loops for what is left. Two prefix scans split a row into stretches that can be
 * copied and stretches that need blending.
 */
#include "raster/display_blend.h"

#include <cstring>

#include "raster/rgba_word.h"

namespace kb {

namespace {
inline uint32_t over(uint32_t d, unsigned r, unsigned g, unsigned b, unsigned a) {
    const unsigned ia = 255 - a;
    const unsigned dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
    // Adding 127 rounds to nearest, and the weights sum to 255, so a channel never spills into its
    // neighbour: 255 over 0 at a = 128 gives 32767 / 255 = 128.
    return 0xff000000u | (((r * a + dr * ia + 127) / 255) << 16) |
           (((g * a + dg * ia + 127) / 255) << 8) | ((b * a + db * ia + 127) / 255);
}
}  // namespace

namespace {
// A pixel as 0xAABBGGRR (raster/rgba_word.h) to 0xffRRGGBB.
inline uint32_t rgbaWordToOpaque(uint32_t v) {
    return 0xff000000u | ((v & 0xffu) << 16) | (v & 0xff00u) | ((v >> 16) & 0xffu);
}

// Four pixels as 0xAABBGGRR words.
inline void loadFour(uint32_t* v, const uint8_t* s) {
    // Reads 16 bytes at any alignment, so callers must have four whole pixels left.
    std::memcpy(v, s, 16);
    for (int k = 0; k < 4; ++k) v[k] = littleEndian(v[k]);
}
}  // namespace

void blendRowOver(uint32_t* dst, const uint8_t* s, int64_t n) {
    int64_t i = 0;
    // Four pixels at a time where they are all opaque or all transparent.
    for (; i + 4 <= n; i += 4) {
        uint32_t v[4];
        loadFour(v, s + i * 4);
        // The AND has alpha 255 only if all four do; the OR has alpha 0 only if all four do, and
        // then dst stays untouched.
        const uint32_t all = v[0] & v[1] & v[2] & v[3], any = v[0] | v[1] | v[2] | v[3];
        if ((all >> 24) == 255) {
            for (int k = 0; k < 4; ++k) dst[i + k] = rgbaWordToOpaque(v[k]);
        } else if ((any >> 24) != 0) {
            for (int k = 0; k < 4; ++k) {
                const unsigned a = v[k] >> 24;
                if (a == 255)
                    dst[i + k] = rgbaWordToOpaque(v[k]);
                else if (a != 0)
                    dst[i + k] =
                        over(dst[i + k], v[k] & 0xff, (v[k] >> 8) & 0xff, (v[k] >> 16) & 0xff, a);
            }
        }
    }
    for (; i < n; ++i) {
        const uint8_t* p = s + i * 4;
        const unsigned a = p[3];
        if (a == 255)
            dst[i] = 0xff000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        else if (a != 0)
            dst[i] = over(dst[i], p[0], p[1], p[2], a);
    }
}

int64_t copyOpaquePrefix(uint32_t* dst, const uint8_t* s, int64_t n) {
    int64_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t v[4];
        loadFour(v, s + i * 4);
        if (((v[0] & v[1] & v[2] & v[3]) >> 24) != 255) break;
        for (int k = 0; k < 4; ++k) dst[i + k] = rgbaWordToOpaque(v[k]);
    }
    // Also finishes a group that failed above, so the count is exact: alphas 255, 255, 0, 255
    // return 2.
    for (; i < n; ++i) {
        const uint32_t v = loadRgbaWord(s + i * 4);
        if ((v >> 24) != 255) break;
        dst[i] = rgbaWordToOpaque(v);
    }
    return i;
}

int64_t seeThroughPrefix(const uint8_t* s, int64_t n) {
    for (int64_t i = 0; i + 4 <= n; i += 4) {
        uint32_t v[4];
        loadFour(v, s + i * 4);
        if (((v[0] & v[1] & v[2] & v[3]) >> 24) == 255) return i;
    }
    // A tail under four pixels is not tested, so the result may include opaque pixels.
    return n;
}

void blendColourOver(uint32_t* dst, Rgba c, int64_t n) {
    if (c.a == 0) return;
    for (int64_t i = 0; i < n; ++i) dst[i] = over(dst[i], c.r, c.g, c.b, c.a);
}

}  // namespace kb
