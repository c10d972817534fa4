#pragma once
// The shape of the menus as data: a menu's entries in order, the separators and the cascades.
// An entry names its command by id and holds the function it runs; where the command also
// has a key, the row holds the key as the window matches it and the key's name, which is part
// of the label, after a run of spaces that lines the key names up. Keys of commands that are
// in no menu have rows of their own, so every shortcut is declared once. The tables
// themselves live with the commands (app/menu_tables.cpp).
#include <QString>
#include <span>

#include "core/key_matcher.h"
#include "ui/command_host.h"

namespace kb {

struct MenuItemSpec {
    enum class Kind { Command, Separator, Cascade };
    Kind kind = Kind::Separator;
    const char* id = "";            // the command's id; for a cascade, its menu's object name
    const char* name = "";          // the action's name (UTF-8)
    int spaces = 0;                 // length of the run of spaces before the key's name
    const char* keyName = nullptr;  // the key's name, or null: the label is the name alone
    KeyMatcher key{};               // the key that runs the command (key 0: none)
    std::span<const MenuItemSpec> items{};  // a cascade's entries
    CommandFn run = nullptr;                // what the entry runs
};

// A key of a command that is in no menu (or a second key of one that is).
struct KeyOnlySpec {
    const char* id;
    KeyMatcher key;
    CommandFn run;
};

struct MenuSpec {
    const char* buttonName;  // object name of the menu's title (mb_file, ...)
    const char* menuName;    // object name of the drop-down menu (file, ...)
    const char* title;       // the title shown in the bar (UTF-8)
    std::span<const MenuItemSpec> items;
};

// An entry's label: the name, or the name, the run of spaces and the key's name.
QString itemLabel(const MenuItemSpec& item);

// The entry of the given command id anywhere in the menus (cascades included), or null.
const MenuItemSpec* findMenuItem(std::span<const MenuSpec> menus, const QString& id);

}  // namespace kb
