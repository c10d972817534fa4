#pragma once
// The names of what the canvas can show, shared by what reports a change (canvas_changes.h)
// and what places and repaints it (canvas_view.h).
#include <cstdint>

#include "raster/rgba_image.h"

namespace kb {

// The places the canvas shows layers in, one layer each at a time. A place shows its own
// layer (the checkerboard, the picture, the stroke overlay: CanvasView::ownLayer) or one a
// tool reports (the sprite's place shows only a tool's; the overlay's may show a tool's in the
// overlay's stead). A new place is a value here and, if it has a layer of its own, a line of
// ownLayer; it lies at the view origin like every place but the overlay's.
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
