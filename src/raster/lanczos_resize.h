#pragma once
#include "raster/rgba_image.h"

namespace kb {

// Lanczos-3 resize of a straight-RGBA image to w x h. Colour is weighted by alpha:
//   out.rgb = sum(k * a * rgb) / sum(k * a),  out.a = sum(k * a) / sum(k)
// so a fully transparent pixel contributes nothing and a result with alpha 0 is (0, 0, 0, 0).
// The filter widens by the scale factor when shrinking.
RgbaImage lanczosResize(const ImageView& src, int w, int h);

}  // namespace kb
