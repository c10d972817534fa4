/*
 * Paints the part of a checkerboard that falls in a rectangle, either as RGBA bytes into an image
 * view or as packed words into a screen buffer. Both routines walk a row one square at a time and
 * pick colours from picture coordinates, not output ones. Rectangles painted separately therefore
 * join without a seam.
 */
#include "raster/checkerboard.h"

#include <algorithm>
#include <cstring>

#include "raster/display_blend.h"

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
            // The run stops at the next multiple of 10 or at the rectangle's edge: with r.x1 = 25,
            // x = 13 gives 20, then x = 20 gives 25.
            const int64_t squareEnd = std::min(r.x1, (x / 10 + 1) * 10);
            const bool even = ((x / 10) % 2 == 0) != oddRow;
            const uint32_t v = even ? pa : pb;
            for (; x < squareEnd; ++x) std::memcpy(row + (x - r.x0) * 4, &v, 4);
        }
    }
}

void drawCheckerboardOpaque(uint32_t* out, ptrdiff_t stride, const PixelRect& r, Rgba a, Rgba b) {
    const uint32_t pa = packOpaque(a), pb = packOpaque(b);
    for (int64_t y = r.y0; y < r.y1; ++y) {
        uint32_t* row =
            reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + (y - r.y0) * stride);
        // Rows of the same square row are the same: copy the one above where there is one.
        if (y > r.y0 && y % 10 != 0) {
            // The stride is in bytes, hence the cast; rows must not overlap for memcpy.
            std::memcpy(row, reinterpret_cast<uint8_t*>(row) - stride, size_t(r.width()) * 4);
            continue;
        }
        const bool oddRow = (y / 10) % 2;
        int64_t x = r.x0;
        while (x < r.x1) {
            const int64_t squareEnd = std::min(r.x1, (x / 10 + 1) * 10);
            const bool even = ((x / 10) % 2 == 0) != oddRow;
            std::fill(row + (x - r.x0), row + (squareEnd - r.x0), even ? pa : pb);
            x = squareEnd;
        }
    }
}

}  // namespace kb
