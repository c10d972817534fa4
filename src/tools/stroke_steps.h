#pragma once
// The steps tools share: the overlay mapping, the 41 dabs of one event and committing the
// overlay into the picture.
#include <optional>
#include <vector>

#include "core/view_metrics.h"
#include "picture/canvas_changes.h"
#include "picture/canvas_view.h"
#include "picture/layers.h"
#include "raster/disc_union.h"
#include "tools/dab_path.h"
#include "tools/tool.h"

namespace kb {

class StrokeSteps {
  public:
    StrokeSteps(Layers& layers, const CanvasView& view, const ViewMetrics& metrics);

    // The overlay mapping, run by the engine for an overlay tool (ToolSpace::Overlay). Despite
    // the name it is no kin of CanvasView::canvas_byoga (which places the overlay on the
    // canvas) or canvas_byoga_again (which places it again after a relayout): it sizes the
    // overlay and maps a point, and places nothing. By the overlay placement cxx_cyy and the
    // press origin (cx2, cy2):
    //   PictureCornerInView: offset (0, 0), point unchanged, overlay size unchanged
    //   PictureAboveLeft:    offset (-cx2, -cy2), point + (cx2, cy2),
    //                        size (w + cx2) x (h + cy2)
    //   PictureAbove:        offset (0, -cy2), point + (0, cy2), size min(w, canvas_w) x (h + cy2)
    //   PictureLeft:         offset (-cx2, 0), point + (cx2, 0), size (w + cx2) x min(h, root_h)
    // Sets s.img3_x, s.img3_y, resizes the overlay and returns the stroke point (x, y) in
    // overlay coordinates. None when the size would be zero or less (the picture lies wholly
    // left of or above the view): nothing changes and the handler ends.
    std::optional<OverlayPoint> canvas_byoga_minus(Stroke& s);
    // The overlay offset (picture coordinates) and size that canvas_byoga_minus sets for a
    // stroke pressed with the view origin at (cx2, cy2); none where it refuses.
    struct OverlayFrame {
        int x = 0, y = 0, w = 0, h = 0;
    };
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
