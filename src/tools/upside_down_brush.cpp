#include "tools/upside_down_brush.h"

namespace kb {

bool UpsideDownBrush::press(Stroke&) { return true; }
bool UpsideDownBrush::motion(Stroke&) { return true; }
void UpsideDownBrush::release(Stroke&) {}

}  // namespace kb
