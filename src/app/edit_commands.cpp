/*
 * Passes each edit command on to the model; canvas size sets its mode first, because the dialog it
 * opens also serves New picture, which sets 0.
 */
#include "app/edit_commands.h"

#include "app/file_commands.h"

namespace kb {

void motonimodosu_ok(CommandHost& host) { host.model().history->motonimodosu_ok(); }
void yarinaoshi_ok(CommandHost& host) { host.model().history->yarinaoshi_ok(); }
void nuritsubushi_ok(CommandHost& host) { host.model().fillAndClear->nuritsubushi_ok(); }
void zenkeshi_ok(CommandHost& host) { host.model().fillAndClear->zenkeshi_ok(); }

void canvas_size_ok(CommandHost& host) {
    host.model().canvasSize->shin_can = 1;
    shinki_canvas_size(host);
}

}  // namespace kb
