#pragma once
// The program's four menus and the keys outside them, as data (see ui/menu_shape.h): each
// command's label, key, printed key name and the function it runs share one row. The command
// table, the menu bar and the shortcuts are all built from these rows.
#include <span>

#include "ui/menu_shape.h"

namespace kb {

// The menus, left to right: "ファイル", "編集", "表示", "ヘルプ".
std::span<const MenuSpec> menuTables();
// The keys of commands that no menu entry prints.
std::span<const KeyOnlySpec> keysOutsideMenus();

}  // namespace kb
