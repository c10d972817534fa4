// The menu bar in the running window: every entry's label in its place and what choosing it
// does; entries chosen with the keyboard; the Help menu and the about box.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QUrl>

#include "app/help_commands.h"
#include "app/root_window.h"
#include "app/view_commands.h"
#include "core/help_links.h"
#include "support/started_app.h"
#include "ui/tool_panel.h"

namespace kb {
namespace {

using test::settle;
using test::StartedApp;

// One line per entry, in order: "id|label", "---" for a separator, ">name|label" for a
// cascade followed by its entries indented by two spaces.
const std::vector<std::pair<QString, QStringList>> kExpectedMenus = {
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

// Flattens a menu depth first into the line format of kExpectedMenus, so that one list comparison
// covers labels, order and nesting. Each cascade adds two spaces to the indent it was given: moji
// at indent "" gives ">moji|...", then its entries as "  moji_10|10".
void describe(const QMenu* menu, const QString& indent, QStringList& out) {
    for (QAction* a : menu->actions()) {
        // Separators are taken first; otherwise they would fall through to the last branch and be
        // written as an id and a label.
        if (a->isSeparator())
            out << indent + "---";
        else if (a->menu()) {
            // A cascade's name is read from its QMenu, a plain entry's from the QAction itself.
            out << indent + ">" + a->menu()->objectName() + "|" + a->text();
            describe(a->menu(), indent + "  ", out);
        } else
            out << indent + a->objectName() + "|" + a->text();
    }
}

// Compares each title and its flattened menu with the expected lists, then looks up the id of
// every plain entry among the commands, so an entry with the right label but no command behind it
// fails too.
TEST(Menus, EveryEntryHasItsExactLabelInItsPlaceAndEveryCommandExists) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    MenuBar* bar = app->menuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), app->frame_menu());
    const QList<QAction*> titles = bar->actions();
    // An ASSERT, because the loop below indexes titles by the positions of kExpectedMenus.
    ASSERT_EQ(titles.size(), qsizetype(kExpectedMenus.size()));
    for (size_t i = 0; i < kExpectedMenus.size(); ++i) {
        SCOPED_TRACE(kExpectedMenus[i].first.toStdString());
        EXPECT_EQ(titles[i]->text(), kExpectedMenus[i].first);
        QStringList got;
        describe(titles[i]->menu(), "", got);
        EXPECT_EQ(got, kExpectedMenus[i].second);
        // Separators and cascade heads are skipped: they only structure the menu and have no
        // command to look up.
        for (const QString& line : got)
            if (!line.contains("---") && !line.trimmed().startsWith('>')) {
                // The id is what stands before the bar once the indent is gone: "  moji_10|10"
                // gives "moji_10".
                const QString id = line.trimmed().section('|', 0, 0);
                EXPECT_NE(app->commands().find(id), nullptr) << id.toStdString();
            }
    }
    // The titles stand left to right in that order at the top left of the window.
    const QPoint corner = bar->mapTo(app->root(), QPoint(0, 0));
    EXPECT_LE(corner.x(), 2);
    EXPECT_LE(corner.y(), 2);
    for (int i = 1; i < titles.size(); ++i)
        EXPECT_LT(bar->actionGeometry(titles[i - 1]).left(), bar->actionGeometry(titles[i]).left());
}

// Catches the browser requests QDesktopServices would make.
class Browser : public QObject {
    Q_OBJECT
  public:
    // Shared by all cases of a test, so it has to be emptied before each one for an exact
    // comparison.
    QStringList opened;
  public slots:
    // QDesktopServices calls this by its name, given as the string "open", so it must remain a
    // slot that takes one QUrl. That is also why the class needs Q_OBJECT and the moc include at
    // the end.
    void open(const QUrl& url) { opened << url.toString(); }
};

// A stroke across picture row 200 from x 100 to 160, pushed onto the undo list.
void stroke(KirabontaApp& a) {
    // The engine takes canvas coordinates, so the picture's corner, view.cx and view.cy, is added
    // to each point. Press, drag and release follow in the order of a real mouse stroke. The
    // checks read pixel (130, 200), midway between the two ends.
    a.model().engine->byoga_oshita(a.model().view.cx + 100, a.model().view.cy + 200);
    a.model().engine->byoga_ido(a.model().view.cx + 160, a.model().view.cy + 200, true, false);
    a.model().engine->byoga_hanashita();
}

