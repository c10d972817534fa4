/*
 * Makes and remakes the picture, the stroke overlay and the tools' registered layers, and works
 * out the checkerboard's two colours. remake stores w and h first, because the overlay's size and
 * the tool layers are derived from them. Tool layers are held as plain pointers, so each must be
 * unregistered before it is destroyed.
 */
#include "picture/layers.h"

#include "core/records.h"
#include "picture/overlay_geometry.h"
#include "raster/lanczos_resize.h"

namespace kb {

Layers::Layers(RecordStore& records, const ViewMetrics& view) : records_(records), view_(view) {}

void Layers::remake(int width, int height, TiledLayer picture) {
    w = width;
    h = height;
    // A layer of the right size but with no tiles counts as not given, so a blank picture replaces
    // it.
    const bool given = picture.width() == w && picture.height() == h && picture.tileCount() > 0;
    img = given ? std::move(picture) : TiledLayer(w, h, kBlank);
    img3_ok();
    for (const ToolLayerEntry& own : toolLayers_) remakeToolLayer(own);
    ichimatsumoyo();
}

void Layers::registerToolLayer(TiledLayer& layer, Remade remade) {
    toolLayers_.push_back({&layer, remade});
    remakeToolLayer(toolLayers_.back());
}

void Layers::unregisterToolLayer(const TiledLayer& layer) {
    std::erase_if(toolLayers_, [&](const ToolLayerEntry& e) { return e.layer == &layer; });
}

void Layers::remakeToolLayer(const ToolLayerEntry& entry) const {
    *entry.layer = entry.remade == Remade::AtPictureSize ? TiledLayer(w, h, kBlank) : TiledLayer();
}

void Layers::img3_ok() {
    const auto [ow, oh] = overlaySizeFor(w, h, view_);
    const Rgba fill = (ow == w && oh == h) ? kBlank : kClear;
    if (img3.width() == ow && img3.height() == oh)
        img3.reset(fill);  // same size: drop what it held, keep the address space
    else
        img3 = TiledLayer(ow, oh, fill);
}

void Layers::ichimatsumoyo() {
    checkerA = checkerColour(records_.moji_haikei, kCheckerA);
    checkerB = checkerColour(records_.moji_haikei, kCheckerB);
}

void Layers::resizeOverlay(int ow, int oh) {
    if (img3.width() == ow && img3.height() == oh) return;
    // With no ink and a transparent fill there is nothing to resample, so the full-size copies
    // below are avoided.
    if (img3.inkedTiles().empty() && img3.fill().a == 0) {
        img3 = TiledLayer(ow, oh, kClear);
        return;
    }
    // Ink on the overlay while its size changes: resample what it holds.
    RgbaImage whole(img3.width(), img3.height(), img3.fill());
    // px starts at the part's own top-left pixel, hence y - part.y0. Parts with null px are
    // skipped and keep the fill whole was made with.
    img3.forEachTile(img3.bounds(), [&](const PixelRect& part, const uint8_t* px) {
        if (!px) return;
        for (int64_t y = part.y0; y < part.y1; ++y)
            std::memcpy(whole.view().at(part.x0, y), px + (y - part.y0) * img3.stride(),
                        size_t(part.width()) * 4);
    });
    RgbaImage resized = lanczosResize(whole.view(), ow, oh);
    img3 = TiledLayer(ow, oh, kClear);
    const ImageView v = img3.write(img3.bounds()).local();
    // Every row is copied at full width, so none of the kClear fill remains.
    for (int y = 0; y < oh; ++y) std::memcpy(v.row(y), resized.view().row(y), size_t(ow) * 4);
}

}  // namespace kb
