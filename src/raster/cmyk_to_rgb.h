#pragma once
#include <cstdint>

namespace kb {

// CMYK samples to opaque RGBA, in place, n pixels of 4 bytes. With `inverted` (files with an
// Adobe marker store 255 - v for every channel) the stored bytes are un-inverted first; then
//   R = (255 - C)(255 - K) / 255,  G = (255 - M)(255 - K) / 255,  B = (255 - Y)(255 - K) / 255
// rounded to nearest, and alpha 255.
void cmykToRgba(uint8_t* row, int64_t n, bool inverted);

}  // namespace kb
