/*
 * Tests a key press against a shortcut: key code first, then required modifiers, then the letter
 * with its case.
 */
#include "core/key_matcher.h"

namespace kb {

namespace {
// X11's Caps Lock bit in the native modifier state.
constexpr quint32 kX11LockMask = 0x02;
constexpr Qt::KeyboardModifiers kChecked =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
}  // namespace

QChar typedLetter(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.size() == 1 && text[0].isPrint()) return text[0];
    const int key = event.key();
    if (key < Qt::Key_A || key > Qt::Key_Z) return {};
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool caps = event.nativeModifiers() & kX11LockMask;
    const char lower = char('a' + (key - Qt::Key_A));
    // Shift and Caps Lock cancel out: Key_S gives 'S' with one of them, 's' with both or neither.
    return QChar(shift != caps ? lower - 'a' + 'A' : lower);
}

bool KeyMatcher::matches(const QKeyEvent& event) const {
    if (!any() || event.key() != key) return false;
    // Masking by the required modifiers drops extra held ones, so they cannot block a match.
    if ((event.modifiers() & kChecked & modifiers) != (modifiers & kChecked)) return false;
    return letter.isNull() || typedLetter(event) == letter;
}

}  // namespace kb
