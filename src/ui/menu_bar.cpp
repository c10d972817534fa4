/*
 * Turns the menu tables into live QMenus and QActions under one style sheet. The constructor walks
 * the menus and fills each one recursively, giving menus and actions the object names that the
 * lookups at the end search for. A chosen command is posted to the context object's event queue
 * with its own copy of the callback, so it does not depend on the bar still existing when it runs.
 */
#include "ui/menu_bar.h"

#include "ui/menu_arrow_style.h"

namespace kb {

MenuBar::MenuBar(const MenuLook& look, std::span<const MenuSpec> menus,
                 std::function<QString(const QString&)> label,
                 std::function<void(const QString&)> run, QObject* context, QWidget* parent)
    : QMenuBar(parent),
      label_(std::move(label)),
      run_(std::move(run)),
      context_(context),
      arrows_(new MenuArrowStyle) {
    setObjectName("menubar");
    // A native bar is drawn by the platform, which would pass over the style sheet below; this
    // keeps the bar a widget inside the window.
    setNativeMenuBar(false);
    // The titles and every menu below them share the look; the menus inherit the sheet.
    setStyleSheet(QString("QMenuBar, QMenu { color: %1; background: %2; font-size: %4pt; }"
                          "QMenuBar { spacing: 0px; }"
                          "QMenuBar::item { color: %1; background: %2; padding: 1px 5px; }"
                          "QMenuBar::item:selected, QMenuBar::item:pressed { background: %3; }"
                          "QMenu { border: 1px solid %1; }"
                          "QMenu::item { padding: 2px 12px 2px 12px; }"
                          "QMenu::item:selected { background: %3; }"
                          "QMenu::separator { height: 1px; background: %1; margin: 3px 2px; }")
                      .arg(look.text, look.background, look.active)
                      .arg(look.fontPoints));
    // Each menu is a child of the bar and is deleted with it. The title is the action addMenu
    // returns; its name differs from the menu's, so title() and menuNamed() look up different
    // strings.
    for (const MenuSpec& desc : menus) {
        auto* menu = new QMenu(QString::fromUtf8(desc.title), this);
        menu->setObjectName(desc.menuName);
        menu->setTearOffEnabled(false);
        fill(menu, desc.items);
        QAction* title = addMenu(menu);
        title->setObjectName(desc.buttonName);
    }
    // The bar's last child, so that it goes after the menus that draw with it.
    arrows_->setParent(this);
}

// Calls itself for a cascade, so cascades may nest to any depth the tables describe.
void MenuBar::fill(QMenu* menu, std::span<const MenuItemSpec> items) {
    for (const MenuItemSpec& item : items) {
        switch (item.kind) {
            case MenuItemSpec::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuItemSpec::Kind::Cascade: {
                // setStyle takes no ownership, so one style object can serve every menu that holds
                // a cascade. It is set on the outer menu because that one paints the row with the
                // arrow.
                menu->setStyle(arrows_);  // it draws the cascade's arrow
                auto* cascade = new QMenu(itemLabel(item), menu);
                cascade->setObjectName(item.id);
                cascade->setTearOffEnabled(false);
                fill(cascade, item.items);
                menu->addMenu(cascade);
                break;
            }
            case MenuItemSpec::Kind::Command: {
                const QString id = QString::fromLatin1(item.id);
                // The callback may be null or answer with an empty text; either way the label from
                // the table stands in.
                QString text = label_ ? label_(id) : QString();
                if (text.isEmpty()) text = itemLabel(item);
                QAction* action = menu->addAction(text);
                // entry() finds the action by this name, so it must stay equal to the command's
                // id.
                action->setObjectName(id);
                // Queued: the menu has closed and this bar may be destroyed by the command.
                connect(
                    action, &QAction::triggered, context_, [run = run_, id] { run(id); },
                    Qt::QueuedConnection);
                break;
            }
        }
    }
}

// The search covers children at every depth, which is how cascades, being children of their outer
// menu, are found too.
QMenu* MenuBar::menuNamed(const QString& name) const { return findChild<QMenu*>(name); }

// Goes through each menu below the bar, cascades included. An action that opens a menu is passed
// over, since it runs no command.
QAction* MenuBar::entry(const QString& id) const {
    for (QMenu* menu : findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (action->objectName() == id && !action->menu()) return action;
    return nullptr;
}

QAction* MenuBar::title(const QString& buttonName) const {
    for (QAction* action : actions())
        if (action->objectName() == buttonName) return action;
    return nullptr;
}

}  // namespace kb
