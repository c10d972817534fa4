#pragma once
// A layer repeated across itself on a grid by mask-pasting it onto itself.
#include <cstdint>

#include "raster/tiled_layer.h"

namespace kb {

// The layer L is mask-pasted onto itself, through its own alpha, at a row of offsets and
// then at a column of offsets, each paste reading L as it was just before that paste:
//   for i = 0, stepX, 2 stepX, ... while i < limitX:  paste(L, L, (i, 0)), paste(L, L, (-i, 0))
//   for i = 0, stepY, 2 stepY, ... while i < limitY:  paste(L, L, (0, i)), paste(L, L, (0, -i))
// (see maskPaste). The result is computed without walking the layer once per paste:
//  - a paste at a multiple of stepX along a row mixes only pixels whose x differ by a multiple
//    of stepX, so each row falls apart into stepX independent sequences, every one run
//    through the same list of shifts (likewise the columns for the second pass);
//  - a paste from a pixel of alpha 0 changes nothing, so a sequence without alpha is left
//    alone, and a shift only visits the span its inked pixels can reach;
//  - pasting a pixel onto an equal pixel changes nothing, so a sequence whose pixels are all
//    equal is finished;
//  - a sequence's result depends on nothing but its pixels, so equal sequences (the stroke's
//    copies repeat across the layer) share one result.
// stepX and stepY are at least 1.
void selfPasteGrid(TiledLayer& layer, int64_t stepX, int64_t limitX, int64_t stepY, int64_t limitY);

// The same sequence of pastes as selfPasteGrid, one whole-image paste after another: the
// straightforward way, for tests and benchmarks.
void selfPasteGridLiteral(const ImageView& img, int64_t stepX, int64_t limitX, int64_t stepY,
                          int64_t limitY);

}  // namespace kb
