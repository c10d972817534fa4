#pragma once
// The names of what the canvas can show, shared by what reports a change (canvas_changes.h)
// and what places and repaints it (canvas_view.h).
#include <cstdint>

#include "raster/rgba_image.h"

namespace kb {

// The layers the canvas can show. A new one is a value here and a line of
// CanvasView::shownLayer; it lies at the view origin like every layer but the overlay.
enum class LayerId { Checkerboard, Picture, Overlay, Sprite };

// All of a layer, whatever its size (layer coordinates).
inline constexpr PixelRect kWholeLayer{INT64_MIN / 4, INT64_MIN / 4, INT64_MAX / 4, INT64_MAX / 4};

// A frozen display copy: what a placed layer shows in place of the layer itself, where the
// layer no longer holds at paint time what must show (the magic glow, the overlay before a
// mischief's copies are shown, the poop sprite's frame on its cleared layer). Only the image
// shows; the rest of the layer shows nothing. The image belongs to whoever placed it and must
// stay as it is until the layer is placed again.
struct FrozenImage {
    const RgbaImage* px = nullptr;
    PixelRect rect;  // where the image lies, in layer coordinates (its size is the image's)
    // More of the layer to repaint when the copy goes away (the layer changed there while
    // the copy showed), in layer coordinates.
    PixelRect stale;
};

}  // namespace kb
