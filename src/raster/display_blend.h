#pragma once
// Compositing straight-RGBA layers for the screen, onto opaque 0xffRRGGBB pixels (what
// QImage::Format_RGB32 holds; opaque, so premultiplied and straight are the same there).
#include <cstdint>

#include "raster/image_view.h"

namespace kb {

// Source over opaque destination, per channel:
//   out = (s * a + d * (255 - a) + 127) / 255
void blendRowOver(uint32_t* dst, const uint8_t* srcRgba, int64_t n);
// The same with one colour for all n pixels.
void blendColourOver(uint32_t* dst, Rgba c, int64_t n);
// Writes the leading opaque pixels (alpha 255) of srcRgba as 0xffRRGGBB and returns how many
// there were: what lies under them needs no drawing.
int64_t copyOpaquePrefix(uint32_t* dst, const uint8_t* srcRgba, int64_t n);
// How many leading pixels of srcRgba come before the first group of four (counted from the
// start) that is all opaque; n if there is none. At least 4 (or n) when the first pixel is
// not opaque.
int64_t seeThroughPrefix(const uint8_t* srcRgba, int64_t n);
inline uint32_t packOpaque(Rgba c) {
    return 0xff000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

}  // namespace kb
