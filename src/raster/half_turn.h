#pragma once
// The half turn (rotation by 180 degrees) of a layer into another layer of the same size,
// exact, without resampling: for a W x H layer
//   dst(W - 1 - x, H - 1 - y) = src(x, y)   every channel, alpha included.
// The upside-down brush shows and commits its overlay this way; keeping the turned layer up to
// date part by part costs what changed, not the layer.
#include "raster/tiled_layer.h"

namespace kb {

// The part of a W x H layer that rectangle r (in the other layer's coordinates) turns into.
inline PixelRect halfTurned(const PixelRect& r, int w, int h) {
    return {w - r.x1, h - r.y1, w - r.x0, h - r.y0};
}

// Turns the part r of src (clipped to it) into dst, which has src's size: writes
// halfTurned(r) of dst through TiledLayer::write. Where src is its fill colour (tiles never
// written) dst gets that colour, and tiles of dst that already read it are not written.
void halfTurnRect(const TiledLayer& src, const PixelRect& r, TiledLayer& dst);

// dst becomes the half turn of src: a layer of src's size and fill colour (remade only when
// the size differs), with src's inked tiles turned into it. Pixels outside src's inked tiles
// hold no alpha in src, and read src's fill colour in dst.
void halfTurnInked(const TiledLayer& src, TiledLayer& dst);

}  // namespace kb
