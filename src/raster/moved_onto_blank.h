#pragma once
// A layer moved onto a new blank layer of another size (the canvas-size command).
#include "raster/tiled_layer.h"

namespace kb {

// Mask paste of the whole of src, its top-left at (dx, dy), onto dst, a layer just made
// whose fill is the blank colour (255, 255, 255, 0) and that nothing has written yet:
//   d = (255 * (255 - a) + s * a + 127) / 255   for r, g, b;   d.a = (a * a + 127) / 255
// (maskPaste onto blank, see pasteOntoBlank), s the src pixel (its fill colour where its tile
// was never written). The dst tiles written are those that meet a written src tile, or every
// src tile when src's fill is not transparent; each of their pixels is written exactly once,
// row after row, so new memory is touched once and in the order it lies.
void pasteMovedOntoBlank(TiledLayer& dst, const TiledLayer& src, int64_t dx, int64_t dy);

}  // namespace kb
