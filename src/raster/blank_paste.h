#pragma once
#include <cstdint>

namespace kb {

// Mask paste of a row of straight RGBA pixels onto the blank colour (255, 255, 255, 0) through
// their own alpha, in place:
//   c' = (255 * (255 - a) + c * a + 127) / 255   for r, g, b
//   a' = (a * a + 127) / 255
// Opaque pixels stay as they are, transparent ones become (255, 255, 255, 0). Returns whether
// any pixel of the row differs from (255, 255, 255, 0) afterwards; a faint pixel (alpha 1 to
// 7) keeps alpha 0 but its colour moves off white by a/255, so it usually does.
bool pasteOntoBlank(uint8_t* row, int64_t n);

}  // namespace kb
