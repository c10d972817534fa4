// The tool panel's commands and the tool keys: the colour and size sliders, the tool buttons,
// e (the eraser) and b (the next brush), and the swatch.
#include "app/colour_code.h"
#include "app/kirabonta_app.h"
#include "core/records.h"

namespace kb {

Rgba KirabontaApp::swatchColour() const {
    return model_.engine->savedColour().panelColour(model_.records.brush);
}

QString KirabontaApp::color_code() const {
    const Rgba c = swatchColour();
    return colourCode(c.r, c.g, c.b);
}

std::array<QString, kToolCount> KirabontaApp::toolLabels() const {
    std::array<QString, kToolCount> labels;
    // A tool number without a tool (a row missing from tools/tool_set.cpp does not compile;
    // a model wired by hand may leave one out) gets an empty button.
    for (int i = 0; i < kToolCount; ++i)
        if (const Tool* t = model_.engine->toolAt(i))
            labels[size_t(i)] = QString::fromUtf8(t->label());
    return labels;
}

void KirabontaApp::rgb_iro() {
    if (panel_) panel_->paintSwatch(color_code());
}

void KirabontaApp::colourPicked(int r, int g, int b) {
    if (panel_) panel_->setValues(brushRadius(model_.records.brush), r, g, b);
    rgb_iro();
}

void KirabontaApp::rgbChanged(int channel, int value) {
    if (channel < 0 || channel > 2) return;
    setBrushChannel(model_.records.brush, channel, value);
    model_.engine->savedColour().chooseChannel(channel, value);
    rgb_iro();
    model_.records.saveBrush();
}

void KirabontaApp::brush_size_ok(double size) {
    setBrushRadius(model_.records.brush, size);
    model_.records.saveBrush();
}

void KirabontaApp::tool(int var) {
    setToolIndex(model_.records.moji_haikei, var);
    if (var >= 0 && var < kToolCount) model_.engine->brush_byoga();
    model_.records.saveSettings();
    if (panel_) panel_->showTool(var);
}

// Despite its name, focus_off takes the keyboard focus for the main window (at every pointer
// motion over it and at a Tab release, so that the keys reach it again after a slider or a
// button had the focus), unless a dialog is open.
void KirabontaApp::focus_off() {
    if (model_.dialogs.canvas_win_on == 0 && model_.dialogs.joho_w_on == 0) takeFocus();
}

void KirabontaApp::chooseToolByKey(int index) {
    setToolIndex(model_.records.moji_haikei, index);
    model_.engine->brush_byoga();
    if (panel_) panel_->showTool(index);
}

void KirabontaApp::press_key_e() {
    chooseToolByKey(kEraser);
    model_.records.saveSettings();
}

void KirabontaApp::press_key_b() {
    const int next = model_.engine->nextInBCycle(toolIndex(model_.records.moji_haikei));
    if (next >= 0) chooseToolByKey(next);
    model_.records.saveSettings();  // in every case
}

}  // namespace kb
