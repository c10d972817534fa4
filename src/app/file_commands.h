#pragma once
// The File menu's commands, and the size dialog that New picture (here) and Canvas size (Edit
// menu) both open.
#include "ui/command_host.h"

namespace kb {

// New picture: the size dialog's OK makes a blank picture (shin_can 0).
void shinkisakusei_ok(CommandHost& host);
// Open, Save, Save As: the picture files of the model.
void hiraku_ok(CommandHost& host);
void hozon_ok(CommandHost& host);
void namae_hozon_ok(CommandHost& host);
// Quit.
void syuryo(CommandHost& host);

// Builds and shows the size dialog unless it is open already; its OK runs the picture's
// canvas_size, its Cancel (or close control, or Escape) canvas_end.
void shinki_canvas_size(CommandHost& host);
// Closes the size dialog.
void canvas_end(CommandHost& host);

}  // namespace kb
