// The application shell in an offscreen window: start-up, arrangements, geometry, saving and
// the tool panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/colour_code.h"
#include "app/file_commands.h"
#include "app/help_commands.h"
#include "app/kirabonta_app.h"
#include "app/root_window.h"
#include "app/tool_commands.h"
#include "app/view_commands.h"
#include "core/appearance.h"
#include "core/record_file.h"
#include "core/records.h"
#include "ui/message_note.h"

namespace kb {
namespace {

Record readSettings(const QString& dir) {
    return loadRecordFile(QDir(dir).filePath("save.txt"), {defaultSettings(), settingsSlotValid});
}
Record readBrush(const QString& dir) {
    return loadRecordFile(QDir(dir).filePath("brush.txt"), {defaultBrush(false), brushSlotValid});
}
void writeSettings(const QString& dir, const Record& r) {
    ASSERT_TRUE(saveRecordFile(QDir(dir).filePath("save.txt"), r));
}

// Runs the event loop until the configure handler and paints have settled.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

// A pointer motion over widget w at p with `buttons` held (QTest's mouseMove cannot say
// which buttons are held).
void moveOver(QWidget* w, QPoint p, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton,
                     buttons, {});
    QApplication::sendEvent(w, &move);
}

// The release and press a window system sends for each repeat of a held key, both marked as
// repeats.
void repeatKey(QWidget* w, int key) {
    for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w, &e);
    }
}

struct Started {
    explicit Started(const QString& dir) : app(std::make_unique<KirabontaApp>(dir, 1 << 28)) {
        testing::internal::CaptureStdout();
        app->startUp();
        stdoutText = QString::fromStdString(testing::internal::GetCapturedStdout());
        settle();
    }
    std::unique_ptr<KirabontaApp> app;
    QString stdoutText;
};

Record smallWindowSettings(const QString& geometry = "900x700+10+20") {
    Record s = defaultSettings();
    s[kWindowGeometry] = geometry.toStdString();
    return s;
}

TEST(StartUp, EmptyFolderGivesDefaultsWritesBothFilesAndPrintsBothRecords) {
    QTemporaryDir dir;
    Started s(dir.path());
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("save.txt")));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("brush.txt")));
    EXPECT_TRUE(s.stdoutText.contains("['#ffffff', '#000000', 20,"));
    EXPECT_TRUE(s.stdoutText.contains("[10, 0, 0, 0, 255, 0, <image 64x64>, <image 80x80>]"));
    EXPECT_EQ(s.app->root()->windowTitle(), "Kirabonta");
    EXPECT_EQ(s.app->model().layers.w, 1000);
    EXPECT_EQ(s.app->model().view.cx, 100);
    EXPECT_EQ(s.app->model().history->size(), 1u);
    ASSERT_NE(s.app->canvas(), nullptr);
    EXPECT_TRUE(readBrush(dir.path()).isImage(kCommonSprite));
}

TEST(StartUp, ARememberedSizeThatCannotBeMadeFallsBackAndTheOriginSurvivesRebuilds) {
    QTemporaryDir dir;
    Record s = smallWindowSettings();
    s[10] = int64_t(50000);
    s[11] = int64_t(50000);
    writeSettings(dir.path(), s);
    testing::internal::CaptureStderr();
    Started st(dir.path());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(st.app->model().layers.w, 1000);
    EXPECT_EQ(st.app->model().layers.h, 1000);
    EXPECT_EQ(readSettings(dir.path()).integer(kPictureWidth), 1000);
    st.app->model().view.cx = -40;
    st.app->model().view.cy = 70;
    st.app->saikido();
    EXPECT_EQ(st.app->model().view.cx, -40);
    EXPECT_EQ(st.app->model().view.placements().front().x, -40);
}

