#include "tools/normal_brush.h"

#include "core/record_store.h"
#include "core/records.h"

namespace kb {

void normal_brush(StrokeSteps& steps, const Stroke& s, const Record& brush) {
    steps.showOverlay(steps.paintDabs(s, brushRadius(brush), brushColour(brush), steps.overlay()));
}

bool NormalBrush::press(Stroke& s) { return paint(s); }
bool NormalBrush::motion(Stroke& s) { return paint(s); }
void NormalBrush::release(Stroke& s) { ctx.steps.commitOverlay(s); }

bool NormalBrush::paint(Stroke& s) {
    if (!ctx.steps.canvas_byoga_minus(s)) return false;  // the picture is out of view
    normal_brush(ctx.steps, s, ctx.records.brush);
    return true;
}

}  // namespace kb