// Choosing each entry runs its command after the menu has closed; what each does shows in
// the records, the picture, the window or the browser.
TEST(Menus, ChoosingEachEntryRunsItsCommand) {
    // Declared outside the loop because the URL handlers keep pointing at it through every case.
    Browser browser;
    QDesktopServices::setUrlHandler("https", &browser, "open");
    QDesktopServices::setUrlHandler("http", &browser, "open");
    // before brings a fresh app into a state in which the entry has something to change; check
    // reads the result once the command has run.
    struct Case {
        const char* id;
        std::function<void(KirabontaApp&)> before;
        std::function<void(KirabontaApp&)> check;
    };
    const auto nothing = [](KirabontaApp&) {};
    const std::vector<Case> cases = {
        {"quit", nothing, [](KirabontaApp& a) { EXPECT_FALSE(a.root()->isVisible()); }},
        {"undo", [](KirabontaApp& a) { stroke(a); },
         [](KirabontaApp& a) { EXPECT_EQ(a.model().layers.img.pixel(130, 200).a, 0); }},
        {"redo",
         [](KirabontaApp& a) {
             // Redo needs an undone step: the stroke is drawn and taken back directly through the
             // history, so only the menu entry can bring the pixel back to 255.
             stroke(a);
             a.model().history->motonimodosu_ok();
         },
         [](KirabontaApp& a) { EXPECT_EQ(a.model().layers.img.pixel(130, 200).a, 255); }},
        {"moji_10", nothing,
         [](KirabontaApp& a) {
             // Both the stored setting and the font of the bar are read, so a size that is saved
             // but not shown, or shown but not saved, fails.
             EXPECT_EQ(fontPoints(a.model().records.moji_haikei), 10);
             EXPECT_EQ(a.menuBar()->font().pointSize(), 10);
         }},
        {"moji_70", nothing,
         [](KirabontaApp& a) {
             EXPECT_EQ(fontPoints(a.model().records.moji_haikei), 70);
             EXPECT_EQ(a.menuBar()->font().pointSize(), 70);
         }},
        {"window_iro_2", nothing,
         [](KirabontaApp& a) {
             EXPECT_EQ(settingString(a.model().records.moji_haikei, kBackground), "#3E3E3E");
             EXPECT_EQ(a.menuBar()->palette().color(QPalette::Window), QColor("#3E3E3E"));
         }},
        {"canvas_iro_3", nothing,
         [](KirabontaApp& a) {
             EXPECT_EQ(a.model().layers.checkerA, (Rgba{55, 55, 55, 255}));
             EXPECT_EQ(a.model().layers.checkerB, (Rgba{0, 0, 0, 255}));
         }},
        {"tool_r", nothing,
         [](KirabontaApp& a) {
             // Side 1 is the right, 0 the left. QRect::right() is the last column inside the
             // rectangle, so a panel flush with the edge ends at width - 1.
             EXPECT_EQ(panelSide(a.model().records.moji_haikei), 1);
             EXPECT_EQ(a.frame_tool()->geometry().right(), a.root()->width() - 1);
         }},
        {"tool_l", [](KirabontaApp& a) { tool_r(a); },
         [](KirabontaApp& a) {
             // The panel was moved to the right beforehand, so its left edge at 0 comes from this
             // entry and not from the starting layout.
             EXPECT_EQ(panelSide(a.model().records.moji_haikei), 0);
             EXPECT_EQ(a.frame_tool()->geometry().left(), 0);
         }},
        {"toolbar", nothing,
         [](KirabontaApp& a) {
             // Hiding the panel removes its frame altogether: frame_tool() returns null, so
             // callers have to test for it.
             EXPECT_EQ(panelShown(a.model().records.moji_haikei), 0);
             EXPECT_EQ(a.frame_tool(), nullptr);
         }},
        {"koshiki", nothing,
         [&](KirabontaApp&) { EXPECT_EQ(browser.opened, QStringList{kHomePageUrl}); }},
        {"shien", nothing,
         [&](KirabontaApp&) { EXPECT_EQ(browser.opened, QStringList{kSupportPageUrl}); }},
        {"joho", nothing,
         [](KirabontaApp& a) {
             // Inside a lambda ASSERT returns from the lambda only; here it keeps the next line
             // from using a null box.
             ASSERT_NE(a.joho_w(), nullptr);
             EXPECT_TRUE(a.joho_w()->isVisible());
             EXPECT_EQ(a.model().dialogs.joho_w_on, 1);
         }},
    };
    // Every case gets its own directory and app, so no setting, stroke or closed window carries
    // over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QTemporaryDir dir;
        const Record s = test::smallWindow();
        StartedApp app(dir.path(), &s);
        browser.opened.clear();
        c.before(*app.app);
        QAction* entry = app->menuBar()->entry(c.id);
        ASSERT_NE(entry, nullptr);
        // Triggering the action takes the same route as a user's choice. The command runs later,
        // after the menu has closed, so the results may be read only after settle().
        entry->trigger();
        settle();
        c.check(*app.app);
    }
    // URL handlers are global to the process; removing them gives both schemes back to the default
    // before browser goes out of scope.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
}

