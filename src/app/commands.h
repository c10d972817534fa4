#pragma once
// The program's commands in one table, from which the menu bar and the keyboard shortcuts are
// both built. A row has an id, an optional menu label, an optional key and an action; rows
// without a label stay out of the menus, rows without a key have no shortcut, and two rows
// (two keys) may run the same action.
#include <QChar>
#include <QKeyEvent>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kb {

// The letter a key event types, with its case: the event's text when it is a printable
// character; for a letter key whose text is a control character (Ctrl held), the letter in
// the case Shift and Caps Lock give it. Null for other keys.
QChar typedLetter(const QKeyEvent& event);

// A key as a shortcut matches it: the key, the modifiers that must be held (others may be
// held as well), and for a letter key the letter as typed, so that "e" does not fire while
// Shift or Caps Lock makes it a capital and Ctrl+Shift+S (typing "S") does not fire Ctrl+S.
struct KeyMatcher {
    int key = 0;                      // a Qt::Key
    Qt::KeyboardModifiers modifiers;  // Shift, Ctrl, Alt, Meta that must be held
    QChar letter;                     // null: the key types no letter, or any case will do
    bool matches(const QKeyEvent& event) const;
};

struct Command {
    QString id;
    QString label;                  // the menu entry's text; empty: in no menu
    std::optional<KeyMatcher> key;  // none: no shortcut
    std::function<void()> action;
};

class CommandTable {
  public:
    void add(Command row) { rows_.push_back(std::move(row)); }
    const std::vector<Command>& rows() const { return rows_; }
    // The row with this id, or null.
    const Command* find(const QString& id) const;
    // The first row whose key matches the event, or null.
    const Command* match(const QKeyEvent& event) const;

  private:
    std::vector<Command> rows_;
};

// A menu label: the text, `spaces` spaces, then the key's name ("Ctrl + Z").
QString menuLabel(const char* text, int spaces, const char* keyName);

}  // namespace kb
