/*
 * Turns the tool panel's and the keys' input into changes of the model's records. A command writes
 * the record first, then has the engine, panel or host follow, and saves the record. The three
 * read-only functions give the panel its colour and labels from the same model.
 */
#include "app/tool_commands.h"

#include "app/colour_code.h"

namespace kb {

namespace {

// Chooses tool index `index` as the tool keys do.
void chooseToolByKey(CommandHost& host, int index) {
    // Saving is left to the callers, since b must save even when it chooses nothing.
    PaintModel& model = host.model();
    setToolIndex(model.records.moji_haikei, index);
    model.engine->brush_byoga();
    if (ToolPanel* panel = host.panel()) panel->showTool(index);
}

}  // namespace

Rgba swatchColour(const PaintModel& model) {
    return model.engine->savedColour().panelColour(model.records.brush);
}

QString color_code(const PaintModel& model) {
    const Rgba c = swatchColour(model);
    return colourCode(c.r, c.g, c.b);
}

std::array<QString, kToolCount> toolLabels(const PaintModel& model) {
    std::array<QString, kToolCount> labels;
    // A tool number without a tool (a row missing from tools/tool_set.cpp does not compile;
    // a model wired by hand may leave one out) gets an empty button.
    for (int i = 0; i < kToolCount; ++i)
        if (const Tool* t = model.engine->toolAt(i))
            labels[size_t(i)] = QString::fromUtf8(t->label());
    return labels;
}

void rgbChanged(CommandHost& host, int channel, int value) {
    // A channel outside 0 to 2 returns before the brush, the saved colour or the file is touched.
    if (channel < 0 || channel > 2) return;
    PaintModel& model = host.model();
    setBrushChannel(model.records.brush, channel, value);
    // The saved colour takes the channel as well as the brush, because swatchColour works from
    // both.
    model.engine->savedColour().chooseChannel(channel, value);
    host.rgb_iro();
    model.records.saveBrush();
}

void brush_size_ok(CommandHost& host, double size) {
    setBrushRadius(host.model().records.brush, size);
    host.model().records.saveBrush();
}

void tool(CommandHost& host, int var) {
    PaintModel& model = host.model();
    setToolIndex(model.records.moji_haikei, var);
    // An index outside the tools skips only this redraw; it is still passed to setToolIndex and
    // the panel, and the settings are saved.
    if (var >= 0 && var < kToolCount) model.engine->brush_byoga();
    model.records.saveSettings();
    if (ToolPanel* panel = host.panel()) panel->showTool(var);
}

void takeKeyboardBack(CommandHost& host) {
    const DialogFlags& open = host.model().dialogs;
    if (open.canvas_win_on == 0 && open.joho_w_on == 0) host.takeFocus();
}

void press_key_e(CommandHost& host) {
    chooseToolByKey(host, kEraser);
    host.model().records.saveSettings();
}

void press_key_b(CommandHost& host) {
    PaintModel& model = host.model();
    const int next = model.engine->nextInBCycle(toolIndex(model.records.moji_haikei));
    // A negative result means no next brush, so the current tool stays.
    if (next >= 0) chooseToolByKey(host, next);
    model.records.saveSettings();  // in every case
}

}  // namespace kb
