#pragma once
// The four menus of the menu bar as data: their entries in order, the separators and the
// three cascades of the View menu. An entry names its command by id; where the command also
// has a key, the key's name is part of the label, after a run of spaces that lines the key
// names up.
#include <QString>
#include <span>

namespace kb {

struct MenuItemSpec {
    enum class Kind { Command, Separator, Cascade };
    Kind kind = Kind::Separator;
    const char* id = "";        // the command's id; for a cascade, its menu's object name
    const char* name = "";      // the action's name (UTF-8)
    int spaces = 0;             // length of the run of spaces before the key's name
    const char* key = nullptr;  // the key's name, or null: the label is the name alone
    std::span<const MenuItemSpec> items{};  // a cascade's entries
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

}  // namespace kb
