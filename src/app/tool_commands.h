#pragma once
// The tool panel's commands and the tool keys: the tool buttons, the colour and size
// sliders, e (the eraser) and b (the next brush), and what the swatch and the buttons show.
#include <QString>
#include <array>

#include "core/records.h"
#include "ui/command_host.h"

namespace kb {

// Tool index `var` becomes the current tool (a tool button, and every relayout).
void tool(CommandHost& host, int var);
// A colour slider moved: channel 0, 1, 2 is R, G, B (rgb_r_ok, rgb_g_ok, rgb_b_ok).
void rgbChanged(CommandHost& host, int channel, int value);
void brush_size_ok(CommandHost& host, double size);
// The main window takes the keyboard focus back (at every pointer motion over it and at a Tab
// release, so that the keys reach it again after a slider or a button had the focus), unless
// a dialog is open. Named focus_off at first, which read as giving the focus away.
void takeKeyboardBack(CommandHost& host);
// e chooses the eraser; b the next brush (never the eraser).
void press_key_e(CommandHost& host);
void press_key_b(CommandHost& host);

// The colour the panel shows (see SavedColour::panelColour) and its code ("#rrggbb").
Rgba swatchColour(const PaintModel& model);
QString color_code(const PaintModel& model);
// The tool buttons' labels, in tool index order.
std::array<QString, kToolCount> toolLabels(const PaintModel& model);

}  // namespace kb
