#pragma once
// The program's commands in one table, from which the menu bar and the keyboard shortcuts are
// both built. A row has an id, an optional menu label, an optional key and an action; rows
// without a label stay out of the menus, rows without a key have no shortcut, and two rows
// (two keys) may run the same action. The window's rows come from the menu tables, where each
// command's label, key, printed key name and function share one row.
#include <QKeyEvent>
#include <QString>
#include <functional>
#include <vector>

#include "core/key_matcher.h"
#include "ui/menu_shape.h"

namespace kb {

struct Command {
    QString id;
    QString label;   // the menu entry's text; empty: in no menu
    KeyMatcher key;  // key 0: no shortcut
    std::function<void()> action;
};

class CommandTable {
  public:
    void add(Command row) { rows_.push_back(std::move(row)); }
    // A row for every command entry of `menus` (cascades included) and every row of
    // `keys`, in that order, each running its function on `host` and then
    // host.canvasMayChange(), so that what it changed on the canvas shows.
    void addTables(std::span<const MenuSpec> menus, std::span<const KeyOnlySpec> keys,
                   CommandHost& host);
    const std::vector<Command>& rows() const { return rows_; }
    // The rows, to stand a recorder in for their actions (tests).
    std::vector<Command>& rows() { return rows_; }
    // The row with this id, or null.
    const Command* find(const QString& id) const;
    // The first row whose key matches the event, or null.
    const Command* match(const QKeyEvent& event) const;
    // Runs the command with this id, if there is one.
    void run(const QString& id) const;

  private:
    std::vector<Command> rows_;
};

}  // namespace kb
