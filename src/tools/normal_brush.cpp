/*
 * Press and motion share one step that paints dabs into the overlay and reports the area to
 * repaint; the strokes reach the picture only when release commits the overlay, so overlapping
 * dabs stay apart from it until then.
 */
#include "tools/normal_brush.h"

#include "core/record_store.h"
#include "core/records.h"

namespace kb {

void normal_brush(StrokeSteps& steps, const Stroke& s, OverlayPoint at, const Record& brush,
                  CanvasChanges& changed) {
    changed.placed(LayerId::Overlay,
                   steps.paintDabs(at, s.step(), brushRadius(brush), brushColour(brush)));
}

bool NormalBrush::press(Stroke& s, OverlayPoint at, CanvasChanges& changed) {
    return motion(s, at, changed);
}

bool NormalBrush::motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) {
    normal_brush(ctx.steps, s, at, ctx.records.brush, changed);
    return true;
}

void NormalBrush::release(Stroke& s, CanvasChanges& changed) {
    ctx.steps.commitOverlay(s, changed);
}

}  // namespace kb
