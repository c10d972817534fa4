#pragma once
// The menu bar: the menus it is given (see menu_shape.h) with their cascades and separators,
// in the UI look. Built anew at every relayout. Choosing an entry runs its command after the menu
// has closed, from the event loop: commands that relayout destroy this very bar.
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <span>

#include "ui/menu_shape.h"

namespace kb {

struct MenuLook {
    QString text = "#ffffff";        // text colour
    QString background = "#000000";  // background
    QString active = "#1858a1";      // background of the title or entry under the pointer
    int fontPoints = 20;
};

class MenuBar : public QMenuBar {
    Q_OBJECT
  public:
    // menus: the menus, left to right.
    // label(id) gives an entry's text (null, or an empty answer: the menu tables' label).
    // run(id) runs the command of an entry; it is called later, through `context`'s event
    // queue, and not at all if `context` is gone by then.
    MenuBar(const MenuLook& look, std::span<const MenuSpec> menus,
            std::function<QString(const QString& id)> label,
            std::function<void(const QString& id)> run, QObject* context, QWidget* parent);

    // A drop-down or cascade menu by object name (file, hensyu, hyoji, help, moji,
    // window_iro, canvas_iro), or null.
    QMenu* menuNamed(const QString& name) const;
    // The entry that runs command `id`, or null.
    QAction* entry(const QString& id) const;
    // The title of a menu by the object name of its button (mb_file, ...), or null.
    QAction* title(const QString& buttonName) const;

  private:
    void fill(QMenu* menu, std::span<const MenuItemSpec> items);

    std::function<QString(const QString&)> label_;
    std::function<void(const QString&)> run_;
    QObject* context_;
    QStyle* arrows_;  // the style of the menus that hold cascades (menu_arrow_style.h)
};

}  // namespace kb
