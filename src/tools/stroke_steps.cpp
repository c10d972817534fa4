/*
 * Carries a stroke through the overlay and into the picture. mapIntoOverlay sizes the overlay and
 * records its offset in the Stroke, paintDabs draws discs into it and reports the changed bands,
 * and the commit pastes the overlay at the recorded offset. The vectors are members used again at
 * each call, so the bands paintDabs returns last only until its next call.
 */
#include "tools/stroke_steps.h"

#include "raster/mask_paste.h"

namespace kb {

StrokeSteps::StrokeSteps(Layers& layers, const CanvasView& view, const ViewMetrics& metrics)
    : layers_(layers), view_(view), metrics_(metrics) {
    centres_.reserve(kDabsPerMotion);
}

std::optional<OverlayFrame> StrokeSteps::overlayFrame(int cx2, int cy2) const {
    return overlayFrameFor(view_.cxx_cyy, cx2, cy2, layers_.w, layers_.h, layers_.img3.width(),
                           layers_.img3.height(), metrics_);
}

std::optional<OverlayPoint> StrokeSteps::mapIntoOverlay(Stroke& s) {
    const std::optional<OverlayFrame> f = overlayFrame(s.cx2, s.cy2);
    if (!f) return std::nullopt;
    // Kept in the stroke because the commit pastes at this offset; a refused mapping leaves the
    // previous one in place.
    s.img3_x = f->x;
    s.img3_y = f->y;
    layers_.resizeOverlay(f->w, f->h);
    return f->fromPicture(s.x, s.y);
}

// Leaves the spans in spans_ for paintDabs and returns the box that its bands are counted from.
PixelRect StrokeSteps::dabSpans(int x, int y, DabStep step, double r, const PixelRect& bounds) {
    const int64_t reach = scratchReach(r);
    const PixelRect scratch{x - reach, y - reach, x + reach, y + reach};
    dabCentres(x, y, step, centres_);
    return discs_.rasterize(centres_, r, scratch.intersected(bounds), spans_);
}

const std::vector<PixelRect>& StrokeSteps::paintDabs(OverlayPoint p, DabStep step, double r,
                                                     Rgba c) {
    TiledLayer& layer = layers_.img3;
    const PixelRect box = dabSpans(p.x, p.y, step, r, layer.bounds());
    // Rounded up so that a partly filled last band counts: with 16 rows to a band, a box 33 rows
    // high would get 3.
    bands_.assign(size_t(box.empty() ? 0 : (box.height() + kBandRows - 1) / kBandRows), {});
    if (box.empty()) return bands_;
    const ColourSpanPaster paster(c);
    const WriteView v = layer.write(box);
    for (const Span& sp : spans_) {
        const auto [first, last] = paster.pasteChanged(v.at(sp.x0, sp.y), sp.x1 - sp.x0);
        // A span that changed no pixel leaves its band as it was, so unchanged bands stay empty.
        if (first < last) {
            PixelRect& band = bands_[size_t((sp.y - box.y0) / kBandRows)];
            band = band.united({sp.x0 + first, sp.y, sp.x0 + last, sp.y + 1});
        }
    }
    return bands_;
}

void StrokeSteps::commitOverlay(const Stroke& s, CanvasChanges& changed) {
    commitLayer(s, layers_.img3, changed);
}

void StrokeSteps::commitLayer(const Stroke& s, const TiledLayer& overlay, CanvasChanges& changed) {
    TiledLayer& picture = layers_.img;
    PixelRect pasted;
    for (uint32_t t : overlay.inkedTiles()) {
        const PixelRect src = overlay.tileRect(t);
        const PixelRect dst = src.translated(s.img3_x, s.img3_y).intersected(picture.bounds());
        if (dst.empty()) continue;
        const ImageView pv = picture.write(dst).local();
        const uint8_t* first = overlay.tilePixels(t);
        const ImageView tile{const_cast<uint8_t*>(first), int(src.width()), int(src.height()),
                             overlay.stride()};
        // The offset is negative where the picture's edge cuts the tile: a tile at 0 with img3_x =
        // -10 has dst.x0 = 0 and is pasted at -10.
        maskPaste(pv, tile, src.x0 + s.img3_x - dst.x0, src.y0 + s.img3_y - dst.y0);
        pasted = pasted.united(dst);
    }
    changed.placed(LayerId::Picture, pasted);
}

}  // namespace kb
