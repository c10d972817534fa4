#pragma once
// The eraser's kernel: alpha to 0 under row spans of a layer.
#include <utility>
#include <vector>

#include "raster/damage_bands.h"
#include "raster/disc_union.h"
#include "raster/tiled_layer.h"

namespace kb {

// Keeps its buffers between calls, so that erasing allocates nothing once warmed up.
class SpanEraser {
  public:
    // For every pixel of `spans` (which lie inside the layer and inside the box `damage` was
    // started with):
    //   a' = 0;  r, g, b stay as they were.
    // Writes, through TiledLayer::write, only the runs from the first to the last pixel of
    // each span part (one tile's share of a row) whose alpha is not already 0, with one write
    // per tile that changes; where the layer is transparent nothing is written or recorded, so
    // it costs the undo history nothing. Adds the written runs to `damage`.
    void erase(TiledLayer& layer, const std::vector<Span>& spans, DamageBands& damage);

  private:
    struct Run {
        int64_t y, x0, x1;
        uint32_t tile;
        size_t written = 0;  // its tile's place in written_
    };
    // A tile the runs change: the part they cover, and the write of it.
    struct Written {
        uint32_t tile;
        PixelRect rect;
        WriteView view;
    };
    std::vector<Run> runs_;
    std::vector<Written> written_;
};

}  // namespace kb
