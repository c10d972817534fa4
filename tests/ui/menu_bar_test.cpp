// The menu bar on its own: where labels come from, the look, and commands that run only
// after the menu has closed.
#include "ui/menu_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace kb {
namespace {

// Labels come from the caller where it has one, else from the menu tables; no menu has a
// tear-off line and no entry a check or radio mark.
TEST(MenuBar, LabelsFromTheCallerOrTheTablesAndNoTearOff) {
    QObject context;
    MenuBar bar(
        MenuLook{}, [](const QString& id) { return id == "undo" ? QString("U") : QString(); },
        [](const QString&) {}, &context, nullptr);
    EXPECT_EQ(bar.entry("undo")->text(), "U");
    EXPECT_EQ(bar.entry("redo")->text(), QString::fromUtf8("やり直し               Ctrl + Y"));
    EXPECT_EQ(bar.title("mb_hyoji")->text(), QString::fromUtf8("表示"));
    EXPECT_EQ(bar.menuNamed("window_iro")->title(), QString::fromUtf8("ウィンドウ色"));
    for (QMenu* menu : bar.findChildren<QMenu*>()) {
        EXPECT_FALSE(menu->isTearOffEnabled()) << menu->objectName().toStdString();
        for (QAction* a : menu->actions()) EXPECT_FALSE(a->isCheckable());
    }
}

TEST(MenuBar, TitlesAndMenusTakeTheLook) {
    QObject context;
    MenuLook look{"#ffffff", "#808080", "#1858a1", 50};
    QWidget window;
    MenuBar* bar = new MenuBar(
        look, nullptr, [](const QString&) {}, &context, &window);
    window.resize(600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu* moji = bar->menuNamed("moji");
    ASSERT_NE(moji, nullptr);
    for (QWidget* w : {static_cast<QWidget*>(bar), static_cast<QWidget*>(bar->menuNamed("file")),
                       static_cast<QWidget*>(moji)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->ensurePolished();
        EXPECT_EQ(w->font().pointSize(), 50);
        EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor("#ffffff"));
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor("#808080"));
    }
    // Text of 50 points makes a bar well over 50 pixels high.
    EXPECT_GT(bar->sizeHint().height(), 50);
}

// A chosen entry's command runs from the event loop, after the menu has closed, and still
// runs when the bar was destroyed in between (as a relayout destroys it).
TEST(MenuBar, ChoosingAnEntryRunsItsCommandLaterEvenIfTheBarIsGone) {
    QObject context;
    QStringList ran;
    auto* bar = new MenuBar(
        MenuLook{}, nullptr, [&](const QString& id) { ran << id; }, &context, nullptr);
    bar->entry("moji_50")->trigger();
    bar->entry("joho")->trigger();
    EXPECT_TRUE(ran.isEmpty());
    delete bar;
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"moji_50", "joho"}));
}

}  // namespace
}  // namespace kb
