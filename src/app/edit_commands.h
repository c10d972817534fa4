#pragma once
// The Edit menu's commands.
#include "ui/command_host.h"

namespace kb {

void motonimodosu_ok(CommandHost& host);  // undo
void yarinaoshi_ok(CommandHost& host);    // redo
void nuritsubushi_ok(CommandHost& host);  // fill the whole picture
void zenkeshi_ok(CommandHost& host);      // clear it (Delete and Backspace)
// Canvas size: the size dialog's OK moves the picture onto a canvas of the new size
// (shin_can 1).
void canvas_size_ok(CommandHost& host);

}  // namespace kb
