// The tool panel's commands and the tool keys: the colour and size sliders, the tool buttons,
// e (the eraser) and b (the next brush), and the swatch.
#include "app/colour_code.h"
#include "app/kirabonta_app.h"
#include "core/records.h"

namespace kb {

Rgba KirabontaApp::swatchColour() const { return engine->savedColour().panelColour(records.brush); }

QString KirabontaApp::color_code() const {
    const Rgba c = swatchColour();
    return colourCode(c.r, c.g, c.b);
}

std::array<QString, kToolCount> KirabontaApp::toolLabels() const {
    std::array<QString, kToolCount> labels;
    // A tool number without a tool (a row missing from tools/tool_set.cpp does not compile;
    // a model wired by hand may leave one out) gets an empty button.
    for (int i = 0; i < kToolCount; ++i)
        if (const Tool* t = engine->toolAt(i)) labels[size_t(i)] = QString::fromUtf8(t->label());
    return labels;
}

void KirabontaApp::rgb_iro() {
    if (panel_) panel_->paintSwatch(color_code());
}

void KirabontaApp::colourPicked(int r, int g, int b) {
    if (panel_) panel_->setValues(brushRadius(records.brush), r, g, b);
    rgb_iro();
}

void KirabontaApp::rgbChanged(int channel, int value) {
    if (channel < 0 || channel > 2) return;
    setBrushChannel(records.brush, channel, value);
    engine->savedColour().chooseChannel(channel, value);
    rgb_iro();
    records.saveBrush();
}

void KirabontaApp::brush_size_ok(double size) {
    setBrushRadius(records.brush, size);
    records.saveBrush();
}

void KirabontaApp::tool(int var) {
    setToolIndex(records.moji_haikei, var);
    if (var >= 0 && var < kToolCount) engine->brush_byoga();
    records.saveSettings();
    if (panel_) panel_->showTool(var);
}

// Despite its name, focus_off takes the keyboard focus for the main window (at every pointer
// motion over it and at a Tab release, so that the keys reach it again after a slider or a
// button had the focus), unless a dialog is open.
void KirabontaApp::focus_off() {
    if (dialogs.canvas_win_on == 0 && dialogs.joho_w_on == 0) takeFocus();
}

void KirabontaApp::chooseToolByKey(int index) {
    setToolIndex(records.moji_haikei, index);
    engine->brush_byoga();
    if (panel_) panel_->showTool(index);
}

void KirabontaApp::press_key_e() {
    chooseToolByKey(kEraser);
    records.saveSettings();
}

void KirabontaApp::press_key_b() {
    const int next = engine->nextInBCycle(toolIndex(records.moji_haikei));
    if (next >= 0) chooseToolByKey(next);
    records.saveSettings();  // in every case
}

}  // namespace kb
