// The main window's keys: which command each key combination reaches (and which reach none),
// what the keys with a built action do, the e and b keys, held keys, and keys typed in a
// dialog.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <algorithm>
#include <functional>

#include "app/help_commands.h"
#include "app/menu_tables.h"
#include "app/root_window.h"
#include "app/tool_commands.h"
#include "app/view_commands.h"
#include "support/key_text.h"
#include "support/started_app.h"
#include "support/tool_rows.h"
#include "ui/tool_panel.h"

namespace kb {
namespace {

using test::keyPress;
using test::settle;
using test::StartedApp;
using test::typeKey;

constexpr quint32 kCapsLock = 0x02;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier, kShift = Qt::ShiftModifier,
                            kAlt = Qt::AltModifier, kNone = Qt::NoModifier;
// What a letter key types with Ctrl held: its control character.
QString control(char letter) { return QString(QChar(letter - 'a' + 1)); }

// Every key of the table and the near misses that must not fire, as X11 delivers them.
TEST(Keys, EachKeyReachesItsCommandAndNearMissesReachNone) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        quint32 native;
        const char* command;  // null: no command
    };
    const Case cases[] = {
        {"Ctrl+N", Qt::Key_N, kCtrl, control('n'), 0, "new"},
        {"Ctrl+O", Qt::Key_O, kCtrl, control('o'), 0, "open"},
        {"Ctrl+S", Qt::Key_S, kCtrl, control('s'), 0, "save"},
        {"Shift+Alt+S", Qt::Key_S, kShift | kAlt, "S", 0, "save_as"},
        {"Ctrl+Q", Qt::Key_Q, kCtrl, control('q'), 0, "quit"},
        {"Ctrl+Z", Qt::Key_Z, kCtrl, control('z'), 0, "undo"},
        {"Ctrl+Y", Qt::Key_Y, kCtrl, control('y'), 0, "redo"},
        {"Ctrl+F", Qt::Key_F, kCtrl, control('f'), 0, "fill"},
        {"BackSpace", Qt::Key_Backspace, kNone, "\b", 0, "clear_backspace"},
        {"Delete", Qt::Key_Delete, kNone, "\x7f", 0, "clear"},
        {"Tab", Qt::Key_Tab, kNone, "\t", 0, "toolbar"},
        {"e", Qt::Key_E, kNone, "e", 0, "press_key_e"},
        {"b", Qt::Key_B, kNone, "b", 0, "press_key_b"},
        // The letters are lower case: a capital, by Shift or by Caps Lock, fires nothing.
        {"Ctrl+Shift+S", Qt::Key_S, kCtrl | kShift, control('s'), 0, nullptr},
        {"Ctrl+S, Caps Lock", Qt::Key_S, kCtrl, control('s'), kCapsLock, nullptr},
        {"Ctrl+Shift+Z", Qt::Key_Z, kCtrl | kShift, control('z'), 0, nullptr},
        {"Shift+E", Qt::Key_E, kShift, "E", 0, nullptr},
        {"E, Caps Lock", Qt::Key_E, kNone, "E", kCapsLock, nullptr},
        {"Shift+B", Qt::Key_B, kShift, "B", 0, nullptr},
        {"B, Caps Lock", Qt::Key_B, kNone, "B", kCapsLock, nullptr},
        {"Alt+S", Qt::Key_S, kAlt, "s", 0, nullptr},
        {"Shift+S", Qt::Key_S, kShift, "S", 0, nullptr},
        {"N", Qt::Key_N, kNone, "n", 0, nullptr},
        // Other held modifiers do not stop a match.
        {"Ctrl+Alt+Z", Qt::Key_Z, kCtrl | kAlt, control('z'), 0, "undo"},
        {"Ctrl+Shift+Alt+S", Qt::Key_S, kCtrl | kShift | kAlt, control('s'), 0, "save_as"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QKeyEvent event = keyPress(c.key, c.mods, c.text, false, c.native);
        const Command* found = app->commands().match(event);
        if (c.command) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->id, c.command);
        } else {
            EXPECT_EQ(found, nullptr) << found->id.toStdString();
        }
    }
}

// The words of a key's printed name ("Shift + Alt + S"), in a fixed order.
QStringList keyWords(const QString& name, const QString& separator) {
    QStringList words = name.split(separator);
    for (QString& w : words)
        if (w == "Del") w = "Delete";  // Qt's short name
    words.sort();
    return words;
}

