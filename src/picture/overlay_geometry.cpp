/*
 * Derives the overlay's size from the picture and the view, its placement from the signs of the
 * view origin, and a stroke's frame from that placement. No state is kept, and overlayFrameFor
 * takes the placement as given without checking it against cx2 and cy2.
 */
#include "picture/overlay_geometry.h"

namespace kb {

OverlaySize overlaySizeFor(int pictureW, int pictureH, const ViewMetrics& metrics) {
    // Each side is decided alone: with canvas_w 1000, a width of 1000 stays 1000 but 1001 gives
    // 1600.
    return {pictureW <= metrics.canvas_w ? pictureW : metrics.canvas_w + 600,
            pictureH <= metrics.root_h ? pictureH : metrics.root_h + 600};
}

OverlayPlacement overlayPlacementFor(int cx, int cy) {
    if (cx >= 0 && cy >= 0) return OverlayPlacement::PictureCornerInView;
    if (cx < 0 && cy < 0) return OverlayPlacement::PictureAboveLeft;
    if (cx >= 0) return OverlayPlacement::PictureAbove;
    return OverlayPlacement::PictureLeft;
}

std::optional<OverlayFrame> overlayFrameFor(OverlayPlacement placement, int cx2, int cy2,
                                            int pictureW, int pictureH, int overlayW, int overlayH,
                                            const ViewMetrics& metrics) {
    const int w = pictureW, h = pictureH;
    OverlayFrame f{0, 0, overlayW, overlayH};
    switch (placement) {
        case OverlayPlacement::PictureAboveLeft:
            // For w 200 and cx2 -30 the frame starts at 30 and is 170 wide; at cx2 -200 nothing is
            // left.
            f = {-cx2, -cy2, w + cx2, h + cy2};
            if (f.w <= 0 || f.h <= 0) return std::nullopt;
            break;
        case OverlayPlacement::PictureAbove:
            f = {0, -cy2, w <= metrics.canvas_w ? w : metrics.canvas_w, h + cy2};
            if (f.h <= 0) return std::nullopt;
            break;
        case OverlayPlacement::PictureLeft:
            f = {-cx2, 0, w + cx2, h <= metrics.root_h ? h : metrics.root_h};
            if (f.w <= 0) return std::nullopt;
            break;
        case OverlayPlacement::PictureCornerInView:
        case OverlayPlacement::NotPlaced:
            break;
    }
    return f;
}

}  // namespace kb
