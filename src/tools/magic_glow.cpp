/*
 * A glow step pastes discs onto the overlay, copies the inked surroundings out, blurs that copy
 * into the glow's own image and empties the overlay. setDiscs instead sets pixels directly in the
 * layer it is given. Both rasterize centres into spans and write only within the box that returns.
 */
#include "tools/magic_glow.h"

#include "raster/fill.h"
#include "raster/gaussian_blur.h"
#include "raster/layer_region.h"
#include "raster/mask_paste.h"

namespace kb {

const Glow& MagicGlow::step(TiledLayer& overlay, OverlayPoint at, DabStep step, int64_t c, int maru,
                            Rgba colour) {
    // Ink already on the overlay is blurred along with the new discs, even when none of those
    // lands on it.
    const PixelRect inkedBefore = overlay.inkBounds();
    const int64_t x = at.x, y = at.y;
    const PixelRect scratch{x - c, y - c, x + c, y + c};
    dabCentres(at.x, at.y, step, centres_);
    const PixelRect discBox =
        discs_.rasterize(centres_, maru, scratch.intersected(overlay.bounds()), spans_);
    if (!discBox.empty()) {
        const ColourSpanPaster paster({colour.r, colour.g, colour.b, kGlowAlpha});
        const WriteView v = overlay.write(discBox);
        for (const Span& s : spans_) paster.paste(v.at(s.x0, s.y), s.x1 - s.x0);
    }
    // Only pixels with alpha > 0 give the blur alpha: it shows within its reach of them.
    auto grow = [&](const PixelRect& r, int64_t by) {
        return PixelRect{r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}.intersected(overlay.bounds());
    };
    const PixelRect inked = inkedBefore.united(discBox);
    glow_.rect = inked.empty() ? PixelRect{} : grow(inked, kBlurReach);
    if (!glow_.rect.empty()) {
        // Grown a second time because the blur reads that far around each pixel it makes: with a
        // reach of R, ink starting at x gives a glow from x - R and a source from x - 2R, clipped
        // to the overlay.
        const PixelRect from = grow(glow_.rect, kBlurReach);
        // Reallocated only when either side is too small; the sub-view below keeps leftover pixels
        // of a larger buffer out of the blur.
        if (source_.width() < from.width() || source_.height() < from.height())
            source_ = RgbaImage(int(from.width()), int(from.height()));
        const ImageView src = source_.view().sub({0, 0, from.width(), from.height()});
        readLayer(overlay, from, src);
        resizeScratch(glow_.px, glow_.rect.width(), glow_.rect.height());
        gaussianBlur20(src, glow_.rect.translated(-from.x0, -from.y0), glow_.px.view());
    }
    overlay.clear();
    return glow_;
}

PixelRect setDiscs(TiledLayer& layer, const std::vector<DabCentre>& centres, double r, Rgba c,
                   DiscUnion& discs, std::vector<Span>& spans) {
    const PixelRect box = discs.rasterize(centres, r, layer.bounds(), spans);
    if (box.empty()) return box;
    const WriteView v = layer.write(box);
    // Spans are half-open in x, and each becomes a rectangle one row high in layer coordinates.
    for (const Span& s : spans) fillRect(v, {s.x0, s.y, s.x1, s.y + 1}, c);
    return box;
}

}  // namespace kb
