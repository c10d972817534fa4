/*
 * Holds the menu bar's contents as constant arrays and answers questions about them by command id.
 * The menus point at their entries through spans, and a cascade row points at a further array in
 * the same way. Labels and keys are read from the same row, so the key a menu prints and the key
 * that is matched are edited side by side. Ids found in no menu are looked up in a separate list
 * of keys.
 */
#include "ui/menu_tables.h"

#include <array>

namespace kb {

namespace {

using K = MenuItemSpec::Kind;

// For an entry without a key: the null key name makes the label the bare name, and the empty
// matcher means no shortcut.
constexpr MenuItemSpec command(const char* id, const char* name) {
    return {K::Command, id, name, 0, nullptr, {}, {}};
}
// An entry with a key: the run of spaces, the key's printed name and the key itself.
constexpr MenuItemSpec command(const char* id, const char* name, int spaces, const char* keyName,
                               KeyMatcher key) {
    // The printed name and the matcher are independent values, so changing a shortcut means
    // changing both in the row.
    return {K::Command, id, name, spaces, keyName, key, {}};
}
// Relies on the defaults of MenuItemSpec, whose kind starts out as Separator.
constexpr MenuItemSpec separator() { return {}; }

// Letters are matched as typed: lower case unless the row says otherwise.
constexpr std::array kFile{
    command("new", "新規作成", 23, "Ctrl + N", ctrlKey(Qt::Key_N, u'n')),
    command("open", "開く", 31, "Ctrl + O", ctrlKey(Qt::Key_O, u'o')),
    separator(),
    command("save", "上書き保存", 21, "Ctrl + S", ctrlKey(Qt::Key_S, u's')),
    command("save_as", "名前を付けて保存", 3, "Shift + Alt + S",
            {Qt::Key_S, Qt::ShiftModifier | Qt::AltModifier, QChar(u'S')}),
    separator(),
    command("quit", "Kirabonta を終了", 10, "Ctrl + Q", ctrlKey(Qt::Key_Q, u'q')),
};

// "canvas_size" is the one entry here without a key.
constexpr std::array kEdit{
    command("undo", "元に戻す", 14, "Ctrl + Z", ctrlKey(Qt::Key_Z, u'z')),
    command("redo", "やり直し", 15, "Ctrl + Y", ctrlKey(Qt::Key_Y, u'y')),
    separator(),
    command("fill", "塗りつぶし", 12, "Ctrl + F", ctrlKey(Qt::Key_F, u'f')),
    command("clear", "全消し", 20, "Delete", plainKey(Qt::Key_Delete)),
    command("canvas_size", "キャンバスサイズ"),
};

constexpr std::array kTextSize{
    command("moji_10", "10"),   command("moji_20", "20"), command("moji_30", "30"),
    command("moji_40", "40"),   command("moji_50", "50"), command("moji_60", "60"),
    command("moji_70", "70"),   command("moji_80", "80"), command("moji_90", "90"),
    command("moji_100", "100"),
};

// The window colours run from black to white, the checkerboard colours the other way.
constexpr std::array kWindowColour{
    command("window_iro_1", "ブラック"),
    command("window_iro_2", "グレー"),
    command("window_iro_3", "ホワイト"),
};

// The number in an id is the row's place, not a colour: white is canvas_iro_1 here but
// window_iro_3 above.
constexpr std::array kCanvasColour{
    command("canvas_iro_1", "ホワイト"),
    command("canvas_iro_2", "グレー"),
    command("canvas_iro_3", "ブラック"),
};

// Cascade rows are written out in full because command() leaves the items empty. The arrays they
// refer to must be declared before this one.
constexpr std::array kView{
    MenuItemSpec{K::Cascade, "moji", "文字サイズ", 0, nullptr, {}, kTextSize},
    MenuItemSpec{K::Cascade, "window_iro", "ウィンドウ色", 0, nullptr, {}, kWindowColour},
    MenuItemSpec{K::Cascade, "canvas_iro", "キャンバス色", 0, nullptr, {}, kCanvasColour},
    separator(),
    command("tool_l", "ツールバーを左に表示"),
    command("tool_r", "ツールバーを右に表示"),
    command("toolbar", "ツールバーを表示 / 非表示", 3, "Tab", plainKey(Qt::Key_Tab)),
};

constexpr std::array kHelp{
    command("koshiki", "公式サイト"),
    command("shien", "作者を支援する"),
    command("joho", "Kirabonta について"),
};

// Backspace clears as Delete does; e chooses the eraser, b the next brush.
constexpr std::array<KeyOnlySpec, 3> kKeysOutsideMenus{{
    {"clear_backspace", plainKey(Qt::Key_Backspace)},
    {"press_key_e", plainKey(Qt::Key_E, u'e')},
    {"press_key_b", plainKey(Qt::Key_B, u'b')},
}};

// The spans refer to the arrays above without copying them; those have static storage, so the
// spans stay valid for the whole run.
constexpr std::array<MenuSpec, 4> kMenus{{
    {"mb_file", "file", "ファイル", kFile},
    {"mb_hensyu", "hensyu", "編集", kEdit},
    {"mb_hyoji", "hyoji", "表示", kView},
    {"mb_help", "help", "ヘルプ", kHelp},
}};

// Depth first: a cascade's entries are searched where the cascade stands. The ids of cascades,
// such as "moji", do not match, so a lookup yields rows that run a command.
const MenuItemSpec* findIn(std::span<const MenuItemSpec> items, const QString& id) {
    for (const MenuItemSpec& item : items) {
        if (item.kind == K::Command && id == QLatin1String(item.id)) return &item;
        if (item.kind == K::Cascade)
            if (const MenuItemSpec* found = findIn(item.items, id)) return found;
    }
    return nullptr;
}

}  // namespace

std::span<const MenuSpec> menuTables() { return kMenus; }

// For "new" the label is the 4 characters of its name, 23 spaces and the 8 characters of "Ctrl +
// N", 35 in all.
QString itemLabel(const MenuItemSpec& item) {
    QString label = QString::fromUtf8(item.name);
    if (item.keyName) label += QString(item.spaces, QChar(' ')) + QString::fromUtf8(item.keyName);
    return label;
}

const MenuItemSpec* findMenuItem(const QString& id) {
    for (const MenuSpec& menu : kMenus)
        if (const MenuItemSpec* found = findIn(menu.items, id)) return found;
    return nullptr;
}

}  // namespace kb

namespace kb {

// An unknown id, or that of a cascade, gives an empty string, so a caller can test the answer with
// isEmpty().
QString entryLabel(const QString& id) {
    const MenuItemSpec* item = findMenuItem(id);
    return item ? itemLabel(*item) : QString();
}

std::span<const KeyOnlySpec> keysOutsideMenus() { return kKeysOutsideMenus; }

// The menus come first, and an entry found there settles the answer even without a key:
// "canvas_size" returns an empty matcher and the second list is not consulted. "press_key_e" is in
// no menu and gets its key from that list, while "clear" gives Delete and "clear_backspace" gives
// Backspace.
KeyMatcher commandKey(const QString& id) {
    if (const MenuItemSpec* item = findMenuItem(id)) return item->key;
    for (const KeyOnlySpec& row : kKeysOutsideMenus)
        if (id == QLatin1String(row.id)) return row.key;
    return {};
}

}  // namespace kb
