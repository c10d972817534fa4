#pragma once
// The magic brush's finishes: symmetric copies of the magic layer about the picture's centre.
#include <cstdint>

#include "raster/tiled_layer.h"
#include "raster/transform.h"

namespace kb {

struct MagicFinish {
    const char* name;
    Transform copies[5];  // in paste order
    int count;
    bool ontoMagicLayer;  // pasted into the magic layer itself rather than into the picture
};

// The finish that yuki_hana 1..6 chooses (yuki2_end, hana2_end, yuki4_end, hana4_end,
// yuki6_end, hana6_end); null for any other value (no finish).
const MagicFinish* magicFinish(int yuki_hana);

// Bytes of working memory the copies of finish yuki_hana take: the magic layer's inked box,
// plus the largest transformed copy of it.
uint64_t magicFinishBytes(const TiledLayer& magic, int yuki_hana);

// The copies of finish yuki_hana, each made from the magic layer as it is when this is called,
// transformed, and mask-pasted through its own alpha at (0, 0) onto the picture (or, for
// yuki2_end, onto the magic layer), in paste order. Only the magic layer's inked box is read,
// and only what its copies can reach is written. Returns the part of the picture it changed.
// Throws std::bad_alloc when a working copy cannot be had.
PixelRect pasteMagicCopies(TiledLayer& magic, TiledLayer& picture, int yuki_hana);

}  // namespace kb
