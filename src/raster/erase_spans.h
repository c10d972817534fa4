#pragma once
// The eraser's kernel: alpha to 0 under row spans of a layer.
#include <vector>

#include "raster/damage_bands.h"
#include "raster/disc_union.h"
#include "raster/tiled_layer.h"

namespace kb {

// For every pixel of `spans` (which lie inside the layer and inside the box `damage` was
// started with):
//   a' = 0;  r, g, b stay as they were.
// Writes, through TiledLayer::write, only the runs from the first to the last pixel of each
// span part (one tile's share of a row) whose alpha is not already 0; where the layer is
// transparent nothing is written or recorded, so it costs the undo history nothing. Adds the
// written runs to `damage`.
void eraseSpans(TiledLayer& layer, const std::vector<Span>& spans, DamageBands& damage);

}  // namespace kb
