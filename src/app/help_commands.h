#pragma once
// The Help menu: the two web pages and the about box.
#include "ui/command_host.h"

namespace kb {

void koshiki(CommandHost& host);  // the home page
void shien(CommandHost& host);    // the page for supporting the author
// Opens the about box unless one is open; joho_end closes it (OK, the close control or
// Escape).
void joho(CommandHost& host);
void joho_end(CommandHost& host);

}  // namespace kb
