/*
 * Builds an entry's label from its row and finds a row by command id, searching depth first
 * through whatever menus the caller passes.
 */
#include "ui/menu_shape.h"

namespace kb {

namespace {

// A cascade's own id does not match; its entries are searched instead, before the rows that follow
// it.
const MenuItemSpec* findIn(std::span<const MenuItemSpec> items, const QString& id) {
    for (const MenuItemSpec& item : items) {
        if (item.kind == MenuItemSpec::Kind::Command && id == QLatin1String(item.id)) return &item;
        if (item.kind == MenuItemSpec::Kind::Cascade)
            if (const MenuItemSpec* found = findIn(item.items, id)) return found;
    }
    return nullptr;
}

}  // namespace

QString itemLabel(const MenuItemSpec& item) {
    QString label = QString::fromUtf8(item.name);
    // The run of spaces belongs to the key's name: without a key name, the spaces value has no
    // effect.
    if (item.keyName) label += QString(item.spaces, QChar(' ')) + QString::fromUtf8(item.keyName);
    return label;
}

const MenuItemSpec* findMenuItem(std::span<const MenuSpec> menus, const QString& id) {
    for (const MenuSpec& menu : menus)
        if (const MenuItemSpec* found = findIn(menu.items, id)) return found;
    return nullptr;
}

}  // namespace kb
