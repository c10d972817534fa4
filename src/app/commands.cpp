#include "app/commands.h"

#include "ui/menu_tables.h"

namespace kb {

void CommandTable::add(const QString& id, std::function<void()> action) {
    add({id, entryLabel(id), commandKey(id), std::move(action)});
}

const Command* CommandTable::find(const QString& id) const {
    for (const Command& c : rows_)
        if (c.id == id) return &c;
    return nullptr;
}

const Command* CommandTable::match(const QKeyEvent& event) const {
    for (const Command& c : rows_)
        if (c.key.matches(event)) return &c;
    return nullptr;
}

}  // namespace kb