// The program's icon is every window's: the main window, the size dialog and the about box
// (the window system takes it from each window).
TEST(StartUp, EveryWindowCarriesTheProgramsIcon) {
    QTemporaryDir dir;
    writeSettings(dir.path(), smallWindowSettings());
    Started s(dir.path());
    KirabontaApp& a = *s.app;
    joho(a);
    shinkisakusei_ok(a);
    settle();
    const QWidget* windows[] = {a.root(), a.joho_w(), a.canvas_win()};
    for (const QWidget* w : windows) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->objectName().toStdString());
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_FALSE(w->windowHandle()->icon().isNull());
    }
}

TEST(Arrangement, LeftRightAndHidden) {
    struct Case {
        int side, shown;
        bool panel;
        bool panelOnRight;
        int canvasWidth;
    } cases[] = {{0, 1, true, false, 2000},
                 {1, 1, true, true, 1765},
                 {0, 0, false, false, 2000},
                 {1, 0, false, false, 2000}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Record s = smallWindowSettings("2000x1200+0+0");
        s[8] = int64_t(c.side);
        s[9] = int64_t(c.shown);
        writeSettings(dir.path(), s);
        Started st(dir.path());
        SCOPED_TRACE(testing::Message() << "side " << c.side << " shown " << c.shown);
        KirabontaApp& a = *st.app;
        EXPECT_EQ(a.frame_tool() != nullptr, c.panel);
        EXPECT_EQ(a.panel() != nullptr, c.panel);
        EXPECT_EQ(a.canvas()->width(), c.canvasWidth);
        EXPECT_EQ(a.canvas()->height(), 2 * 1200);
        if (c.panel) {
            const QRect tool = a.frame_tool()->geometry(), canvas = a.frame_canvas()->geometry();
            if (c.panelOnRight) {
                EXPECT_EQ(tool.right(), a.root()->width() - 1);
                EXPECT_LE(canvas.right(), tool.left());
            } else {
                EXPECT_EQ(tool.left(), 0);
                EXPECT_GE(canvas.left(), tool.right());
            }
        }
        EXPECT_EQ(a.frame_menu()->geometry().top(), 0);
        EXPECT_EQ(a.frame_menu()->width(), a.root()->width());
    }
}

TEST(Arrangement, HeldTabTogglesThePanelAtEveryRepeat) {
    QTemporaryDir dir;
    writeSettings(dir.path(), smallWindowSettings());
    Started s(dir.path());
    ASSERT_NE(s.app->panel(), nullptr);
    // A held key: one press, then presses marked as repeats, then one release.
    auto press = [&](bool repeat) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t", repeat);
        QApplication::sendEvent(s.app->root(), &e);
    };
    press(false);
    EXPECT_EQ(s.app->panel(), nullptr);
    press(true);
    ASSERT_NE(s.app->panel(), nullptr);
    EXPECT_EQ(readSettings(dir.path()).integer(kPanelShown), 1);
    press(true);
    EXPECT_EQ(s.app->panel(), nullptr);
    EXPECT_EQ(readSettings(dir.path()).integer(kPanelShown), 0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, "\t");
    QApplication::sendEvent(s.app->root(), &release);
    EXPECT_EQ(s.app->panel(), nullptr);
}

TEST(Arrangement, ToggleTwiceReturnsAndInvalidSlotsStillBuildAWindow) {
    QTemporaryDir dir;
    writeSettings(dir.path(), smallWindowSettings());
    Started s(dir.path());
    toolbar_ok(*s.app);
    EXPECT_EQ(s.app->panel(), nullptr);
    EXPECT_EQ(readSettings(dir.path()).integer(kPanelShown), 0);
    toolbar_ok(*s.app);
    ASSERT_NE(s.app->panel(), nullptr);
    EXPECT_EQ(readSettings(dir.path()).integer(kPanelShown), 1);
    EXPECT_EQ(readSettings(dir.path()).integer(kPanelSide), 0);

    for (auto [side, shown] : {std::pair{7, 1}, std::pair{0, 2}, std::pair{-1, -1}}) {
        QTemporaryDir other;
        Record bad = smallWindowSettings();
        bad[8] = int64_t(side);
        bad[9] = int64_t(shown);
        writeSettings(other.path(), bad);
        testing::internal::CaptureStderr();
        Started t(other.path());
        testing::internal::GetCapturedStderr();
        EXPECT_NE(t.app->canvas(), nullptr);
        EXPECT_NE(t.app->panel(), nullptr);
    }
}

