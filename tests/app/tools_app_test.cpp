// The rainbow brush, the eyedropper, fill and clear in the application's offscreen window:
// the colour the panel shows, the brush file, and the command table's rows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "app/kirabonta_app.h"
#include "app/tool_commands.h"
#include "app/view_commands.h"
#include "core/record_file.h"
#include "core/records.h"
#include "raster/fill.h"

namespace kb {
namespace {

Record readBrush(const QString& dir) {
    return loadRecordFile(QDir(dir).filePath("brush.txt"), {defaultBrush(false), brushSlotValid});
}

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

struct Started {
    explicit Started(const QString& dir) : app(std::make_unique<KirabontaApp>(dir, 1 << 28)) {
        Record s = defaultSettings();
        s[kWindowGeometry] = std::string("900x700+10+20");
        EXPECT_TRUE(saveRecordFile(QDir(dir).filePath("save.txt"), s));
        testing::internal::CaptureStdout();
        app->startUp();
        testing::internal::GetCapturedStdout();
        settle();
    }
    // The colour as the panel, the app's R, G, B, its colour code and the brush file show it.
    void expectShown(const QString& dir, int r, int g, int b) {
        ToolPanel* p = app->panel();
        if (p) {
            EXPECT_EQ(p->red()->value(), r);
            EXPECT_EQ(p->green()->value(), g);
            EXPECT_EQ(p->blue()->value(), b);
            EXPECT_EQ(p->swatch()->palette().color(QPalette::Window), QColor(r, g, b));
        }
        EXPECT_EQ(swatchColour(app->model()), (Rgba{uint8_t(r), uint8_t(g), uint8_t(b), 255}));
        EXPECT_EQ(color_code(app->model()), QColor(r, g, b).name());
        const Record saved = readBrush(dir);
        EXPECT_EQ(brushChannel(saved, 0), r);
        EXPECT_EQ(brushChannel(saved, 1), g);
        EXPECT_EQ(brushChannel(saved, 2), b);
        EXPECT_EQ(brushChannel(app->model().records.brush, 0), r);
        EXPECT_EQ(brushChannel(app->model().records.brush, 1), g);
        EXPECT_EQ(brushChannel(app->model().records.brush, 2), b);
    }
    std::unique_ptr<KirabontaApp> app;
};

void click(QWidget* w, Qt::MouseButton b, QPoint p) {
    QTest::mousePress(w, b, {}, p);
    QTest::mouseRelease(w, b, {}, p);
}

// The colour set on the panel's sliders, then the rainbow brush chosen by its button.
void chooseRainbowIn(ToolPanel* p, int r, int g, int b) {
    p->red()->slider()->setValue(r);
    p->green()->slider()->setValue(g);
    p->blue()->slider()->setValue(b);
    p->toolButton(kRainbowBrush)->click();
}

// After a rainbow click the panel, the colour state and the brush file show the colour chosen
// before; a right click then picks a colour, which the panel and the file show and the next
// stroke paints.
TEST(ToolsInTheWindow, RainbowClickThenAPickShowTheRightColours) {
    QTemporaryDir dir;
    Started s(dir.path());
    ToolPanel* p = s.app->panel();
    chooseRainbowIn(p, 12, 34, 56);
    CanvasWidget* c = s.app->canvas();
    click(c, Qt::LeftButton, {300, 300});
    EXPECT_EQ(s.app->model().layers.img.pixel(200, 200).a, 255);
    s.expectShown(dir.path(), 12, 34, 56);

    fillRect(s.app->model().layers.img.write({400, 400, 420, 420}), {400, 400, 420, 420},
             {90, 80, 70, 255});
    click(c, Qt::RightButton, {510, 510});
    s.expectShown(dir.path(), 90, 80, 70);
    p->toolButton(kNormalBrush)->click();
    click(c, Qt::LeftButton, {250, 450});
    EXPECT_EQ(s.app->model().layers.img.pixel(150, 350), (Rgba{90, 80, 70, 255}));
}

// The colour and size sliders moved while a rainbow stroke is held: the moved channel joins the
// colour restored at the release, and the panel, the colour state and the brush file agree
// afterwards.
TEST(ToolsInTheWindow, SlidersMovedDuringARainbowStroke) {
    QTemporaryDir dir;
    Started s(dir.path());
    ToolPanel* p = s.app->panel();
    chooseRainbowIn(p, 12, 34, 56);
    CanvasWidget* c = s.app->canvas();
    QTest::mousePress(c, Qt::LeftButton, {}, {300, 300});
    p->green()->slider()->setValue(99);
    p->size()->slider()->setValue(p->size()->slider()->value() + 30);
    QTest::mouseMove(c, {320, 300});
    QTest::mouseRelease(c, Qt::LeftButton, {}, {320, 300});
    s.expectShown(dir.path(), 12, 99, 56);
    EXPECT_EQ(readBrush(dir.path()), s.app->model().records.brush);
}

// The panel rebuilt during a rainbow stroke (Tab twice) shows the colour the release will
// restore, not the drifting one; a slider moved after the release changes only its channel of
// that colour.
TEST(ToolsInTheWindow, PanelRebuiltDuringARainbowStrokeShowsTheRestoredColour) {
    QTemporaryDir dir;
    Started s(dir.path());
    chooseRainbowIn(s.app->panel(), 12, 34, 56);
    QTest::mousePress(s.app->canvas(), Qt::LeftButton, {}, {300, 300});
    QTest::mouseMove(s.app->canvas(), {320, 300});
    toolbar_ok(*s.app);
    toolbar_ok(*s.app);
    settle();
    ASSERT_NE(s.app->panel(), nullptr);
    // The brush drifts meanwhile (a random colour: equal by chance once in 2^24).
    ASSERT_NE(brushColour(s.app->model().records.brush), (Rgba{12, 34, 56, 255}));
    EXPECT_EQ(s.app->panel()->red()->value(), 12);
    EXPECT_EQ(s.app->panel()->green()->value(), 34);
    EXPECT_EQ(s.app->panel()->blue()->value(), 56);
    QTest::mouseRelease(s.app->canvas(), Qt::LeftButton, {}, {330, 300});
    s.expectShown(dir.path(), 12, 34, 56);
    s.app->panel()->red()->slider()->setValue(13);
    s.expectShown(dir.path(), 13, 34, 56);
}

// With the panel hidden a pick still sets everything but the swatch, and the panel shown
// again shows the picked colour.
TEST(ToolsInTheWindow, APickWithThePanelHidden) {
    QTemporaryDir dir;
    Started s(dir.path());
    tool_n(*s.app);
    settle();
    ASSERT_EQ(s.app->panel(), nullptr);
    fillRect(s.app->model().layers.img.write({0, 0, 50, 50}), {0, 0, 50, 50}, {3, 200, 100, 255});
    click(s.app->canvas(), Qt::RightButton, {110, 110});
    s.expectShown(dir.path(), 3, 200, 100);
    tool_l(*s.app);
    settle();
    ASSERT_NE(s.app->panel(), nullptr);
    s.expectShown(dir.path(), 3, 200, 100);
}

// Fill and clear run from their rows of the command table, one undo step each.
TEST(ToolsInTheWindow, FillAndClearFromTheCommandTable) {
    QTemporaryDir dir;
    Started s(dir.path());
    const Command* fill = s.app->commands().find("fill");
    const Command* clear = s.app->commands().find("clear");
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(clear, nullptr);
    setBrushRgb(s.app->model().records.brush, 1, 2, 3);
    fill->action();
    EXPECT_EQ(s.app->model().layers.img.pixel(999, 0), (Rgba{1, 2, 3, 255}));
    clear->action();
    EXPECT_EQ(s.app->model().layers.img.pixel(999, 0), (Rgba{1, 2, 3, 0}));
    EXPECT_EQ(s.app->model().history->size(), 3u);
}

}  // namespace
}  // namespace kb
