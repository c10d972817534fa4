#pragma once
#include "raster/image_view.h"

namespace kb {

// The checkerboard under the picture: opaque squares of 10 x 10 counted from the picture's
// top-left pixel. Pixel (x, y) is colour a where x/10 + y/10 is even, colour b where odd.
inline Rgba checkerColour(int64_t x, int64_t y, Rgba a, Rgba b) {
    return ((x / 10 + y / 10) % 2 == 0) ? a : b;
}

// Writes the checkerboard for picture pixels r into out (out's pixel (0,0) is picture pixel
// (r.x0, r.y0)); r must lie at x, y >= 0. Alpha is 255 everywhere.
void drawCheckerboard(const ImageView& out, const PixelRect& r, Rgba a, Rgba b);

// The same for the screen: picture pixels r as opaque 0xffRRGGBB words into rows of `out`,
// strideBytes apart (out's first word is picture pixel (r.x0, r.y0)).
void drawCheckerboardOpaque(uint32_t* out, ptrdiff_t strideBytes, const PixelRect& r, Rgba a,
                            Rgba b);

}  // namespace kb