TEST(Geometry, MovingAndResizingIsRememberedAndAnUntouchedRunKeepsIt) {
    QTemporaryDir dir;
    writeSettings(dir.path(), smallWindowSettings("900x700+10+20"));
    {
        Started s(dir.path());
        EXPECT_EQ(readSettings(dir.path()).string(6), "900x700+10+20");
        s.app->root()->move(30, 40);
        s.app->root()->resize(1000, 800);
        settle();
        EXPECT_EQ(s.app->model().records.moji_haikei.string(6), "1000x800+30+40");
        EXPECT_EQ(readSettings(dir.path()).string(6), "1000x800+30+40");
        EXPECT_EQ(s.app->model().metrics.root_h, 800);
        EXPECT_EQ(s.app->model().metrics.canvas_w, 1000);
        EXPECT_EQ(s.app->model().metrics.root_w, 900);  // measured once at start-up
    }
    {
        Started s(dir.path());
        EXPECT_EQ(s.app->root()->width(), 1000);
        EXPECT_EQ(s.app->root()->pos(), QPoint(30, 40));
    }
    EXPECT_EQ(readSettings(dir.path()).string(6), "1000x800+30+40");
}

TEST(Geometry, AnEnlargedWindowKeepsTheStartWidthCanvasUntilTheConfigureHandlerRuns) {
    QTemporaryDir dir;
    writeSettings(dir.path(), smallWindowSettings("900x700+0+0"));
    Started s(dir.path());
    s.app->root()->resize(1200, 800);
    settle();
    s.app->saikido();
    EXPECT_EQ(s.app->canvas()->width(), 900);  // rebuilt from the start-up width
    EXPECT_EQ(s.app->canvas()->height(), 1600);
    settle();
    EXPECT_EQ(s.app->model().metrics.canvas_w, 1200);  // the configure handler follows the window
    // The overlay follows the view: 1000 fits the 1200-wide view but not 900.
    EXPECT_EQ(s.app->model().layers.img3.width(), 1000);
    EXPECT_EQ(s.app->model().layers.img3.height(), 800 + 600);
}

