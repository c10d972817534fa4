#include "tools/rainbow_brush.h"

#include "tools/stroke_steps.h"

namespace kb {

bool RainbowBrush::press(Stroke&) { return true; }
bool RainbowBrush::motion(Stroke&) { return true; }
void RainbowBrush::release(Stroke& s) { ctx.steps.commitOverlay(s); }

}  // namespace kb
