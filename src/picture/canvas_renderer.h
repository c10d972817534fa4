#pragma once
// Paints part of the canvas from its placements.
#include "picture/canvas_view.h"

namespace kb {

// Composites canvas rectangle r (canvas coordinates) into `out`, opaque 0xffRRGGBB pixels
// whose first pixel is canvas pixel (r.x0, r.y0), rows strideBytes apart: the background,
// then each placed layer in stacking order. Costs r's pixels, never the picture's.
void renderCanvas(const CanvasView& view, const PixelRect& r, Rgba background, uint32_t* out,
                  ptrdiff_t strideBytes);

}  // namespace kb
