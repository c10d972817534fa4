#include "raster/blank_paste.h"

#include <cstring>

namespace kb {

bool pasteOntoBlank(uint8_t* row, int64_t n) {
    bool ink = false;
    for (int64_t i = 0; i < n; ++i) {
        uint8_t* p = row + i * 4;
        const unsigned a = p[3];
        if (a == 255) {
            ink = true;
            continue;
        }
        if (a == 0) {
            static constexpr uint8_t kBlankPixel[4] = {255, 255, 255, 0};
            std::memcpy(p, kBlankPixel, 4);
            continue;
        }
        const unsigned keep = 255 * (255 - a) + 127;
        p[0] = uint8_t((keep + p[0] * a) / 255);
        p[1] = uint8_t((keep + p[1] * a) / 255);
        p[2] = uint8_t((keep + p[2] * a) / 255);
        p[3] = uint8_t((a * a + 127) / 255);
        ink |= p[3] != 0;
    }
    return ink;
}

}  // namespace kb