// The relayout entries destroy the bar they were chosen from: chosen with the keyboard in
// the open menus, the command still runs once the menus have closed.
TEST(Menus, ATextSizeChosenWithTheKeyboardRebuildsTheBarThatChoseIt) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    // A QPointer turns null when its object is destroyed, which is how the test sees below that
    // the old bar has really gone.
    QPointer<MenuBar> oldBar = app->menuBar();
    QMenu* view = oldBar->menuNamed("hyoji");
    oldBar->setActiveAction(oldBar->title("mb_hyoji"));
    settle();
    // Key clicks are sent straight to the menu, so it has to be open before the first one.
    ASSERT_TRUE(view->isVisible());
    QTest::keyClick(view, Qt::Key_Down);   // 文字サイズ
    QTest::keyClick(view, Qt::Key_Right);  // into the cascade, at "10"
    QMenu* sizes = oldBar->menuNamed("moji");
    ASSERT_TRUE(sizes->isVisible());
    // The cascade opens at "10", and four steps down pass 20, 30 and 40 to reach 50.
    for (int i = 0; i < 4; ++i) QTest::keyClick(sizes, Qt::Key_Down);
    QTest::keyClick(sizes, Qt::Key_Return);
    settle();
    // The old bar is gone by now, so view and sizes, which were taken from it, must not be used
    // from here on.
    EXPECT_TRUE(oldBar.isNull());
    EXPECT_EQ(fontPoints(app->model().records.moji_haikei), 50);
    EXPECT_EQ(app.settingsFile().integer(kFontPoints), 50);
    ASSERT_NE(app->menuBar(), nullptr);
    // The bar, a menu directly under it and a nested cascade: the new size has to reach all three
    // levels.
    for (QWidget* w : {static_cast<QWidget*>(app->menuBar()),
                       static_cast<QWidget*>(app->menuBar()->menuNamed("file")),
                       static_cast<QWidget*>(app->menuBar()->menuNamed("canvas_iro"))}) {
        // Qt settles a widget's final font when it is polished, normally at its first showing.
        // These menus have not been opened yet, so they are polished by hand before the font is
        // read.
        w->ensurePolished();
        EXPECT_EQ(w->font().pointSize(), 50) << w->objectName().toStdString();
    }
    // Escape closes the menus without running anything.
    const int relayouts = app->relayoutCount();
    // The file menu also holds quit, so after Escape both an unchanged relayout count and a
    // visible window are checked.
    app->menuBar()->setActiveAction(app->menuBar()->title("mb_file"));
    settle();
    QTest::keyClick(app->menuBar()->menuNamed("file"), Qt::Key_Escape);
    settle();
    EXPECT_EQ(app->relayoutCount(), relayouts);
    EXPECT_TRUE(app->root()->isVisible());
}

// The box takes its size, font and colours when it is created. The starting look gives 500 by 300
// with 20 point text; after text size 10 and window scheme 3, the open box keeps that and only the
// next one is 300 by 200 with 10 point text on #808080.
TEST(AboutBox, OneAtATimeAndEachNewOneTakesTheCurrentLook) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    joho(*app);
    AboutBox* first = app->joho_w();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(500, 300));
    joho(*app);
    settle();
    EXPECT_EQ(app->joho_w(), first);
    // An unchanged joho_w() alone would not reveal a second box left on the screen, so the visible
    // top-level ones are counted.
    int boxes = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<AboutBox*>(w) && w->isVisible()) ++boxes;
    EXPECT_EQ(boxes, 1);

    // A text size and a window colour chosen while it is open do not change it.
    moji(*app, 10);
    window_iro(*app, 3);
    settle();
    EXPECT_EQ(first->size(), QSize(500, 300));
    EXPECT_EQ(first->label()->font().pointSize(), 20);

    // OK clears both the flag and the pointer, which lets the next joho() build a new box. From
    // here on first must not be used.
    QTest::mouseClick(first->okButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(app->model().dialogs.joho_w_on, 0);
    EXPECT_EQ(app->joho_w(), nullptr);

    joho(*app);
    settle();
    AboutBox* second = app->joho_w();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->size(), QSize(300, 200));
    EXPECT_EQ(second->label()->font().pointSize(), 10);
    EXPECT_EQ(second->label()->palette().color(QPalette::Window), QColor("#808080"));
    EXPECT_EQ(second->label()->palette().color(QPalette::WindowText), QColor("#ffffff"));
}

// Closing the box with its window's close control or with Escape counts as OK: the flag the
// focus rule reads is cleared.
TEST(AboutBox, CloseControlAndEscapeActAsOk) {
    // One app serves both ways of closing, so the second pass also shows that the box can be
    // opened again after the first.
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    const std::vector<std::pair<const char*, std::function<void(AboutBox*)>>> ways = {
        {"close control", [](AboutBox* b) { b->close(); }},
        {"Escape", [](AboutBox* b) { QTest::keyClick(b, Qt::Key_Escape); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        joho(*app);
        settle();
        ASSERT_NE(app->joho_w(), nullptr);
        // The flag is seen at 1 first, so that the 0 below is known to come from the closing.
        EXPECT_EQ(app->model().dialogs.joho_w_on, 1);
        close(app->joho_w());
        settle();
        EXPECT_EQ(app->model().dialogs.joho_w_on, 0);
        EXPECT_EQ(app->joho_w(), nullptr);
    }
}

}  // namespace
}  // namespace kb

#include "menus_test.moc"
