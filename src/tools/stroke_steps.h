#pragma once
// The steps tools share: the overlay mapping, the 41 dabs of one event, showing the overlay
// and committing it into the picture.
#include <vector>

#include "core/view_metrics.h"
#include "picture/canvas_view.h"
#include "picture/layers.h"
#include "raster/disc_union.h"
#include "tools/tool.h"

namespace kb {

class StrokeSteps {
  public:
    StrokeSteps(Layers& layers, CanvasView& view, const ViewMetrics& metrics);

    // The overlay mapping, by the placement code cxx_cyy and the press origin (cx2, cy2):
    //   1: offset (0, 0), point unchanged, overlay size unchanged
    //   2: offset (-cx2, -cy2), point + (cx2, cy2), size (w + cx2) x (h + cy2)
    //   3: offset (0, -cy2), point + (0, cy2), size min(w, canvas_w) x (h + cy2)
    //   4: offset (-cx2, 0), point + (cx2, 0), size (w + cx2) x min(h, root_h)
    // Sets s.img3_x, s.img3_y, turns s.x, s.y into overlay coordinates and resizes the overlay.
    // False when the size would be zero or less (the picture lies wholly left of or above
    // the view): nothing changes and the handler ends.
    bool canvas_byoga_minus(Stroke& s);

    // The 41 dabs of one event as row spans: discs of radius r about (x - i*xx, y - i*yy) for
    // i = 0..40, kept within the scratch about (x, y) (reach floor(r) + 500 to the left and
    // top, floor(r) + 499 to the right and bottom) and within `bounds`. Returns their
    // bounding box; spans() holds the rows.
    PixelRect dabSpans(const Stroke& s, double r, const PixelRect& bounds);
    const std::vector<Span>& spans() const { return spans_; }

    // The 41 dabs set to colour c in `layer` (x, y in that layer's coordinates). Returns the
    // pixels that changed, as bands of kBandRows rows (layer coordinates; empty bands are
    // empty rectangles): an opaque brush changes only the leading edge of its trail.
    static constexpr int64_t kBandRows = 8;
    const std::vector<PixelRect>& paintDabs(const Stroke& s, double r, Rgba c, TiledLayer& layer);

    // Places the overlay again (canvas_byoga) and repaints the changed bands of it.
    void showOverlay(const std::vector<PixelRect>& bands);

    // The stroke overlay img3.
    TiledLayer& overlay() { return layers_.img3; }

    // The commit: the overlay mask-pasted into the picture at the overlay offset, with its own
    // alpha as the mask; the picture is placed again over what changed (canvas_img).
    void commitOverlay(const Stroke& s);
    // The same commit of another layer of the overlay's coordinates (the turned overlay).
    void commitLayer(const Stroke& s, const TiledLayer& layer);

  private:
    Layers& layers_;
    CanvasView& view_;
    const ViewMetrics& metrics_;
    DiscUnion discs_;
    std::vector<DabCentre> centres_;
    std::vector<Span> spans_;
    std::vector<PixelRect> bands_;
};

}  // namespace kb
