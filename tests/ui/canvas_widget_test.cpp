// The canvas widget's own input: fingers and pens, beside the mouse, on the model below the
// window. The canvas is shown as a window of its own, so that touch events reach it as the
// window system delivers them.
#include "ui/canvas_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <vector>

#include "support/shown_canvas.h"
#include "tools/magic_brush.h"
#include "tools/poop_brush.h"

namespace kb {
namespace {

using test::kBlack;
using test::kH;
using test::kW;
using test::pen;
using test::pixels;
using test::ShownCanvas;
using test::touchScreen;

// A finger's stroke leaves the picture and the history byte for byte as the mouse's along the
// same path does, for a picture tool and for overlay tools (the upside-down brush's mapping).
TEST(CanvasTouch, OneFingerPaintsAsTheLeftButtonDoes) {
    const std::vector<QPoint> path{{50, 60}, {90, 70}, {140, 120}, {300, 250}, {380, 290}};
    for (int tool : {kNormalBrush, kUpsideDownBrush, kEraser}) {
        SCOPED_TRACE(tool);
        ShownCanvas byMouse(tool), byFinger(tool);
        for (ShownCanvas* c : {&byMouse, &byFinger}) {
            // Something for the eraser to take away.
            setToolIndex(c->m.records.moji_haikei, kNormalBrush);
            c->m.engine->brush_byoga();
            setBrushRadius(c->m.records.brush, 30);
            c->mouseStroke({{60, 60}, {330, 260}});
            setToolIndex(c->m.records.moji_haikei, tool);
            c->m.engine->brush_byoga();
            setBrushRadius(c->m.records.brush, 4);
        }
        byMouse.mouseStroke(path);
        QTest::touchEvent(&byFinger.canvas, touchScreen()).press(0, byFinger.at(50, 60));
        for (size_t i = 1; i < path.size(); ++i)
            QTest::touchEvent(&byFinger.canvas, touchScreen())
                .move(0, byFinger.at(path[i].x(), path[i].y()));
        QTest::touchEvent(&byFinger.canvas, touchScreen()).release(0, byFinger.at(380, 290));
        QCoreApplication::processEvents();
        EXPECT_FALSE(byFinger.m.engine->stroke.press);
        EXPECT_EQ(byFinger.m.history->size(), byMouse.m.history->size());
        EXPECT_TRUE(pixels(byFinger.m.layers.img) == pixels(byMouse.m.layers.img));
        EXPECT_NE(pixels(byMouse.m.layers.img), pixels(ShownCanvas(tool).m.layers.img));
    }
}

// What a layer shows: its pixels, those of alpha 0 as one colour (the magic layer's are
// never seen, and a clear keeps their colour).
std::vector<Rgba> shown(const TiledLayer& layer) {
    std::vector<Rgba> all = pixels(layer);
    for (Rgba& p : all)
        if (p.a == 0) p = {};
    return all;
}

// Everything a stroke in progress may change, as it stands.
struct Seen {
    std::vector<Rgba> picture, magic;
    size_t steps;
    int64_t r, g, b;
    int trailX, trailY, yuki_hana;
    bool trailStarted;
    int unko, unko_x, unko_y;
    PixelRect overlayInk, sprite;
    bool operator==(const Seen&) const = default;
};
Seen seen(ShownCanvas& c) {
    auto& magic = c.m.tool<MagicBrush>(kMagicBrush);
    auto& poop = c.m.tool<PoopBrush>(kPoopBrush);
    PixelRect sprite;
    for (const Placement& p : c.m.view.placements())
        if (p.id == LayerId::Sprite) sprite = p.frozen.px ? p.frozen.rect : PixelRect{};
    const Record& b = c.m.records.brush;
    return {pixels(c.m.layers.img),
            shown(c.m.img_m()),
            c.m.history->size(),
            b.integer(kBrushRed),
            b.integer(kBrushGreen),
            b.integer(kBrushBlue),
            magic.trailX,
            magic.trailY,
            magic.yuki_hana,
            magic.trailStarted,
            poop.unko,
            poop.unko_x,
            poop.unko_y,
            c.m.layers.img3.inkBounds(),
            sprite};
}

// A second finger within 250 ms of the first takes back all the first did, with every tool:
// the picture (the eraser's), the history, the brush colour (the rainbow's drift), the magic
// layer and trail, the falling sprite, the overlay. The picture then follows the midpoint of
// the fingers, as the space-bar pan moves it, and the pan ends when all are lifted.
TEST(CanvasTouch, ASecondFingerSoonTakesBackTheStrokeAndPans) {
    for (int tool = 0; tool < kToolCount; ++tool) {
        SCOPED_TRACE(tool);
        ShownCanvas c(tool);
        // Some paint for the eraser, a fall under way for the poop brush.
        setToolIndex(c.m.records.moji_haikei, kNormalBrush);
        c.m.engine->brush_byoga();
        c.mouseStroke({{60, 100}, {340, 100}});
        setToolIndex(c.m.records.moji_haikei, tool);
        c.m.engine->brush_byoga();
        if (tool == kPoopBrush) c.mouseStroke({{10, 290}, {20, 290}});
        const Seen before = seen(c);
        const int cx = c.m.view.cx, cy = c.m.view.cy;
        // Canvas points (the picture moves under the fingers once they pan).
        auto at = [&](int x, int y) { return QPoint(cx + x, cy + y); };
        using S = QEventPoint::State;
        // The second finger 240 ms after the first, by the events' own times.
        c.touch(QEvent::TouchBegin, 1000, {{0, S::Pressed, at(100, 80)}});
        c.touch(QEvent::TouchUpdate, 1100, {{0, S::Updated, at(150, 110)}});
        c.touch(QEvent::TouchUpdate, 1200, {{0, S::Updated, at(200, 120)}});
        c.touch(QEvent::TouchUpdate, 1240,
                {{0, S::Stationary, at(200, 120)}, {1, S::Pressed, at(300, 120)}});
        EXPECT_TRUE(seen(c) == before);
        // Both fingers 30 right and 20 down: so does their midpoint, and the picture.
        c.touch(QEvent::TouchUpdate, 1300,
                {{0, S::Updated, at(215, 130)}, {1, S::Updated, at(315, 130)}});
        c.touch(QEvent::TouchUpdate, 1400,
                {{0, S::Updated, at(230, 140)}, {1, S::Updated, at(330, 140)}});
        c.touch(QEvent::TouchEnd, 1500,
                {{0, S::Released, at(230, 140)}, {1, S::Released, at(330, 140)}});
        EXPECT_EQ(c.m.view.cx, cx + 30);
        EXPECT_EQ(c.m.view.cy, cy + 20);
        EXPECT_FALSE(c.m.view.pan.press_space);
        EXPECT_FALSE(c.m.engine->stroke.press);
        EXPECT_TRUE(seen(c) == before);
        // The mouse is followed again, from the panned picture.
        c.mouseStroke({{100, 250}, {200, 250}});
        EXPECT_EQ(c.m.history->size(), before.steps + 1);
    }
}

// A second finger is a second finger whatever event brings it: when Qt has lost the touch's
// target (a dialog closed under it) it delivers the second finger as a touch of its own. Soon
// after the first, it takes back the first finger's stroke and pans; late, it is not
// followed; in neither case does it paint its path.
TEST(CanvasTouch, ASecondFingerInATouchOfItsOwnNeverPaints) {
    struct Row {
        quint64 secondAt;  // ms after the first finger
        bool pans;
    };
    for (const Row& row : {Row{240, true}, Row{400, false}}) {
        SCOPED_TRACE(row.secondAt);
        ShownCanvas c;
        const std::vector<Rgba> before = pixels(c.m.layers.img);
        const size_t steps = c.m.history->size();
        const int cx = c.m.view.cx, cy = c.m.view.cy;
        auto at = [&](int x, int y) { return QPoint(cx + x, cy + y); };
        using S = QEventPoint::State;
        c.touch(QEvent::TouchBegin, 1000, {{0, S::Pressed, at(100, 80)}});
        c.touch(QEvent::TouchUpdate, 1100, {{0, S::Updated, at(150, 110)}});
        const quint64 t = 1000 + row.secondAt;
        c.touch(QEvent::TouchBegin, t, {{1, S::Pressed, at(300, 200)}});
        c.touch(QEvent::TouchUpdate, t + 50, {{1, S::Updated, at(315, 210)}});
        c.touch(QEvent::TouchUpdate, t + 100, {{1, S::Updated, at(330, 220)}});
        c.touch(QEvent::TouchEnd, t + 150, {{1, S::Released, at(330, 220)}});
        EXPECT_FALSE(c.m.engine->stroke.press);
        for (int x = 300; x <= 330; x += 5)
            EXPECT_EQ(c.m.pic(x, 200 + (x - 300) * 2 / 3).a, 0) << x;
        if (row.pans) {
            EXPECT_EQ(c.m.view.cx, cx + 30);
            EXPECT_EQ(c.m.view.cy, cy + 20);
            EXPECT_TRUE(pixels(c.m.layers.img) == before);
            EXPECT_EQ(c.m.history->size(), steps);
        } else {
            // The first finger's stroke stands, committed when the touch ended.
            EXPECT_EQ(c.m.view.cx, cx);
            EXPECT_EQ(c.m.pic(100, 80), kBlack);
            EXPECT_EQ(c.m.history->size(), steps + 1);
        }
        EXPECT_FALSE(c.m.view.pan.press_space);
    }
}

// Two fingers that come down in one event pan at once, and paint nothing.
TEST(CanvasTouch, TwoFingersTogetherPan) {
    ShownCanvas c;
    const std::vector<Rgba> before = pixels(c.m.layers.img);
    const int cx = c.m.view.cx, cy = c.m.view.cy;
    auto at = [&](int x, int y) { return QPoint(cx + x, cy + y); };
    QPointingDevice* screen = touchScreen();
    QTest::touchEvent(&c.canvas, screen).press(0, at(100, 100)).press(1, at(200, 100));
    QTest::touchEvent(&c.canvas, screen).move(0, at(80, 90)).move(1, at(180, 90));
    QTest::touchEvent(&c.canvas, screen).release(0, at(80, 90)).release(1, at(180, 90));
    QCoreApplication::processEvents();
    EXPECT_EQ(c.m.view.cx, cx - 20);
    EXPECT_EQ(c.m.view.cy, cy - 10);
    EXPECT_TRUE(c.m.layers.img3.inkBounds().empty());
    EXPECT_TRUE(pixels(c.m.layers.img) == before);
    EXPECT_EQ(c.m.history->size(), 1u);
}

// A second finger later than 250 ms is not followed: the first finger's stroke goes on, and
// its lifting commits it.
TEST(CanvasTouch, ALateSecondFingerIsIgnored) {
    ShownCanvas c;
    const size_t steps = c.m.history->size();
    const int cx = c.m.view.cx;
    using S = QEventPoint::State;
    // The second finger 260 ms after the first, by the events' own times.
    c.touch(QEvent::TouchBegin, 1000, {{0, S::Pressed, c.at(100, 100)}});
    c.touch(QEvent::TouchUpdate, 1100, {{0, S::Updated, c.at(110, 100)}});  // moved: no hold
    c.touch(QEvent::TouchUpdate, 1260,
            {{0, S::Stationary, c.at(110, 100)}, {1, S::Pressed, c.at(300, 200)}});
    c.touch(QEvent::TouchUpdate, 1300,
            {{0, S::Updated, c.at(200, 100)}, {1, S::Updated, c.at(350, 250)}});
    c.touch(QEvent::TouchUpdate, 1400,
            {{0, S::Released, c.at(200, 100)}, {1, S::Stationary, c.at(350, 250)}});
    c.touch(QEvent::TouchEnd, 1500, {{1, S::Released, c.at(350, 250)}});
    EXPECT_EQ(c.m.view.cx, cx);
    EXPECT_EQ(c.m.history->size(), steps + 1);
    for (int x = 100; x <= 200; x += 25) EXPECT_EQ(c.m.pic(x, 100), kBlack) << x;
    EXPECT_EQ(c.m.pic(300, 200).a, 0);
}

// A finger held still for 500 ms takes back its dab and picks the colour under it; moving on,
// it picks as a right-button drag does, painting nothing, until it is lifted. A finger that
// moves more than 6 pixels before then paints on.
TEST(CanvasTouch, AFingerHeldStillPicksAColour) {
    ShownCanvas c;
    c.mouseStroke({{100, 150}, {300, 150}});  // a black line
    setBrushRgb(c.m.records.brush, 200, 30, 60);
    const Seen before = seen(c);
    auto brush = [&] {
        const Record& b = c.m.records.brush;
        return Rgba{uint8_t(b.integer(kBrushRed)), uint8_t(b.integer(kBrushGreen)),
                    uint8_t(b.integer(kBrushBlue)), 255};
    };
    QPointingDevice* screen = touchScreen();
    QTest::touchEvent(&c.canvas, screen).press(0, c.at(200, 150));
    QTest::touchEvent(&c.canvas, screen).move(0, c.at(204, 153));  // within 6 pixels
    EXPECT_FALSE(c.m.layers.img3.inkBounds().empty());             // the dab shows meanwhile
    QTest::qWait(600);
    EXPECT_EQ(brush(), kBlack);
    EXPECT_TRUE(c.m.layers.img3.inkBounds().empty());
    EXPECT_FALSE(c.m.engine->stroke.press);
    EXPECT_TRUE(c.m.engine->stroke.press_r);
    QTest::touchEvent(&c.canvas, screen).move(0, c.at(200, 250));  // onto the blank picture
    EXPECT_EQ(brush(), (Rgba{255, 255, 255, 255}));
    QTest::touchEvent(&c.canvas, screen).release(0, c.at(200, 250));
    QCoreApplication::processEvents();
    EXPECT_FALSE(c.m.engine->stroke.press_r);
    EXPECT_TRUE(pixels(c.m.layers.img) == before.picture);
    EXPECT_EQ(c.m.history->size(), before.steps);

    // Moved away before the 500 ms: a stroke, committed at the lifting.
    setBrushRgb(c.m.records.brush, 200, 30, 60);
    QTest::touchEvent(&c.canvas, screen).press(0, c.at(50, 50));
    QTest::touchEvent(&c.canvas, screen).move(0, c.at(60, 50));
    QTest::qWait(600);
    QTest::touchEvent(&c.canvas, screen).release(0, c.at(60, 50));
    QCoreApplication::processEvents();
    EXPECT_EQ(c.m.pic(55, 50), (Rgba{200, 30, 60, 255}));
    EXPECT_EQ(c.m.history->size(), before.steps + 1);
}

// A touch the system takes back ends the stroke as a release would: committed, one undo step.
TEST(CanvasTouch, ACancelledTouchCommitsTheStroke) {
    ShownCanvas c;
    const size_t steps = c.m.history->size();
    QTest::touchEvent(&c.canvas, touchScreen()).press(0, c.at(100, 100));
    QTest::touchEvent(&c.canvas, touchScreen()).move(0, c.at(200, 100));
    QCoreApplication::processEvents();
    QTouchEvent cancel(QEvent::TouchCancel, touchScreen());
    QApplication::sendEvent(&c.canvas, &cancel);
    EXPECT_FALSE(c.m.engine->stroke.press);
    EXPECT_EQ(c.m.history->size(), steps + 1);
    for (int x = 100; x <= 200; x += 20) EXPECT_EQ(c.m.pic(x, 100), kBlack) << x;
    // The mouse is followed again.
    c.mouseStroke({{100, 200}, {200, 200}});
    EXPECT_EQ(c.m.pic(150, 200), kBlack);
}

// A pen: the tip paints with the chosen tool; the side button held as it touches picks the
// colour under it, painting nothing; the eraser end erases under its path, while the chosen
// tool stays chosen. Pressure is ignored: the brush keeps the slider's size.
TEST(CanvasPen, TipPaintsSideButtonPicksEraserEndErases) {
    using PT = QPointingDevice::PointerType;
    struct Case {
        const char* name;
        PT end;
        Qt::MouseButtons held;
    } cases[] = {{"tip", PT::Pen, Qt::LeftButton},
                 {"side button", PT::Pen, Qt::LeftButton | Qt::MiddleButton},
                 {"eraser end", PT::Eraser, Qt::LeftButton}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ShownCanvas c;
        c.mouseStroke({{100, 150}, {300, 150}});  // a black line across
        setBrushRgb(c.m.records.brush, 200, 30, 60);
        const size_t steps = c.m.history->size();
        // Down across the line and back onto it.
        const QPoint from{200, 100}, to{200, 150};
        c.tablet(QEvent::TabletPress, pen(k.end), from, Qt::LeftButton, k.held);
        c.tablet(QEvent::TabletMove, pen(k.end), {200, 200}, Qt::NoButton, k.held);
        c.tablet(QEvent::TabletMove, pen(k.end), to, Qt::NoButton, k.held);
        c.tablet(QEvent::TabletRelease, pen(k.end), to, Qt::LeftButton,
                 k.held & ~Qt::MouseButtons(Qt::LeftButton));
        EXPECT_EQ(toolIndex(c.m.records.moji_haikei), kNormalBrush);
        EXPECT_FALSE(c.m.engine->stroke.press);
        EXPECT_FALSE(c.m.engine->stroke.press_r);
        const Rgba brush{uint8_t(c.m.records.brush.integer(kBrushRed)),
                         uint8_t(c.m.records.brush.integer(kBrushGreen)),
                         uint8_t(c.m.records.brush.integer(kBrushBlue)), 255};
        if (k.end == PT::Eraser) {
            EXPECT_EQ(c.m.pic(200, 150).a, 0);     // erased where it crossed the line
            EXPECT_EQ(c.m.pic(150, 150), kBlack);  // the rest of the line stays
            EXPECT_EQ(c.m.pic(200, 120).a, 0);     // nothing painted
            EXPECT_EQ(c.m.history->size(), steps + 1);
        } else if (k.held & Qt::MiddleButton) {
            EXPECT_EQ(brush, kBlack);  // the line's, where the pen stopped
            EXPECT_EQ(c.m.pic(200, 120).a, 0);
            EXPECT_EQ(c.m.history->size(), steps);
        } else {
            EXPECT_EQ(c.m.pic(200, 120), (Rgba{200, 30, 60, 255}));
            EXPECT_EQ(c.m.pic(205, 120).a, 0);  // the slider's radius 4, whatever the pressure
            EXPECT_EQ(c.m.history->size(), steps + 1);
        }
    }
}

}  // namespace
}  // namespace kb
