// Shortcut keys of the command table: key, required modifiers and the letter as typed.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "app/commands.h"

namespace kb {
namespace {

// Caps Lock reaches the matcher only through this bit: Qt::KeyboardModifiers has no flag for it,
// so the cases pass it as native modifiers.
constexpr quint32 kCapsLock = 0x02;  // X11's Lock bit in the native modifiers

// The two zeros are the native scan code and virtual key; native fills the third native field, the
// modifiers.
QKeyEvent key(int k, Qt::KeyboardModifiers mods, const QString& text, quint32 native = 0) {
    return QKeyEvent(QEvent::KeyPress, k, mods, 0, 0, native, text);
}

// Required modifiers must be held and others may be, unless they change the letter. With Ctrl held
// the text is "\x13" whatever the case, so Ctrl+S and Ctrl+Shift+S differ only in the Shift flag,
// and Ctrl+S with Caps Lock only in the native bit. Shift and Caps Lock together cancel out: e
// fires again.
TEST(CommandTable, KeysMatchTheirKeyModifiersAndLetterAsTyped) {
    const KeyMatcher ctrlS{Qt::Key_S, Qt::ControlModifier, QChar('s')};
    const KeyMatcher shiftAltS{Qt::Key_S, Qt::ShiftModifier | Qt::AltModifier, QChar('S')};
    const KeyMatcher e{Qt::Key_E, Qt::NoModifier, QChar('e')};
    // A null QChar asks for no letter, so Tab matches whatever text comes with it, even the empty
    // text of Ctrl+Tab.
    const KeyMatcher tab{Qt::Key_Tab, Qt::NoModifier, QChar()};
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                                alt = Qt::AltModifier, none = Qt::NoModifier;
    struct Case {
        const char* what;
        // A reference, so the matchers above must outlive the table of cases.
        const KeyMatcher& matcher;
        QKeyEvent event;
        bool fires;
    } cases[] = {
        {"Ctrl+S", ctrlS, key(Qt::Key_S, ctrl, "\x13"), true},
        {"Ctrl+Shift+S is not Ctrl+S", ctrlS, key(Qt::Key_S, ctrl | shift, "\x13"), false},
        {"Ctrl+S with Caps Lock types S", ctrlS, key(Qt::Key_S, ctrl, "\x13", kCapsLock), false},
        {"s alone", ctrlS, key(Qt::Key_S, none, "s"), false},
        {"Shift+Alt+S", shiftAltS, key(Qt::Key_S, shift | alt, "S"), true},
        {"Ctrl+Shift+S is not Shift+Alt+S", shiftAltS, key(Qt::Key_S, ctrl | shift, "\x13"), false},
        {"Alt+S types s", shiftAltS, key(Qt::Key_S, alt, "s"), false},
        {"e", e, key(Qt::Key_E, none, "e"), true},
        {"Shift+E", e, key(Qt::Key_E, shift, "E"), false},
        {"Caps Lock E", e, key(Qt::Key_E, none, "E", kCapsLock), false},
        {"Shift with Caps Lock types e", e, key(Qt::Key_E, shift, "e", kCapsLock), true},
        {"b is not e", e, key(Qt::Key_B, none, "b"), false},
        {"Tab", tab, key(Qt::Key_Tab, none, "\t"), true},
        {"Ctrl+Tab: other modifiers may be held", tab, key(Qt::Key_Tab, ctrl, ""), true},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and c.what names the
    // failing one.
    for (const Case& c : cases) EXPECT_EQ(c.matcher.matches(c.event), c.fires) << c.what;
}

TEST(CommandTable, TheFirstRowWhoseKeyMatchesRunsAndRowsMayShareAnAction) {
    int cleared = 0, other = 0;
    CommandTable table;
    // The empty key matches no event. This row stands first, so if it did match, other would not
    // stay 0.
    table.add({"label-only", "Label", {}, [&] { ++other; }});
    table.add({"clear-backspace", "", KeyMatcher{Qt::Key_Backspace, {}, {}}, [&] { ++cleared; }});
    table.add(
        {"clear-delete", "Delete it", KeyMatcher{Qt::Key_Delete, {}, {}}, [&] { ++cleared; }});
    // Each key must find its own row; both rows raise the same counter, hence 2 at the end.
    for (int k : {Qt::Key_Backspace, Qt::Key_Delete}) {
        const QKeyEvent e = key(k, Qt::NoModifier, "");
        const Command* c = table.match(e);
        ASSERT_NE(c, nullptr);
        c->action();
    }
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(table.match(key(Qt::Key_L, Qt::NoModifier, "l")), nullptr);
    // A row without a key is still found by its id.
    ASSERT_NE(table.find("label-only"), nullptr);
    EXPECT_FALSE(table.find("label-only")->key.any());
    EXPECT_EQ(table.find("missing"), nullptr);
}

}  // namespace
}  // namespace kb
