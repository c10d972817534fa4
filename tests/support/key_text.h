#pragma once
// The text a keyboard gives with a shortcut's key: its letter, a control character for
// Ctrl with a letter, a tab for Tab, and nothing for the other keys.
#include <QString>

#include "core/key_matcher.h"

namespace kb::test {

inline QString keyText(const KeyMatcher& k) {
    QString text = k.letter.isNull() ? QString() : QString(k.letter);
    if (k.key == Qt::Key_Tab) text = "\t";
    if (k.modifiers & Qt::ControlModifier && !text.isEmpty() && text[0].isLetter())
        text = QString(QChar(text[0].toUpper().unicode() - 'A' + 1));  // Ctrl+letter's text
    return text;
}

}  // namespace kb::test
