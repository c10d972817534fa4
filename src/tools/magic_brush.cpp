#include "tools/magic_brush.h"

namespace kb {

void MagicBrush::setUp(bool) { magic_r = magic_g = m_rgb = 0; }
bool MagicBrush::press(Stroke&) { return true; }
bool MagicBrush::motion(Stroke&) { return true; }
void MagicBrush::release(Stroke&) {}

}  // namespace kb
