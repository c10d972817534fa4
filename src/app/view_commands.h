#pragma once
// The View menu's commands: the looks (text size, window colour, checkerboard colour), each
// writing its row into the settings and ending with the relayout, and the tool panel's
// arrangements.
#include "ui/command_host.h"

namespace kb {

// points: 10, 20, .. 100 (moji_10 .. moji_100); scheme: 1 to 3, in menu order
// (window_iro_1..3, canvas_iro_1..3). Any other value does nothing.
void moji(CommandHost& host, int points);
void window_iro(CommandHost& host, int scheme);
void canvas_iro(CommandHost& host, int scheme);

// The panel on the left, on the right, hidden; the toggle (Tab) hides a shown panel and
// shows a hidden one on the side it had.
void tool_l(CommandHost& host);
void tool_r(CommandHost& host);
void tool_n(CommandHost& host);
void toolbar_ok(CommandHost& host);

// The menu entries of the looks, one per value.
template <int Points>
void textSizeCommand(CommandHost& host) {
    moji(host, Points);
}
template <int Scheme>
void windowColourCommand(CommandHost& host) {
    window_iro(host, Scheme);
}
template <int Scheme>
void canvasColourCommand(CommandHost& host) {
    canvas_iro(host, Scheme);
}

}  // namespace kb
