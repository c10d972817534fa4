/*
 * Erases from the picture layer while the stroke is still moving: press and motion both run
 * keshigomu, which turns the latest move's dabs into spans, erases along them and reports the
 * damaged bands, so release has nothing left to do.
 */
#include "tools/eraser.h"

#include "core/record_store.h"
#include "core/records.h"
#include "picture/canvas_changes.h"
#include "raster/erase_spans.h"
#include "tools/stroke_steps.h"

namespace kb {

bool Eraser::press(Stroke& s, OverlayPoint at, CanvasChanges& changed) {
    return motion(s, at, changed);
}

bool Eraser::motion(Stroke& s, OverlayPoint, CanvasChanges& changed) {
    keshigomu(s, changed);
    return true;
}

void Eraser::release(Stroke&, CanvasChanges&) {}

void Eraser::keshigomu(const Stroke& s, CanvasChanges& changed) {
    TiledLayer& picture = ctx.layers.img;
    // The eraser works on the picture itself: the stroke point is in picture coordinates.
    const PixelRect box =
        ctx.steps.dabSpans(s.x, s.y, s.step(), brushRadius(ctx.records.brush), picture.bounds());
    // damage_ outlives the call, so it is started again with this motion's box before erase()
    // receives it.
    damage_.start(box);
    eraser_.erase(picture, ctx.steps.spans(), damage_);
    changed.placed(LayerId::Picture, damage_.bands());
}

}  // namespace kb
