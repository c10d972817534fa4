#include "raster/cmyk_to_rgb.h"

namespace kb {

void cmykToRgba(uint8_t* row, int64_t n, bool inverted) {
    // 255 - v is v ^ 255 for a byte: un-inverted (or plain) values become 255 - C etc.
    const unsigned flip = inverted ? 0 : 255;
    for (int64_t i = 0; i < n; ++i) {
        uint8_t* p = row + i * 4;
        const unsigned k = p[3] ^ flip;
        p[0] = uint8_t(((p[0] ^ flip) * k + 127) / 255);
        p[1] = uint8_t(((p[1] ^ flip) * k + 127) / 255);
        p[2] = uint8_t(((p[2] ^ flip) * k + 127) / 255);
        p[3] = 255;
    }
}

}  // namespace kb
