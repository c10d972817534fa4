#pragma once
#include "raster/image_view.h"
#include "raster/write_view.h"

namespace kb {

// Clearing: a' = 0 for every pixel; r, g, b stay as they were.
void clearAlpha(const ImageView& v);
// Every pixel of v becomes c (no blending).
void fillView(const ImageView& v, Rgba c);
// Every pixel of r (clipped to v) becomes c (no blending).
void fillRect(const ImageView& v, const PixelRect& r, Rgba c);
// Every pixel of r (layer coordinates, clipped to v's rectangle) becomes c.
void fillRect(const WriteView& v, const PixelRect& r, Rgba c);

}  // namespace kb