// Every menu entry that prints a key, and every key outside the menus: that key, typed in the
// main window, runs the entry's own command, and the printed name names that very key.
TEST(Keys, EveryKeyTheTablesDeclareRunsItsOwnCommand) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    QStringList ran;
    for (Command& c : app->commands().rows()) c.action = [&ran, id = c.id] { ran << id; };
    auto typeAndExpect = [&](const QString& id, const KeyMatcher& k) {
        ran.clear();
        typeKey(app->root(), k.key, k.modifiers, test::keyText(k));
        EXPECT_EQ(ran, QStringList{id});
    };
    std::function<void(std::span<const MenuItemSpec>)> walk =
        [&](std::span<const MenuItemSpec> items) {
            for (const MenuItemSpec& item : items) {
                if (item.kind == MenuItemSpec::Kind::Cascade) walk(item.items);
                if (item.kind != MenuItemSpec::Kind::Command || !item.keyName) continue;
                SCOPED_TRACE(item.id);
                ASSERT_TRUE(item.key.any());
                typeAndExpect(item.id, item.key);
                const QKeySequence sequence(
                    QKeyCombination(item.key.modifiers, Qt::Key(item.key.key)));
                EXPECT_EQ(keyWords(QString::fromUtf8(item.keyName), " + "),
                          keyWords(sequence.toString(QKeySequence::PortableText), "+"));
            }
        };
    for (const MenuSpec& menu : menuTables()) walk(menu.items);
    for (const KeyOnlySpec& row : keysOutsideMenus()) {
        SCOPED_TRACE(row.id);
        typeAndExpect(row.id, row.key);
    }
}

// No key row hides another: the command table answers each row's own key with that very row,
// not with an earlier row whose key also accepts it (its letter as typed, and modifiers held
// beyond its own, which still match). Every row of the menu tables and every key outside them.
TEST(Keys, EachRowsOwnKeyFindsThatRowAndNoEarlierOne) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    QStringList declared;
    std::function<void(std::span<const MenuItemSpec>)> walk =
        [&](std::span<const MenuItemSpec> items) {
            for (const MenuItemSpec& item : items) {
                if (item.kind == MenuItemSpec::Kind::Cascade) walk(item.items);
                if (item.kind == MenuItemSpec::Kind::Command && item.key.any()) declared << item.id;
            }
        };
    for (const MenuSpec& menu : menuTables()) walk(menu.items);
    for (const KeyOnlySpec& row : keysOutsideMenus()) declared << row.id;

    const CommandTable& table = app->commands();
    QStringList checked;
    for (const Command& row : table.rows()) {
        if (!row.key.any()) continue;
        SCOPED_TRACE(row.id.toStdString());
        checked << row.id;
        const QKeyEvent own = keyPress(row.key.key, row.key.modifiers, test::keyText(row.key));
        const Command* found = table.match(own);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found, &row) << "hidden by " << found->id.toStdString();
    }
    EXPECT_EQ(checked, declared);
}

// The keys with an action of their own, through the window's event handling.
TEST(Keys, UndoRedoTabAndQuitActFromTheMainWindow) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    KirabontaApp& a = *app.app;
    a.model().engine->byoga_oshita(a.model().view.cx + 100, a.model().view.cy + 200);
    a.model().engine->byoga_ido(a.model().view.cx + 160, a.model().view.cy + 200, true, false);
    a.model().engine->byoga_hanashita();
    ASSERT_EQ(a.model().layers.img.pixel(130, 200).a, 255);
    typeKey(a.root(), Qt::Key_Z, kCtrl, control('z'));
    EXPECT_EQ(a.model().layers.img.pixel(130, 200).a, 0);
    typeKey(a.root(), Qt::Key_Y, kCtrl, control('y'));
    EXPECT_EQ(a.model().layers.img.pixel(130, 200).a, 255);
    // Ctrl+Shift+Z is no undo.
    typeKey(a.root(), Qt::Key_Z, kCtrl | kShift, control('z'));
    EXPECT_EQ(a.model().layers.img.pixel(130, 200).a, 255);

    typeKey(a.root(), Qt::Key_Tab, kNone, "\t");
    EXPECT_EQ(a.frame_tool(), nullptr);
    EXPECT_EQ(app.settingsFile().integer(kPanelShown), 0);
    // The same from inside a frame: the keys belong to the whole main window.
    typeKey(a.canvas(), Qt::Key_Tab, kNone, "\t");
    EXPECT_NE(a.frame_tool(), nullptr);
    EXPECT_EQ(app.settingsFile().integer(kPanelShown), 1);

    typeKey(a.root(), Qt::Key_Q, kCtrl, control('q'));
    EXPECT_FALSE(a.root()->isVisible());
}

