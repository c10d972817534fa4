#include "tools/eraser.h"

namespace kb {

bool Eraser::press(Stroke&) { return true; }
bool Eraser::motion(Stroke&) { return true; }
void Eraser::release(Stroke&) {}

}  // namespace kb
