#include "raster/blank_paste.h"

#include <cstring>

#include "raster/rgba_word.h"

namespace kb {

namespace {
// As loaded from memory: the alpha bytes of two pixels in a 64-bit word, and the blank pixel
// (255, 255, 255, 0).
constexpr uint64_t kAlpha2 = littleEndian(uint64_t(0xff000000ff000000ull));
constexpr uint32_t kBlankPixel = littleEndian(0x00ffffffu);

// One pixel; returns whether it now differs from the blank colour. A faint pixel (alpha 1 to 7)
// ends with alpha 0 but, unless it was white, a colour off white: it still counts.
bool pastePixel(uint8_t* p) {
    const unsigned a = p[3];
    if (a == 255) return true;
    if (a == 0) {
        std::memcpy(p, &kBlankPixel, 4);
        return false;
    }
    const unsigned keep = 255 * (255 - a) + 127;
    p[0] = uint8_t((keep + p[0] * a) / 255);
    p[1] = uint8_t((keep + p[1] * a) / 255);
    p[2] = uint8_t((keep + p[2] * a) / 255);
    p[3] = uint8_t((a * a + 127) / 255);
    uint32_t px;
    std::memcpy(&px, p, 4);
    return px != kBlankPixel;
}
}  // namespace

bool pasteOntoBlank(uint8_t* row, int64_t n) {
    bool ink = false;
    int64_t i = 0;
    // Four pixels at a time: all opaque stay, all transparent become blank.
    for (; i + 4 <= n; i += 4) {
        uint64_t a, b;
        std::memcpy(&a, row + i * 4, 8);
        std::memcpy(&b, row + i * 4 + 8, 8);
        if ((a & b & kAlpha2) == kAlpha2) {
            ink = true;
        } else if (((a | b) & kAlpha2) == 0) {
            const uint64_t blank2 = uint64_t(kBlankPixel) * 0x100000001ull;
            std::memcpy(row + i * 4, &blank2, 8);
            std::memcpy(row + i * 4 + 8, &blank2, 8);
        } else {
            for (int k = 0; k < 4; ++k) ink |= pastePixel(row + (i + k) * 4);
        }
    }
    for (; i < n; ++i) ink |= pastePixel(row + i * 4);
    return ink;
}

}  // namespace kb
