#pragma once
// The poop brush's own two sprites, drawn by this program (no image files needed).
#include "raster/rgba_image.h"

namespace kb {

// The common sprite: a friendly brown poop with a face, 64 x 64, soft transparent edge.
RgbaImage makeCommonSprite();
// The rare sprite: a golden, sparkling one, 80 x 80.
RgbaImage makeRareSprite();

}  // namespace kb
