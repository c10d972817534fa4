#include "raster/checkerboard.h"

#include <cstring>

namespace kb {

void drawCheckerboard(const ImageView& out, const PixelRect& r, Rgba a, Rgba b) {
    a.a = 255;
    b.a = 255;
    uint32_t pa, pb;
    std::memcpy(&pa, &a, 4);
    std::memcpy(&pb, &b, 4);
    for (int64_t y = r.y0; y < r.y1; ++y) {
        uint8_t* row = out.row(y - r.y0);
        const bool oddRow = (y / 10) % 2;
        int64_t x = r.x0;
        while (x < r.x1) {
            const int64_t squareEnd = std::min(r.x1, (x / 10 + 1) * 10);
            const bool even = ((x / 10) % 2 == 0) != oddRow;
            const uint32_t v = even ? pa : pb;
            for (; x < squareEnd; ++x) std::memcpy(row + (x - r.x0) * 4, &v, 4);
        }
    }
}

}  // namespace kb
