#pragma once
// The four menus of the menu bar as data: their entries in order, the separators and the
// three cascades of the View menu. An entry names its command by id; where the command also
// has a key, its row holds the key as the window matches it and the key's name, which is part
// of the label, after a run of spaces that lines the key names up. Keys of commands that are
// in no menu have rows of their own here too, so every shortcut is declared once.
#include <QString>
#include <span>

#include "core/key_matcher.h"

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
};

// A key of a command that is in no menu (or a second key of one that is).
struct KeyOnlySpec {
    const char* id;
    KeyMatcher key;
};

struct MenuSpec {
    const char* buttonName;  // object name of the menu's title (mb_file, ...)
    const char* menuName;    // object name of the drop-down menu (file, ...)
    const char* title;       // the title shown in the bar (UTF-8)
    std::span<const MenuItemSpec> items;
};

// The menus, left to right: "ファイル", "編集", "表示", "ヘルプ".
std::span<const MenuSpec> menuTables();

// An entry's label: the name, or the name, the run of spaces and the key's name.
QString itemLabel(const MenuItemSpec& item);

// The entry of the given command id anywhere in the menus (cascades included), or null.
const MenuItemSpec* findMenuItem(const QString& id);
// The label of that entry; empty when no entry runs the command.
QString entryLabel(const QString& id);
// The keys of commands that no menu entry prints.
std::span<const KeyOnlySpec> keysOutsideMenus();
// The key that runs command `id`: its menu entry's, else its row among the keys outside the
// menus; key 0 when it has none.
KeyMatcher commandKey(const QString& id);

}  // namespace kb
