#include "tools/normal_brush.h"

#include "core/record_store.h"
#include "core/records.h"

namespace kb {

void normal_brush(StrokeSteps& steps, const Stroke& s, OverlayPoint at, const Record& brush,
                  CanvasChanges& changed) {
    changed.placed(LayerId::Overlay,
                   steps.paintDabs(at, s.step(), brushRadius(brush), brushColour(brush)));
}

bool NormalBrush::press(Stroke& s, CanvasChanges& changed) { return paint(s, changed); }
bool NormalBrush::motion(Stroke& s, CanvasChanges& changed) { return paint(s, changed); }
void NormalBrush::release(Stroke& s, CanvasChanges& changed) {
    ctx.steps.commitOverlay(s, changed);
}

bool NormalBrush::paint(Stroke& s, CanvasChanges& changed) {
    const std::optional<OverlayPoint> at = ctx.steps.canvas_byoga_minus(s);
    if (!at) return false;  // the picture is out of view
    normal_brush(ctx.steps, s, *at, ctx.records.brush, changed);
    return true;
}

}  // namespace kb
