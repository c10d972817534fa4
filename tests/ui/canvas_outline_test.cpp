// The brush outline on the canvas widget: what the window shows under the mouse, a hovering
// pen and during a stroke, for every tool and size; where it goes, and when it hides. The
// picture, the overlay and the history never hold it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "raster/brush_outline.h"
#include "support/outline_drawn.h"
#include "support/shown_canvas.h"
#include "support/square_stamp.h"

namespace kb {
namespace {

using test::Model;
using test::pen;
using test::pixels;
using test::ShownCanvas;

// What the window should show: `base` with the outline of a dab of radius r about canvas
// pixel (x, y) drawn over it (the canvas is its own window at 100 %, so canvas pixels are the
// window's device pixels).
QImage withOutline(QImage base, int x, int y, double r, OutlineForm form = OutlineForm::Ring) {
    return test::withShape(std::move(base), {double(x), double(y), r, 4, 1, form});
}

// Everything below the window the outline must never reach.
struct Held {
    std::vector<Rgba> picture, overlay;
    size_t steps;
    bool operator==(const Held&) const = default;
};
Held held(const ShownCanvas& c) {
    return {pixels(c.m.layers.img), pixels(c.m.layers.img3), c.m.history->size()};
}

// For every tool and for sizes from a cross to a ring larger than the view's height, the window
// shows what it showed plus exactly the outline's pixels, of the shape of the tool's dab, about
// the point where it would land: the pointer, or for the upside-down brush the turned point.
// Nothing else moves.
TEST(CanvasOutline, TheWindowShowsTheRimWhereTheDabWouldLand) {
    for (int tool = 0; tool < kToolCount; ++tool)
        for (double r : {0.5, 1.9, 4.0, 30.0, 260.0}) {
            SCOPED_TRACE(testing::Message() << "tool " << tool << ", radius " << r);
            ShownCanvas c(tool, 300);  // the overlay is the picture's size: its turn in view
            setBrushRadius(c.m.records.brush, r);
            QEvent leave(QEvent::Leave);  // the pointer Qt put over the new window goes
            QApplication::sendEvent(&c.canvas, &leave);
            const QImage base = c.screen();
            const Held before = held(c);
            const QPoint q = c.at(150, 120);
            c.mouse(QEvent::MouseMove, q, Qt::NoButton, Qt::NoButton);
            const auto o = c.m.engine->dabOutline(q.x(), q.y(), tool);
            ASSERT_TRUE(o);
            if (tool == kUpsideDownBrush) {
                EXPECT_EQ(QPoint(o->x, o->y), c.at(400 - 1 - 150, 300 - 1 - 120));
            } else {
                EXPECT_EQ(QPoint(o->x, o->y), q);
            }
            const QImage shown = c.screen();
            ASSERT_EQ(shown, withOutline(base, o->x, o->y, r, o->form));
            EXPECT_NE(shown, base);
            EXPECT_TRUE(held(c) == before);
        }
}

// A tool whose dab is a square shows a square's edge, not a ring, at every size and as it
// moves (the pixels it covered put back, the next edge drawn).
TEST(CanvasOutline, ASquareDabShowsASquare) {
    for (double r : {1.5, 4.0, 30.0, 260.0}) {
        SCOPED_TRACE(testing::Message() << "radius " << r);
        ShownCanvas c(kNormalBrush, 300);
        Model& m = c.m;
        test::installSquareStamp(m, kNormalBrush);
        setBrushRadius(m.records.brush, r);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&c.canvas, &leave);
        const QImage base = c.screen();
        for (const QPoint q : {c.at(150, 120), c.at(163, 111)}) {
            c.mouse(QEvent::MouseMove, q, Qt::NoButton, Qt::NoButton);
            const auto o = m.engine->dabOutline(q.x(), q.y(), kNormalBrush);
            ASSERT_TRUE(o);
            EXPECT_EQ(o->form, OutlineForm::Square);
            const QImage shown = c.screen();
            ASSERT_EQ(shown, withOutline(base, q.x(), q.y(), r, OutlineForm::Square));
            if (r >= 4) EXPECT_NE(shown, withOutline(base, q.x(), q.y(), r));  // not a ring
        }
    }
}

// The outline follows the pointer, during a stroke too, and hides off the canvas, while the
// eyedropper drags, during a pan and under a finger; a hovering pen shows it, its eraser end
// the eraser's. What it leaves behind is what the canvas showed without it.
TEST(CanvasOutline, FollowsThePointerAndHides) {
    ShownCanvas c(kUpsideDownBrush, 300);
    setBrushRadius(c.m.records.brush, 12);
    auto bare = [&] {
        c.canvas.setOutlineShown(false);
        const QImage shown = c.screen();
        c.canvas.setOutlineShown(true);
        return shown;
    };
    auto shows = [&](QPoint centre) {
        const QImage base = bare();
        return c.screen() == withOutline(base, centre.x(), centre.y(), 12);
    };
    auto hidden = [&] { return c.screen() == bare(); };
    const QPoint a = c.at(100, 100), b = c.at(130, 90), turnedB = c.at(269, 209);
    c.mouse(QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
    c.mouse(QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(shows(turnedB));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&c.canvas, &leave);
    EXPECT_TRUE(hidden());
    const QPointF ap(a);
    QEnterEvent enter{ap, ap, c.canvas.mapToGlobal(ap)};
    QApplication::sendEvent(&c.canvas, &enter);
    EXPECT_TRUE(shows(c.at(299, 199)));

    // The eraser end of a pen hovering: the eraser's outline, at the pen.
    c.tablet(QEvent::TabletMove, pen(QPointingDevice::PointerType::Eraser), {130, 90}, Qt::NoButton,
             Qt::NoButton);
    EXPECT_TRUE(shows(b));
    c.tablet(QEvent::TabletMove, pen(QPointingDevice::PointerType::Pen), {130, 90}, Qt::NoButton,
             Qt::NoButton);
    EXPECT_TRUE(shows(turnedB));

    // A stroke: the outline follows; the picture gets the paint and never the outline.
    setToolIndex(c.m.records.moji_haikei, kNormalBrush);
    c.m.engine->brush_byoga();
    c.mouse(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    c.mouse(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(shows(b));
    c.mouse(QEvent::MouseMove, {-10, 200}, Qt::NoButton, Qt::LeftButton);  // off the canvas
    EXPECT_TRUE(hidden());
    c.mouse(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    c.mouse(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(shows(b));
    for (const Rgba& p : pixels(c.m.layers.img)) ASSERT_TRUE(p.a == 0 || p == test::kBlack);

    // The eyedropper's drag shows none; its release shows it again.
    c.mouse(QEvent::MouseButtonPress, b, Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(hidden());
    c.mouse(QEvent::MouseButtonRelease, b, Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(shows(b));

    // The space bar's pan: none from its start (the window tells the canvas), through its
    // steps, back at its end where the pointer is.
    c.m.view.tenohira_oshita();
    c.canvas.refreshOutline();
    EXPECT_TRUE(hidden());
    c.mouse(QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);  // where the pan starts
    c.mouse(QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
    EXPECT_NE(c.m.view.cx, 100);
    EXPECT_TRUE(hidden());
    c.m.view.tenohira_hanashita();
    c.canvas.refreshOutline();
    EXPECT_TRUE(shows(a));

    // A finger: none while it paints, nor after, until the mouse moves.
    c.touch(QEvent::TouchBegin, 1000, {{0, QEventPoint::Pressed, b}});
    EXPECT_TRUE(hidden());
    c.touch(QEvent::TouchEnd, 1100, {{0, QEventPoint::Released, b}});
    EXPECT_TRUE(hidden());
    c.mouse(QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(shows(a));
}

// A size or tool chosen while the pointer rests over the canvas shows at once, and a pointer
// resting where the canvas moved to shows the outline under it.
TEST(CanvasOutline, ANewSizeOrToolShowsAtOnce) {
    ShownCanvas c(kNormalBrush, 300);
    const QPoint q = c.at(150, 120);
    c.mouse(QEvent::MouseMove, q, Qt::NoButton, Qt::NoButton);
    c.canvas.setOutlineShown(false);
    const QImage base = c.screen();
    c.canvas.setOutlineShown(true);
    EXPECT_EQ(c.screen(), withOutline(base, q.x(), q.y(), 4));
    setBrushRadius(c.m.records.brush, 55.5);
    c.canvas.refreshOutline();
    EXPECT_EQ(c.screen(), withOutline(base, q.x(), q.y(), 55.5));
    setToolIndex(c.m.records.moji_haikei, kUpsideDownBrush);
    c.m.engine->brush_byoga();
    c.canvas.refreshOutline();
    EXPECT_EQ(c.screen(), withOutline(base, c.at(249, 179).x(), c.at(249, 179).y(), 55.5));
}

// The outline moved again and again while it hovers, in steps of every size and where it
// reaches past the canvas's edges: after every motion the window shows what it showed plus
// exactly the outline's pixels, and once the pointer leaves, exactly what it showed. (The
// pixels it covers are kept as it comes and put back as it goes, run by run.)
TEST(CanvasOutline, MovedAgainAndAgainItLeavesNothingBehind) {
    const std::vector<QPoint> path{{300, 250}, {317, 258}, {3, 250},   {2, 4},
                                   {597, 10},  {598, 496}, {300, 497}, {220, 110},
                                   {260, 160}, {301, 251}, {150, 400}};
    for (double r : {1.9, 30.0, 260.0}) {
        SCOPED_TRACE(testing::Message() << "radius " << r);
        ShownCanvas c(kNormalBrush, 300);
        setBrushRadius(c.m.records.brush, r);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&c.canvas, &leave);
        const QImage base = c.screen();
        for (const QPoint& p : path) {
            SCOPED_TRACE(testing::Message() << "at " << p.x() << ", " << p.y());
            c.mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
            ASSERT_EQ(c.screen(), withOutline(base, p.x(), p.y(), r));
        }
        QApplication::sendEvent(&c.canvas, &leave);
        EXPECT_EQ(c.screen(), base);
    }
}

}  // namespace
}  // namespace kb
