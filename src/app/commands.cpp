/*
 * Flattens the menu tables and the key-only rows into one list of commands, which is then searched
 * from the front by id or by key event. Table order therefore decides which of two rows sharing a
 * key answers.
 */
#include "app/commands.h"

namespace kb {

namespace {

void addEntries(CommandTable& table, std::span<const MenuItemSpec> items, CommandHost& host) {
    // A cascade gives no row of its own: its entries are added, depth first, at the place where it
    // stands.
    for (const MenuItemSpec& item : items) {
        if (item.kind == MenuItemSpec::Kind::Cascade) addEntries(table, item.items, host);
        if (item.kind != MenuItemSpec::Kind::Command) continue;
        // The function is copied into the action but the host is held by reference, so the host
        // must outlive the table.
        const CommandFn run = item.run;
        table.add({QString::fromLatin1(item.id), itemLabel(item), item.key, [run, &host] {
                       run(host);
                       host.canvasMayChange();
                   }});
    }
}

}  // namespace

void CommandTable::addTables(std::span<const MenuSpec> menus, std::span<const KeyOnlySpec> keys,
                             CommandHost& host) {
    for (const MenuSpec& menu : menus) addEntries(*this, menu.items, host);
    for (const KeyOnlySpec& row : keys) {
        const CommandFn run = row.run;
        add({QString::fromLatin1(row.id), QString(), row.key, [run, &host] {
                 run(host);
                 host.canvasMayChange();
             }});
    }
}

// The pointer goes into the vector, so adding a row can leave it dangling.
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

void CommandTable::run(const QString& id) const {
    if (const Command* c = find(id)) c->action();
}

}  // namespace kb
