// The menu bar on its own: every entry's exact label in its place, the separators, the
// cascades, the look, and commands that run only after the menu has closed.
#include "ui/menu_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace kb {
namespace {

// One line per entry, in order: "id|label", "---" for a separator, ">name|label" for a
// cascade followed by its entries indented by two spaces.
const std::vector<std::pair<QString, QStringList>> kExpected = {
    {QString::fromUtf8("ファイル"),
     {QString::fromUtf8("new|新規作成                       Ctrl + N"),
      QString::fromUtf8("open|開く                               Ctrl + O"), "---",
      QString::fromUtf8("save|上書き保存                     Ctrl + S"),
      QString::fromUtf8("save_as|名前を付けて保存   Shift + Alt + S"), "---",
      QString::fromUtf8("quit|Kirabonta を終了          Ctrl + Q")}},
    {QString::fromUtf8("編集"),
     {QString::fromUtf8("undo|元に戻す              Ctrl + Z"),
      QString::fromUtf8("redo|やり直し               Ctrl + Y"), "---",
      QString::fromUtf8("fill|塗りつぶし            Ctrl + F"),
      QString::fromUtf8("clear|全消し                    Delete"),
      QString::fromUtf8("canvas_size|キャンバスサイズ")}},
    {QString::fromUtf8("表示"),
     {QString::fromUtf8(">moji|文字サイズ"),
      "  moji_10|10",
      "  moji_20|20",
      "  moji_30|30",
      "  moji_40|40",
      "  moji_50|50",
      "  moji_60|60",
      "  moji_70|70",
      "  moji_80|80",
      "  moji_90|90",
      "  moji_100|100",
      QString::fromUtf8(">window_iro|ウィンドウ色"),
      QString::fromUtf8("  window_iro_1|ブラック"),
      QString::fromUtf8("  window_iro_2|グレー"),
      QString::fromUtf8("  window_iro_3|ホワイト"),
      QString::fromUtf8(">canvas_iro|キャンバス色"),
      QString::fromUtf8("  canvas_iro_1|ホワイト"),
      QString::fromUtf8("  canvas_iro_2|グレー"),
      QString::fromUtf8("  canvas_iro_3|ブラック"),
      "---",
      QString::fromUtf8("tool_l|ツールバーを左に表示"),
      QString::fromUtf8("tool_r|ツールバーを右に表示"),
      QString::fromUtf8("toolbar|ツールバーを表示 / 非表示   Tab")}},
    {QString::fromUtf8("ヘルプ"),
     {QString::fromUtf8("koshiki|公式サイト"), QString::fromUtf8("shien|作者を支援する"),
      QString::fromUtf8("joho|Kirabonta について")}},
};

void describe(const QMenu* menu, const QString& indent, QStringList& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            out << indent + "---";
        else if (a->menu()) {
            out << indent + ">" + a->menu()->objectName() + "|" + a->text();
            describe(a->menu(), indent + "  ", out);
        } else
            out << indent + a->objectName() + "|" + a->text();
    }
}

TEST(MenuBar, EveryEntryHasItsExactLabelInItsPlace) {
    QObject context;
    MenuBar bar(
        MenuLook{}, [](const QString&) {}, &context, nullptr);
    const QList<QAction*> titles = bar.actions();
    ASSERT_EQ(titles.size(), qsizetype(kExpected.size()));
    const char* buttons[] = {"mb_file", "mb_hensyu", "mb_hyoji", "mb_help"};
    const char* menus[] = {"file", "hensyu", "hyoji", "help"};
    for (size_t i = 0; i < kExpected.size(); ++i) {
        SCOPED_TRACE(kExpected[i].first.toStdString());
        EXPECT_EQ(titles[i]->text(), kExpected[i].first);
        EXPECT_EQ(titles[i]->objectName(), buttons[i]);
        ASSERT_NE(titles[i]->menu(), nullptr);
        EXPECT_EQ(titles[i]->menu()->objectName(), menus[i]);
        QStringList got;
        describe(titles[i]->menu(), "", got);
        EXPECT_EQ(got, kExpected[i].second);
    }
    // No tear-off line anywhere, and no entry carries a check or radio mark.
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
        look, [](const QString&) {}, &context, &window);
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
        MenuLook{}, [&](const QString& id) { ran << id; }, &context, nullptr);
    bar->entry("moji_50")->trigger();
    bar->entry("joho")->trigger();
    EXPECT_TRUE(ran.isEmpty());
    delete bar;
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"moji_50", "joho"}));
}

}  // namespace
}  // namespace kb
