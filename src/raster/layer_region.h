#pragma once
// Moving pixels between tiled layers and plain images, visiting only the tiles that matter.
#include "raster/image_view.h"
#include "raster/tiled_layer.h"

namespace kb {

// Copies the part r of the layer (layer coordinates, inside it) into out (r's size); tiles
// never written read as the layer's fill colour.
void readLayer(const TiledLayer& layer, const PixelRect& r, const ImageView& out);

// Mask paste of src onto the layer with src's top-left at (dx, dy) (layer coordinates),
// through src's own alpha (see maskPaste). Only the layer's tiles under a pixel of src with
// alpha > 0 are written (a paste with alpha 0 changes nothing). Returns the bounding box of
// the tiles written.
PixelRect pasteOntoLayer(TiledLayer& layer, const ImageView& src, int64_t dx, int64_t dy);

// Mask paste of everything a layer may show (its inked tiles) onto another layer at (dx, dy),
// through its own alpha. Returns the bounding box of what it wrote (layer coordinates).
PixelRect pasteLayer(TiledLayer& dst, const TiledLayer& src, int64_t dx, int64_t dy);

}  // namespace kb
