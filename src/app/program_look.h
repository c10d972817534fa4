#pragma once
// The program keeps its own look on every desktop. Where Qt finds the desktop's platform theme
// (the GTK theme on GNOME, Xfce, Cinnamon, MATE), it would take that desktop's font, colours
// and widget style; only its native file dialogs are wanted from it.
#include <QApplication>

namespace kb {

// Sets Qt's own look without a desktop theme on `app`: the Fusion style with its standard
// colours and the generic "Sans Serif" 9 pt font, on which the looks' sizes are set. Called
// once at start-up, before any window is made.
void pinProgramLook(QApplication& app);

}  // namespace kb
