#pragma once
// The stroke overlay's geometry, in one place: its size, where the canvas shows it, and the
// frame a stroke paints it in.
//
// Coordinate spaces, one name each:
//   canvas   the canvas widget's own pixels;
//   picture  canvas minus the view origin (cx, cy): the picture's top-left pixel is (0, 0);
//   overlay  picture minus the overlay offset (img3_x, img3_y): the overlay's top-left pixel
//            is (0, 0). Only overlayFrame's offset turns a picture point into one.
//
// While the whole picture is in view the overlay is the picture's size and lies on it. A
// picture larger than the view gets an overlay of the view's size and 600 more; pushed past
// the view's left or top edge, the overlay lies at the view's edge and a stroke's frame
// covers the part of the picture from there on. When a stroke's frame asks for another size
// than the overlay has, the overlay is resampled to it (Layers::resizeOverlay).
#include <algorithm>
#include <optional>

#include "core/view_metrics.h"

namespace kb {

// A point in overlay coordinates.
struct OverlayPoint {
    int x = 0, y = 0;
};

// The overlay size rule: w if w <= canvas_w, else canvas_w + 600; h if h <= root_h, else
// root_h + 600 (picture w x h).
struct OverlaySize {
    int w = 0, h = 0;
};
OverlaySize overlaySizeFor(int pictureW, int pictureH, const ViewMetrics& metrics);

// Where the overlay is shown, by the view origin (cx, cy): at the origin when the picture's
// top-left corner is in view, otherwise at the origin moved to 0 in each negative coordinate
// (the picture reaches past the view's top or left edge, or both).
enum class OverlayPlacement {
    NotPlaced = 0,
    PictureCornerInView = 1,  // cx >= 0, cy >= 0
    PictureAboveLeft = 2,     // cx < 0, cy < 0
    PictureAbove = 3,         // cx >= 0, cy < 0
    PictureLeft = 4,          // cx < 0, cy >= 0
};
OverlayPlacement overlayPlacementFor(int cx, int cy);
// The canvas position of the overlay's top-left pixel for view origin (cx, cy).
inline int overlayCanvasX(int cx) { return std::max(cx, 0); }
inline int overlayCanvasY(int cy) { return std::max(cy, 0); }

// The frame a stroke paints the overlay in: the overlay offset (x, y), picture coordinates
// of its top-left pixel, and its size w x h. By the placement and the press origin
// (cx2, cy2), for picture w x h and an overlay now overlayW x overlayH:
//   PictureCornerInView: offset (0, 0), size unchanged
//   PictureAboveLeft:    offset (-cx2, -cy2), size (w + cx2) x (h + cy2)
//   PictureAbove:        offset (0, -cy2), size min(w, canvas_w) x (h + cy2)
//   PictureLeft:         offset (-cx2, 0), size (w + cx2) x min(h, root_h)
// None where the size would be zero or less (the picture lies wholly left of or above the
// view): nothing is painted.
struct OverlayFrame {
    int x = 0, y = 0, w = 0, h = 0;
    // A picture point in overlay coordinates.
    OverlayPoint fromPicture(int px, int py) const { return {px - x, py - y}; }
};
std::optional<OverlayFrame> overlayFrameFor(OverlayPlacement placement, int cx2, int cy2,
                                            int pictureW, int pictureH, int overlayW, int overlayH,
                                            const ViewMetrics& metrics);

}  // namespace kb
