// The menu bar on its own: where labels come from, the look, and commands that run only
// after the menu has closed.
#include "ui/menu_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <array>

namespace kb {
namespace {

using K = MenuItemSpec::Kind;

// Two small menus: entries with and without a key, a separator and two cascades.
constexpr std::array kTextSizes{MenuItemSpec{K::Command, "moji_50", "50"}};
constexpr std::array kWindowColours{MenuItemSpec{K::Command, "window_iro_1", "ブラック"}};
constexpr std::array kEditItems{
    MenuItemSpec{K::Command, "undo", "元に戻す", 14, "Ctrl + Z", ctrlKey(Qt::Key_Z, u'z')},
    MenuItemSpec{K::Command, "redo", "やり直し", 15, "Ctrl + Y", ctrlKey(Qt::Key_Y, u'y')},
    MenuItemSpec{},
};
constexpr std::array kViewItems{
    MenuItemSpec{K::Cascade, "moji", "文字サイズ", 0, nullptr, {}, kTextSizes},
    MenuItemSpec{K::Cascade, "window_iro", "ウィンドウ色", 0, nullptr, {}, kWindowColours},
    MenuItemSpec{K::Command, "joho", "Kirabonta について"},
};
constexpr std::array<MenuSpec, 2> kMenus{{
    {"mb_hensyu", "hensyu", "編集", kEditItems},
    {"mb_hyoji", "hyoji", "表示", kViewItems},
}};

// Labels come from the caller where it has one, else from the tables; no menu has a tear-off
// line and no entry a check or radio mark.
TEST(MenuBar, LabelsFromTheCallerOrTheTablesAndNoTearOff) {
    QObject context;
    MenuBar bar(
        MenuLook{}, kMenus,
        [](const QString& id) { return id == "undo" ? QString("U") : QString(); },
        [](const QString&) {}, &context, nullptr);
    EXPECT_EQ(bar.entry("undo")->text(), "U");
    EXPECT_EQ(bar.entry("redo")->text(), QString::fromUtf8("やり直し               Ctrl + Y"));
    EXPECT_EQ(bar.title("mb_hyoji")->text(), QString::fromUtf8("表示"));
    EXPECT_EQ(bar.menuNamed("window_iro")->title(), QString::fromUtf8("ウィンドウ色"));
    EXPECT_EQ(bar.menuNamed("hensyu")->actions().size(), 3);  // two entries and the separator
    EXPECT_TRUE(bar.menuNamed("hensyu")->actions()[2]->isSeparator());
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
        look, kMenus, nullptr, [](const QString&) {}, &context, &window);
    window.resize(600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu* moji = bar->menuNamed("moji");
    ASSERT_NE(moji, nullptr);
    for (QWidget* w : {static_cast<QWidget*>(bar), static_cast<QWidget*>(bar->menuNamed("hensyu")),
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

// The arrow of an entry that opens a cascade grows with the text: at 20 and 50 points it is at
// least a third of a text line high (the style's own arrow stays a few pixels).
TEST(MenuBar, CascadeArrowsGrowWithTheText) {
    for (int points : {20, 50}) {
        SCOPED_TRACE(points);
        QObject context;
        QWidget window;
        MenuBar* bar = new MenuBar(
            MenuLook{"#ffffff", "#000000", "#1858a1", points}, kMenus, nullptr,
            [](const QString&) {}, &context, &window);
        window.resize(600, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QMenu* view = bar->menuNamed("hyoji");
        view->ensurePolished();
        view->adjustSize();
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int line = view->fontMetrics().height();
        for (int i : {0, 1}) {  // the two cascades' entries
            const QRect item = view->actionGeometry(view->actions()[i]);
            // White pixels in the entry's last line-and-a-half: the arrow.
            int top = item.bottom(), bottom = item.top();
            for (int y = item.top(); y <= item.bottom(); ++y)
                for (int x = item.right() - line * 3 / 2; x <= item.right(); ++x)
                    if (qGray(shown.pixel(x, y)) > 200) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            EXPECT_GE(bottom - top + 1, line / 3) << "entry " << i;
        }
    }
}

// A chosen entry's command runs from the event loop, after the menu has closed, and still
// runs when the bar was destroyed in between (as a relayout destroys it).
TEST(MenuBar, ChoosingAnEntryRunsItsCommandLaterEvenIfTheBarIsGone) {
    QObject context;
    QStringList ran;
    auto* bar = new MenuBar(
        MenuLook{}, kMenus, nullptr, [&](const QString& id) { ran << id; }, &context, nullptr);
    bar->entry("moji_50")->trigger();
    bar->entry("joho")->trigger();
    EXPECT_TRUE(ran.isEmpty());
    delete bar;
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"moji_50", "joho"}));
}

}  // namespace
}  // namespace kb
