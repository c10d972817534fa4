// The e and b keys: e chooses the eraser, b the next brush.
#include "app/kirabonta_app.h"
#include "core/records.h"

namespace kb {

namespace {
// The b key's table: from the eraser or the last tool to the normal brush, from each other
// brush to the next. -1 for an index outside the tools.
int nextBrush(int current) {
    if (current == kEraser || current == kToolCount - 1) return kNormalBrush;
    if (current >= kNormalBrush && current < kToolCount - 1) return current + 1;
    return -1;
}
}  // namespace

void KirabontaApp::chooseToolByKey(int index) {
    var = index;  // the panel's buttons follow var
    setToolIndex(records.moji_haikei, index);
    engine->brush_byoga();
    if (panel_) panel_->showTool(var);
}

void KirabontaApp::press_key_e() {
    chooseToolByKey(kEraser);
    records.saveSettings();
}

void KirabontaApp::press_key_b() {
    const int next = nextBrush(toolIndex(records.moji_haikei));
    if (next >= 0) chooseToolByKey(next);
    records.saveSettings();  // in every case
}

}  // namespace kb
