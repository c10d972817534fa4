#include "tools/eyedropper.h"

namespace kb {

void Eyedropper::spuit_oshita(Stroke&, int, int) {}
void Eyedropper::spuit_hanashita(Stroke&, int, int) {}
void Eyedropper::spuit_ok(Stroke&) {}

}  // namespace kb
