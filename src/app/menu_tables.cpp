/*
 * Holds the menus and shortcut rows as constexpr arrays and hands them out as spans. A row pairs
 * its texts and key with a pointer to the command function it runs, so adding a command means
 * adding a row. Tables refer to one another by span, so a submenu must be defined before the menu
 * that opens it, and the menus before the bar. A compile-time walk over the finished tables
 * rejects a command row without a function.
 */
#include "app/menu_tables.h"

#include <array>

#include "app/edit_commands.h"
#include "app/file_commands.h"
#include "app/help_commands.h"
#include "app/tool_commands.h"
#include "app/view_commands.h"

namespace kb {

namespace {

using K = MenuItemSpec::Kind;

// The fields are filled by position. The first empty braces are the key and the second the
// submenu, which only a cascade row fills.
constexpr MenuItemSpec command(const char* id, const char* name, CommandFn run) {
    return {K::Command, id, name, 0, nullptr, {}, {}, run};
}
// An entry with a key: the run of spaces, the key's printed name and the key itself.
constexpr MenuItemSpec command(const char* id, const char* name, int spaces, const char* keyName,
                               KeyMatcher key, CommandFn run) {
    return {K::Command, id, name, spaces, keyName, key, {}, run};
}
// No field is set, so the row's kind is the default of MenuItemSpec. Changing that default would
// change every separator.
constexpr MenuItemSpec separator() { return {}; }

// Letters are matched as typed: lower case unless the row says otherwise.
constexpr std::array kFile{
    command("new", "新規作成", 23, "Ctrl + N", ctrlKey(Qt::Key_N, u'n'), shinkisakusei_ok),
    command("open", "開く", 31, "Ctrl + O", ctrlKey(Qt::Key_O, u'o'), hiraku_ok),
    separator(),
    command("save", "上書き保存", 21, "Ctrl + S", ctrlKey(Qt::Key_S, u's'), hozon_ok),
    command("save_as", "名前を付けて保存", 3, "Shift + Alt + S",
            {Qt::Key_S, Qt::ShiftModifier | Qt::AltModifier, QChar(u'S')}, namae_hozon_ok),
    separator(),
    command("quit", "Kirabonta を終了", 10, "Ctrl + Q", ctrlKey(Qt::Key_Q, u'q'), syuryo),
};

// The number after a label is written by hand for its row; nothing here computes it from the text,
// so a changed label or key name needs its number looked at again.
constexpr std::array kEdit{
    command("undo", "元に戻す", 14, "Ctrl + Z", ctrlKey(Qt::Key_Z, u'z'), motonimodosu_ok),
    command("redo", "やり直し", 15, "Ctrl + Y", ctrlKey(Qt::Key_Y, u'y'), yarinaoshi_ok),
    separator(),
    command("fill", "塗りつぶし", 12, "Ctrl + F", ctrlKey(Qt::Key_F, u'f'), nuritsubushi_ok),
    command("clear", "全消し", 20, "Delete", plainKey(Qt::Key_Delete), zenkeshi_ok),
    command("canvas_size", "キャンバスサイズ", canvas_size_ok),
};

// The size is a template argument, so each row has a function of its own to point to and no value
// has to be passed when it runs: moji_30 runs textSizeCommand<30>. Id, label and argument must be
// changed together.
constexpr std::array kTextSize{
    command("moji_10", "10", textSizeCommand<10>), command("moji_20", "20", textSizeCommand<20>),
    command("moji_30", "30", textSizeCommand<30>), command("moji_40", "40", textSizeCommand<40>),
    command("moji_50", "50", textSizeCommand<50>), command("moji_60", "60", textSizeCommand<60>),
    command("moji_70", "70", textSizeCommand<70>), command("moji_80", "80", textSizeCommand<80>),
    command("moji_90", "90", textSizeCommand<90>), command("moji_100", "100", textSizeCommand<100>),
};

// The window colours run from black to white, the checkerboard colours the other way.
constexpr std::array kWindowColour{
    command("window_iro_1", "ブラック", windowColourCommand<1>),
    command("window_iro_2", "グレー", windowColourCommand<2>),
    command("window_iro_3", "ホワイト", windowColourCommand<3>),
};

// An index cannot be carried over from the window table: 1 is ブラック there and ホワイト here, and only 2
// is the same colour in both.
constexpr std::array kCanvasColour{
    command("canvas_iro_1", "ホワイト", canvasColourCommand<1>),
    command("canvas_iro_2", "グレー", canvasColourCommand<2>),
    command("canvas_iro_3", "ブラック", canvasColourCommand<3>),
};

// Cascade rows are written out in full because the builders take no submenu. Their run stays
// unset, which the check below allows for this kind.
constexpr std::array kView{
    MenuItemSpec{K::Cascade, "moji", "文字サイズ", 0, nullptr, {}, kTextSize},
    MenuItemSpec{K::Cascade, "window_iro", "ウィンドウ色", 0, nullptr, {}, kWindowColour},
    MenuItemSpec{K::Cascade, "canvas_iro", "キャンバス色", 0, nullptr, {}, kCanvasColour},
    separator(),
    command("tool_l", "ツールバーを左に表示", tool_l),
    command("tool_r", "ツールバーを右に表示", tool_r),
    command("toolbar", "ツールバーを表示 / 非表示", 3, "Tab", plainKey(Qt::Key_Tab), toolbar_ok),
};

constexpr std::array kHelp{
    command("koshiki", "公式サイト", koshiki),
    command("shien", "作者を支援する", shien),
    command("joho", "Kirabonta について", joho),
};

// Backspace clears as Delete does; e chooses the eraser, b the next brush.
constexpr std::array<KeyOnlySpec, 3> kKeysOutsideMenus{{
    {"clear_backspace", plainKey(Qt::Key_Backspace), zenkeshi_ok},
    {"press_key_e", plainKey(Qt::Key_E, u'e'), press_key_e},
    {"press_key_b", plainKey(Qt::Key_B, u'b'), press_key_b},
}};

// The count is explicit: a fifth menu without a new count does not compile, while a count too high
// would add an empty menu at the end.
constexpr std::array<MenuSpec, 4> kMenus{{
    {"mb_file", "file", "ファイル", kFile},
    {"mb_hensyu", "hensyu", "編集", kEdit},
    {"mb_hyoji", "hyoji", "表示", kView},
    {"mb_help", "help", "ヘルプ", kHelp},
}};

// Every entry and key row names the function it runs.
constexpr bool everyRowRuns(std::span<const MenuItemSpec> items) {
    for (const MenuItemSpec& item : items) {
        if (item.kind == K::Command && !item.run) return false;
        // A cascade passes when its whole submenu does, so the moji row is checked through its ten
        // sizes. Separators pass unchecked.
        if (item.kind == K::Cascade && !everyRowRuns(item.items)) return false;
    }
    return true;
}
constexpr bool everyRowRuns() {
    for (const MenuSpec& menu : kMenus)
        if (!everyRowRuns(menu.items)) return false;
    for (const KeyOnlySpec& row : kKeysOutsideMenus)
        if (!row.run) return false;
    return true;
}
static_assert(everyRowRuns(), "a command row needs the function it runs");

}  // namespace

// The span views an array that lives as long as the program, so callers may keep it without
// copying the rows.
std::span<const MenuSpec> menuTables() { return kMenus; }

std::span<const KeyOnlySpec> keysOutsideMenus() { return kKeysOutsideMenus; }

}  // namespace kb
