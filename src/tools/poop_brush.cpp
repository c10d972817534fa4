#include "tools/poop_brush.h"

#include "core/random_source.h"
#include "core/record_store.h"
#include "core/records.h"
#include "picture/canvas_changes.h"
#include "picture/layers.h"
#include "raster/layer_region.h"
#include "raster/self_paste_grid.h"
#include "tools/normal_brush.h"
#include "tools/stroke_steps.h"

namespace kb {

void PoopBrush::setUp(bool chosen, CanvasChanges& changed) {
    unko = unko_size = 0;
    if (!chosen) {
        const PixelRect shown = img_unko.layer.inkBounds();
        img_unko.layer.clear();
        changed.placed(LayerId::Sprite, img_unko.layer, shown);
        shown_ = {};
    }
}

bool PoopBrush::press(Stroke& s, OverlayPoint at, CanvasChanges& changed) {
    return motion(s, at, changed);
}

bool PoopBrush::motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) {
    normal_brush(ctx.steps, s, at, ctx.records.brush, changed);
    unko_brush(at, changed);
    return true;
}

void PoopBrush::release(Stroke& s, CanvasChanges& changed) {
    ctx.steps.commitOverlay(s, changed);
    // The last frame above the freshly placed picture (the live layer, cleared, if no frame
    // was shown since the layer last changed).
    placeFrame(changed);
}

namespace {
struct PoopState : ToolState {
    int unko = 0, unko_size = 0, unko_x = 0, unko_y = 0;
    RgbaImage frame;
    PixelRect frameAt;  // empty: no frame showed
};
}  // namespace

std::unique_ptr<ToolState> PoopBrush::keepState() const {
    auto kept = std::make_unique<PoopState>();
    kept->unko = unko;
    kept->unko_size = unko_size;
    kept->unko_x = unko_x;
    kept->unko_y = unko_y;
    if (shown_.px) {
        kept->frame = frame_;
        kept->frameAt = shown_.rect;
    }
    return kept;
}

void PoopBrush::putBack(const ToolState& state, CanvasChanges& changed) {
    const auto& kept = static_cast<const PoopState&>(state);
    unko = kept.unko;
    unko_size = kept.unko_size;
    unko_x = kept.unko_x;
    unko_y = kept.unko_y;
    // The sprite layer shows the frame kept again, or nothing (placing it repaints what it
    // showed before).
    if (!kept.frameAt.empty()) {
        frame_ = kept.frame;
        shown_ = {&frame_, kept.frameAt, {}};
    } else {
        shown_ = {};
    }
    placeFrame(changed);
}

void PoopBrush::placeFrame(CanvasChanges& changed) const {
    if (shown_.px)
        changed.frozen(LayerId::Sprite, shown_, &img_unko.layer);
    else
        changed.placed(LayerId::Sprite, img_unko.layer, PixelRect{});
}

const RgbaImage* PoopBrush::sprite() const {
    return unko_size == 1 ? rareSprite(ctx.records.brush) : commonSprite(ctx.records.brush);
}

void PoopBrush::unko_brush(OverlayPoint point, CanvasChanges& changed) {
    const Layers& layers = ctx.layers;
    if (unko == 0) {
        unko_size = ctx.random.uniform(1, 20);
        const RgbaImage* start = sprite();
        // No image to let fall, or no room for it: no fall starts.
        if (!start || start->isNull() || layers.w < start->width()) return;
        unko_y = -start->height();
        unko_x = ctx.random.uniform(0, layers.w - start->width());
        unko = 1;
    }
    const RgbaImage& sp = *sprite();
    const int drift = unko_size == 1 ? 60 : 30;
    unko_x += ctx.random.uniform(-drift, drift);
    unko_y += 5;

    TiledLayer& spriteLayer = img_unko.layer;
    pasteOntoLayer(spriteLayer, sp.view(), unko_x, unko_y);

    // The hit test compares the sprite's place (picture coordinates) with the stroke point in
    // overlay coordinates, as they stand: where the picture reaches past the view's top or
    // left edge the two spaces differ, and the sprite is hit where the overlay point lies.
    const int hx = point.x, hy = point.y;
    if (unko_x <= hx && hx <= unko_x + sp.width() && unko_y <= hy && hy <= unko_y + sp.height())
        ijiwaru(changed);

    // The frame: the sprite's rectangle of the layer as it is now (nothing else of the layer
    // shows: it was cleared after the last frame). Only the old and the new rectangle are
    // repainted.
    const PixelRect at =
        PixelRect{unko_x, unko_y, int64_t(unko_x) + sp.width(), int64_t(unko_y) + sp.height()}
            .intersected(spriteLayer.bounds());
    if (!at.empty()) {
        resizeScratch(frame_, at.width(), at.height());
        readLayer(spriteLayer, at, frame_.view());
        shown_ = {&frame_, at, {}};
    } else {
        shown_ = {nullptr, {}, {}};
    }
    placeFrame(changed);
    spriteLayer.clear();

    if (unko_y >= layers.h) unko_brush2();
}

void PoopBrush::ijiwaru(CanvasChanges& changed) {
    const RgbaImage* common = commonSprite(ctx.records.brush);
    if (!common || common->isNull()) return;
    TiledLayer& overlay = ctx.layers.img3;
    // What the canvas shows of the overlay stays as it is until the next step places the
    // overlay again: a copy of it stands in meanwhile.
    const PixelRect before = overlay.inkBounds();
    if (before.empty()) return;  // no alpha anywhere: every paste leaves the overlay as it is
    resizeScratch(overlayCopy_, before.width(), before.height());
    readLayer(overlay, before, overlayCopy_.view());
    selfPasteGrid(overlay, 3 * int64_t(common->width()), ctx.layers.w,
                  3 * int64_t(common->height()), ctx.layers.h);
    changed.frozen(LayerId::Overlay, FrozenImage{&overlayCopy_, before, overlay.inkBounds()});
}

}  // namespace kb
