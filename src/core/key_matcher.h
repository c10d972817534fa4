#pragma once
// Keys as the shortcuts match them, for the menus (which print them) and the window (which
// runs their commands).
#include <QChar>
#include <QKeyEvent>

namespace kb {

// The letter a key event types, with its case: the event's text when it is a printable
// character; for a letter key whose text is a control character (Ctrl held), the letter in
// the case Shift and Caps Lock give it. Null for other keys.
QChar typedLetter(const QKeyEvent& event);

// A key as a shortcut matches it: the key, the modifiers that must be held (others may be
// held as well), and for a letter key the letter as typed, so that "e" does not fire while
// Shift or Caps Lock makes it a capital and Ctrl+Shift+S (typing "S") does not fire Ctrl+S.
// Key 0 is no key.
struct KeyMatcher {
    int key = 0;                      // a Qt::Key
    Qt::KeyboardModifiers modifiers;  // Shift, Ctrl, Alt, Meta that must be held
    QChar letter;                     // null: the key types no letter, or any case will do
    bool matches(const QKeyEvent& event) const;
    constexpr bool any() const { return key != 0; }
};

constexpr KeyMatcher plainKey(Qt::Key key, char16_t letter = 0) {
    return {key, Qt::NoModifier, QChar(letter)};
}
constexpr KeyMatcher ctrlKey(Qt::Key key, char16_t letter) {
    return {key, Qt::ControlModifier, QChar(letter)};
}

}  // namespace kb