TEST(Saving, UnwritableSettingsShowTheMessageOnceAndTheWindowStillWorks) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("save.txt");
    testing::internal::CaptureStderr();
    Started s(dir.path());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.app->note()->text(), QString::fromUtf8("設定を保存できません"));
    EXPECT_TRUE(s.app->note()->isVisible());
    s.app->note()->hide();
    toolbar_ok(*s.app);
    toolbar_ok(*s.app);
    settle();
    EXPECT_FALSE(s.app->note()->isVisible());  // once per run
    ASSERT_NE(s.app->canvas(), nullptr);
    ASSERT_NE(s.app->panel(), nullptr);
    // Painting still works.
    QTest::mousePress(s.app->canvas(), Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseRelease(s.app->canvas(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(s.app->model().layers.img.pixel(50, 50).a, 255);
}

// The panel is exactly the slider length plus the extra width wide at every text size, so on
// the right the canvas fits beside it; at a large text size in a short window every row keeps
// its natural height and the panel is cut off at the window's bottom edge.
TEST(Panel, WidthFollowsTheLookAndRowsAreNeverSqueezed) {
    QTemporaryDir dir;
    writeSettings(dir.path(), smallWindowSettings("2000x700+0+0"));
    Started st(dir.path());
    KirabontaApp& a = *st.app;
    for (const TextSizeRow& row : kTextSizes) {
        SCOPED_TRACE(row.points);
        moji(a, row.points);
        tool_r(a);
        settle();
        const QRect tool = a.frame_tool()->geometry(), canvas = a.frame_canvas()->geometry();
        EXPECT_EQ(tool.width(), row.sliderLength + row.panelExtra);
        EXPECT_EQ(tool.right(), a.root()->width() - 1);
        EXPECT_EQ(a.canvas()->width(), 2000 - row.sliderLength - row.panelExtra);
        EXPECT_LE(canvas.right(), tool.left());
        // The rows from top to bottom: the swatch, R, G, B, the size label and slider, the six
        // tool buttons. Each keeps its natural height and starts below the one before.
        ToolPanel* p = a.panel();
        std::vector<QWidget*> rows = {p->swatch(), p->red(), p->green(), p->blue(), p->size()};
        for (int i = 0; i < kToolCount; ++i) rows.push_back(p->toolButton(i));
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_GE(rows[i]->height(), rows[i]->sizeHint().height()) << i;
            if (i > 0) {
                EXPECT_GE(rows[i]->y(), rows[i - 1]->y() + rows[i - 1]->height()) << i;
            }
        }
        EXPECT_GE(p->height(), p->sizeHint().height());
    }
    // At 100 points the panel is taller than the window: it reaches past the bottom edge.
    EXPECT_GT(a.panel()->height(), a.root()->height());
}

TEST(Panel, ColourCodes) {
    struct Case {
        int r, g, b;
        const char* code;
    } cases[] = {{0, 0, 0, "#000000"},
                 {255, 255, 255, "#ffffff"},
                 {10, 11, 12, "#0a0b0c"},
                 {15, 16, 255, "#0f10ff"}};
    for (const Case& c : cases) EXPECT_EQ(colourCode(c.r, c.g, c.b), c.code);
}

TEST(Panel, SlidersSaveTheBrushAndToolButtonsSaveTheTool) {
    QTemporaryDir dir;
    writeSettings(dir.path(), smallWindowSettings());
    {
        Started s(dir.path());
        ToolPanel* p = s.app->panel();
        p->size()->slider()->setValue(123);  // a user's move: the command runs
        EXPECT_DOUBLE_EQ(readBrush(dir.path()).number(kBrushRadius), 12.3);
        EXPECT_TRUE(readBrush(dir.path()).isReal(kBrushRadius));
        p->green()->slider()->setValue(200);
        EXPECT_EQ(readBrush(dir.path()).integer(kBrushGreen), 200);
        EXPECT_EQ(swatchColour(s.app->model()).g, 200);
        EXPECT_EQ(color_code(s.app->model()), "#00c800");
        p->toolButton(4)->click();
        EXPECT_EQ(readSettings(dir.path()).integer(kToolIndex), 4);
        // Clicking the chosen button again still sets the tool up and saves.
        Record s5 = readSettings(dir.path());
        s5[kToolIndex] = int64_t(1);
        writeSettings(dir.path(), s5);
        p->toolButton(4)->click();
        EXPECT_EQ(readSettings(dir.path()).integer(kToolIndex), 4);
        // The chosen button follows the tool index after a relayout.
        s.app->model().records.moji_haikei[kToolIndex] = int64_t(2);
        s.app->saikido();
        EXPECT_TRUE(s.app->panel()->toolButton(2)->isChecked());
        EXPECT_EQ(s.app->panel()->size()->value(), 123);
    }
    Started again(dir.path());
    EXPECT_DOUBLE_EQ(again.app->model().records.brush.number(kBrushRadius), 12.3);
    EXPECT_EQ(again.app->panel()->size()->valueLabel()->text(), "12.3");
    EXPECT_TRUE(again.app->panel()->toolButton(2)->isChecked());
}

TEST(Panel, SettingValuesFromTheProgramRunsNoCommand) {
    QTemporaryDir dir;
    writeSettings(dir.path(), smallWindowSettings());
    Started s(dir.path());
    const QByteArray before = [&] {
        QFile f(QDir(dir.path()).filePath("brush.txt"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    s.app->panel()->setValues(77.7, 1, 2, 3);
    EXPECT_DOUBLE_EQ(s.app->model().records.brush.number(kBrushRadius), 10);
    QFile f(QDir(dir.path()).filePath("brush.txt"));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    const int width = s.app->panel()->width();
    s.app->panel()->setValues(500, 255, 255, 255);
    EXPECT_EQ(s.app->panel()->width(), width);  // sizes do not follow the values
}

// The main window losing the keyboard (the about box, the size dialog, another program takes
// it) ends a pan as a space release would: the release that follows goes elsewhere. A space
// bar still held when the focus comes back starts a new pan at its next repeat.
TEST(Canvas, APanEndsWhenTheMainWindowLosesTheKeyboard) {
    for (const char* other : {"about box", "size dialog"}) {
        SCOPED_TRACE(other);
        QTemporaryDir dir;
        writeSettings(dir.path(), smallWindowSettings());
        Started s(dir.path());
        KirabontaApp& a = *s.app;
        QApplication::setActiveWindow(a.root());
        QTest::keyPress(a.root(), Qt::Key_Space);
        for (QPoint p : {QPoint(500, 500), QPoint(520, 490)}) moveOver(a.canvas(), p);
        ASSERT_EQ(a.model().view.cx, 120);
        QWidget* dialog = nullptr;
        if (std::string(other) == "about box") {
            joho(a);
            dialog = a.joho_w();
        } else {
            shinkisakusei_ok(a);
            dialog = a.canvas_win();
        }
        ASSERT_NE(dialog, nullptr);
        QApplication::setActiveWindow(dialog);
        settle();
        EXPECT_FALSE(a.model().view.pan.press_space);
        EXPECT_EQ(a.model().view.pan.cx_cy, 0);
        EXPECT_EQ(a.model().view.pan.kako_cx, 120);
        EXPECT_EQ(a.model().view.pan.kako_cy, 90);
        // The pointer over the canvas no longer moves the picture.
        moveOver(a.canvas(), {600, 600});
        EXPECT_EQ(a.model().view.cx, 120);
        EXPECT_EQ(a.model().view.cy, 90);
        // Back in the main window with the space bar still held: its repeat starts a new pan.
        QApplication::setActiveWindow(a.root());
        settle();
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
        QApplication::sendEvent(a.root(), &repeat);
        EXPECT_TRUE(a.model().view.pan.press_space);
        moveOver(a.canvas(), {600, 600});
        moveOver(a.canvas(), {610, 620});
        EXPECT_EQ(a.model().view.cx, 130);
        EXPECT_EQ(a.model().view.cy, 110);
    }
}

// A relayout (Tab) in the middle of a stroke: the canvas is rebuilt in place (the same
// widget, so the press it took still holds). The drawing before the relayout goes with the
// old overlay; motion over the new canvas goes on from the stroke's last point, and the
// release commits it as one undo step.
TEST(Canvas, AStrokeGoesOnOverTheCanvasRebuiltByTab) {
    QTemporaryDir dir;
    writeSettings(dir.path(), smallWindowSettings());
    Started s(dir.path());
    KirabontaApp& a = *s.app;
    QTest::mousePress(a.canvas(), Qt::LeftButton, {}, QPoint(200, 300));
    moveOver(a.canvas(), {260, 300}, Qt::LeftButton);
    QPointer<CanvasWidget> before = a.canvas();
    const QPoint placeBefore = a.canvas()->mapTo(a.canvas()->window(), QPoint(0, 0));
    toolbar_ok(a);
    toolbar_ok(a);
    settle();
    ASSERT_EQ(a.canvas(), before.data());
    ASSERT_EQ(a.canvas()->mapTo(a.canvas()->window(), QPoint(0, 0)), placeBefore);
    moveOver(a.canvas(), {260, 400}, Qt::LeftButton);
    QTest::mouseRelease(a.canvas(), Qt::LeftButton, {}, QPoint(260, 400));
    EXPECT_FALSE(a.model().engine->stroke.press);
    EXPECT_EQ(a.model().history->size(), 2u);
    // From the last point (160, 200) down to (160, 300), in picture coordinates.
    for (int y = 200; y <= 300; y += 20) EXPECT_EQ(a.model().layers.img.pixel(160, y).a, 255) << y;
    // What was drawn before the relayout is not kept.
    EXPECT_EQ(a.model().layers.img.pixel(120, 200).a, 0);
}

// A finger's stroke goes on over the canvas rebuilt by Tab as the mouse's does: from the
// stroke's last point, one undo step at the lifting, what was drawn before not kept.
TEST(Canvas, AFingersStrokeGoesOnOverTheCanvasRebuiltByTab) {
    QTemporaryDir dir;
    writeSettings(dir.path(), smallWindowSettings());
    Started s(dir.path());
    KirabontaApp& a = *s.app;
    static QPointingDevice* screen = QTest::createTouchDevice();
    QTest::touchEvent(a.canvas(), screen).press(0, QPoint(200, 300));
    QTest::touchEvent(a.canvas(), screen).move(0, QPoint(260, 300));
    toolbar_ok(a);
    toolbar_ok(a);
    settle();
    QTest::touchEvent(a.canvas(), screen).move(0, QPoint(260, 400));
    QTest::touchEvent(a.canvas(), screen).release(0, QPoint(260, 400));
    settle();
    EXPECT_FALSE(a.model().engine->stroke.press);
    EXPECT_EQ(a.model().history->size(), 2u);
    for (int y = 200; y <= 300; y += 20) EXPECT_EQ(a.model().layers.img.pixel(160, y).a, 255) << y;
    EXPECT_EQ(a.model().layers.img.pixel(120, 200).a, 0);
}

// A button held through the open or the save dialog: the stroke or the eyedropper drag goes
// on after the dialog closes, as it does through the size dialog, and ends at its release,
// which leaves no pointer grab behind. The events come through the window, as the window
// system delivers them (Qt routes them to the widget that took the press).
TEST(Canvas, ADragHeldThroughAFileDialogGoesOn) {
    using Command = void (*)(CommandHost&);
    const std::pair<const char*, Command> dialogs[] = {{"open", hiraku_ok},
                                                       {"save as", namae_hozon_ok}};
    for (auto [name, command] : dialogs)
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(testing::Message()
                         << name << (button == Qt::LeftButton ? " stroke" : " eyedropper"));
            QTemporaryDir dir;
            writeSettings(dir.path(), smallWindowSettings());
            Started s(dir.path());
            KirabontaApp& a = *s.app;
            QWindow* window = a.root()->windowHandle();
            auto at = [&](QPoint canvas) { return a.canvas()->mapTo(a.root(), canvas); };
            const PaintModel& m = a.model();
            const int cx = m.view.cx, cy = m.view.cy;
            // A black line to pick from, along picture row 400.
            QTest::mousePress(window, Qt::LeftButton, {}, at({cx + 100, cy + 400}));
            QTest::mouseMove(window, at({cx + 300, cy + 400}));
            QTest::mouseRelease(window, Qt::LeftButton, {}, at({cx + 300, cy + 400}));
            ASSERT_EQ(m.layers.img.pixel(200, 400).a, 255);
            const size_t steps = m.history->size();
            QTest::mousePress(window, button, {}, at({cx + 200, cy + 200}));
            QTest::mouseMove(window, at({cx + 200, cy + 250}));
            // The dialog is cancelled with the button still held.
            QTimer::singleShot(50, [] {
                if (QWidget* dialog = QApplication::activeModalWidget())
                    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            });
            command(a);
            settle();
            QTest::mouseMove(window, at({cx + 200, cy + 400}));
            QTest::mouseRelease(window, button, {}, at({cx + 200, cy + 400}));
            if (button == Qt::LeftButton) {
                EXPECT_FALSE(m.engine->stroke.press);
                EXPECT_EQ(m.history->size(), steps + 1);
                for (int y = 200; y <= 400; y += 25)
                    EXPECT_EQ(m.layers.img.pixel(200, y).a, 255) << y;
            } else {
                EXPECT_FALSE(m.engine->stroke.press_r);
                // The last colour picked is the black line's, not the blank picture's white.
                EXPECT_EQ(m.records.brush.integer(kBrushRed), 0);
            }
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        }
}

// A relayout in the middle of a stroke renews the overlay: what the stroke showed so far goes,
// the magic glow as the normal brush's paint, and shows again only from the next step on.
// The release commits the stroke as one undo step.
TEST(Canvas, AStrokeShowsNothingAfterARelayoutUntilItsNextStep) {
    for (int brush : {kNormalBrush, kMagicBrush}) {
        SCOPED_TRACE(brush == kMagicBrush ? "magic" : "normal");
        QTemporaryDir dir;
        writeSettings(dir.path(), smallWindowSettings());
        Started s(dir.path());
        KirabontaApp& a = *s.app;
        tool(a, brush);
        // What the stroke shows, without the brush outline that rests under the pointer.
        a.canvas()->setOutlineShown(false);
        QWindow* window = a.root()->windowHandle();
        auto at = [&](QPoint canvas) { return a.canvas()->mapTo(a.root(), canvas); };
        const QRect area(250, 250, 150, 100);
        auto shown = [&] {
            settle();
            return a.canvas()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage blank = shown();
        QTest::mousePress(window, Qt::LeftButton, {}, at({300, 300}));
        QTest::mouseMove(window, at({340, 300}));
        EXPECT_NE(shown(), blank);
        toolbar_ok(a);
        toolbar_ok(a);
        EXPECT_EQ(shown(), blank);
        QTest::mouseMove(window, at({345, 305}));
        EXPECT_NE(shown(), blank);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at({345, 305}));
        EXPECT_EQ(a.model().history->size(), 2u);
    }
}

TEST(Canvas, DragPaintsUnderThePointerAndSpacePans) {
    QTemporaryDir dir;
    writeSettings(dir.path(), smallWindowSettings());
    Started s(dir.path());
    CanvasWidget* c = s.app->canvas();
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(200, 300));
    moveOver(c, {260, 300}, Qt::LeftButton);
    QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(260, 300));
    for (int x = 100; x <= 160; x += 10)
        EXPECT_EQ(s.app->model().layers.img.pixel(x, 200).a, 255) << x;
    EXPECT_EQ(s.app->model().history->size(), 2u);

    QTest::keyPress(s.app->root(), Qt::Key_Space);
    for (QPoint p : {QPoint(500, 500), QPoint(520, 490), QPoint(540, 480)}) moveOver(c, p);
    // A repeated key (release and press at once, marked as repeats) keeps the pan going.
    repeatKey(s.app->root(), Qt::Key_Space);
    moveOver(c, {560, 470});
    EXPECT_EQ(s.app->model().view.cx, 160);
    moveOver(c, {540, 480});
    QTest::keyRelease(s.app->root(), Qt::Key_Space);
    QTest::qWait(100);
    EXPECT_FALSE(s.app->model().view.pan.press_space);
    EXPECT_EQ(s.app->model().view.cx, 140);
    EXPECT_EQ(s.app->model().view.cy, 80);
    EXPECT_EQ(s.app->model().view.pan.kako_cx, 140);
}

}  // namespace
}  // namespace kb