// b from every tool: the brushes in turn, back to the normal brush, never the eraser; the
// settings file and the chosen button follow.
TEST(Keys, BCyclesTheBrushesFromEveryToolAndSkipsTheEraser) {
    static constexpr struct {
        int tool;
        int next;  // after b
    } kCycle[] = {
        {kEraser, kNormalBrush},           {kNormalBrush, kRainbowBrush},
        {kRainbowBrush, kUpsideDownBrush}, {kUpsideDownBrush, kMagicBrush},
        {kMagicBrush, kPoopBrush},         {kPoopBrush, kNormalBrush},
    };
    static_assert(test::oneRowPerTool(kCycle), "each tool needs its row in the b cycle");
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    for (const auto& row : kCycle) {
        SCOPED_TRACE(row.tool);
        tool(*app, row.tool);
        typeKey(app->root(), Qt::Key_B, kNone, "b");
        EXPECT_EQ(toolIndex(app->model().records.moji_haikei), row.next);
        EXPECT_EQ(app.settingsFile().integer(kToolIndex), row.next);
        EXPECT_TRUE(app->panel()->toolButton(row.next)->isChecked());
    }
}

TEST(Keys, ETwiceKeepsTheEraserAndAHeldKeyRepeats) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    for (int i = 0; i < 2; ++i) {
        typeKey(app->root(), Qt::Key_E, kNone, "e");
        EXPECT_EQ(toolIndex(app->model().records.moji_haikei), kEraser);
        EXPECT_EQ(app.settingsFile().integer(kToolIndex), kEraser);
        EXPECT_TRUE(app->panel()->toolButton(kEraser)->isChecked());
    }
    // b held: the press and three repeats choose four brushes in turn.
    for (bool repeat : {false, true, true, true}) {
        QKeyEvent press = keyPress(Qt::Key_B, kNone, "b", repeat);
        QApplication::sendEvent(app->root(), &press);
    }
    settle();
    EXPECT_EQ(toolIndex(app->model().records.moji_haikei),
              kMagicBrush);  // eraser, normal, rainbow, upside-down, magic
    EXPECT_EQ(app.settingsFile().integer(kToolIndex), kMagicBrush);
}

// With the panel hidden the keys still choose tools; shown again, the panel shows the tool.
TEST(Keys, EAndBWithThePanelHiddenThenShown) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    for (auto [key, text, tool] :
         {std::tuple{Qt::Key_E, "e", kEraser}, std::tuple{Qt::Key_B, "b", kNormalBrush},
          std::tuple{Qt::Key_B, "b", kRainbowBrush}}) {
        SCOPED_TRACE(text);
        toolbar_ok(*app);
        settle();
        ASSERT_EQ(app->panel(), nullptr);
        typeKey(app->root(), key, kNone, text);
        EXPECT_EQ(app.settingsFile().integer(kToolIndex), tool);
        toolbar_ok(*app);
        settle();
        ASSERT_NE(app->panel(), nullptr);
        EXPECT_TRUE(app->panel()->toolButton(tool)->isChecked());
    }
}

// Keys typed while the about box has the focus stay in the box.
TEST(Keys, KeysTypedInADialogDoNotReachTheMainWindow) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    joho(*app);
    settle();
    AboutBox* box = app->joho_w();
    ASSERT_NE(box, nullptr);
    const int tool = toolIndex(app->model().records.moji_haikei);
    typeKey(box->okButton(), Qt::Key_E, kNone, "e");
    typeKey(box->okButton(), Qt::Key_Tab, kNone, "\t");
    typeKey(box, Qt::Key_Q, kCtrl, control('q'));
    EXPECT_EQ(toolIndex(app->model().records.moji_haikei), tool);
    EXPECT_NE(app->frame_tool(), nullptr);
    EXPECT_TRUE(app->root()->isVisible());
}

}  // namespace
}  // namespace kb
