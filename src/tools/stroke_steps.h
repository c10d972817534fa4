#pragma once
// The steps tools share: the overlay mapping, the 41 dabs of one event and committing the
// overlay into the picture.
#include <optional>
#include <vector>

#include "core/view_metrics.h"
#include "picture/canvas_changes.h"
#include "picture/canvas_view.h"
#include "picture/layers.h"
#include "picture/overlay_geometry.h"
#include "raster/disc_union.h"
#include "tools/dab_path.h"
#include "tools/tool.h"

namespace kb {

class StrokeSteps {
  public:
    StrokeSteps(Layers& layers, const CanvasView& view, const ViewMetrics& metrics);

    // The overlay mapping, run by the engine for an overlay tool (ToolSpace::Overlay); named
    // canvas_byoga_minus at first, though it is no kin of CanvasView::canvas_byoga (which
    // places the overlay on the canvas) or canvas_byoga_again (which places it again after a
    // relayout). It sizes the overlay to the stroke's frame (overlayFrameFor,
    // picture/overlay_geometry.h, by the overlay placement cxx_cyy and the press origin cx2,
    // cy2) and maps a point, and places nothing. Sets s.img3_x, s.img3_y, resizes the overlay
    // and returns the stroke point in overlay coordinates. None where the frame is refused:
    // nothing changes and the handler ends.
    std::optional<OverlayPoint> mapIntoOverlay(Stroke& s);
    // The frame mapIntoOverlay sets for a stroke pressed with the view origin at
    // (cx2, cy2); none where it refuses.
    std::optional<OverlayFrame> overlayFrame(int cx2, int cy2) const;

    // The 41 dabs of one event as row spans: discs of radius r about (x - i*xx, y - i*yy) for
    // i = 0..40, with (x, y) the newest point in the coordinates of `bounds`, kept within the
    // scratch about (x, y) (scratchReach(r) to the left and top, one less to the right and
    // bottom) and within `bounds`. Returns their bounding box; spans() holds the rows.
    PixelRect dabSpans(int x, int y, DabStep step, double r, const PixelRect& bounds);
    const std::vector<Span>& spans() const { return spans_; }

    // The 41 dabs about overlay point p set to colour c in the overlay. Returns the pixels
    // that changed, as bands of kBandRows rows (overlay coordinates; empty bands are empty
    // rectangles): an opaque brush changes only the leading edge of its trail.
    static constexpr int64_t kBandRows = 8;
    const std::vector<PixelRect>& paintDabs(OverlayPoint p, DabStep step, double r, Rgba c);

    // The stroke overlay img3.
    TiledLayer& overlay() { return layers_.img3; }

    // The commit: the overlay mask-pasted into the picture at the overlay offset, with its own
    // alpha as the mask; the picture's changed part is reported.
    void commitOverlay(const Stroke& s, CanvasChanges& changed);
    // The same commit of another layer of the overlay's coordinates (the turned overlay).
    void commitLayer(const Stroke& s, const TiledLayer& layer, CanvasChanges& changed);

  private:
    Layers& layers_;
    const CanvasView& view_;
    const ViewMetrics& metrics_;
    DiscUnion discs_;
    std::vector<DabCentre> centres_;
    std::vector<Span> spans_;
    std::vector<PixelRect> bands_;
};

}  // namespace kb
