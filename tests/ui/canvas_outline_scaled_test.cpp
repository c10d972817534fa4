// The brush outline on the canvas widget at 200 %: each tone two device pixels thick, its
// pixels kept and put back as it moves, as at 100 % (canvas_outline_test.cpp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QTest>

#include "raster/brush_outline.h"
#include "support/outline_drawn.h"
#include "support/shown_canvas.h"
#include "support/square_stamp.h"

namespace kb {
namespace {

using test::ShownCanvas;

constexpr double kScale = 2;

// What the window should show: `base` (device pixels) with the outline of a dab of radius r
// about canvas pixel (x, y) drawn over it, at 200 % (the canvas is its own window).
QImage withOutline(QImage base, int x, int y, double r, OutlineForm form) {
    return test::withShape(std::move(base), {x * kScale, y * kScale, r * kScale, int(4 * kScale),
                                             outlineThickness(kScale), form});
}

// The window's device pixels as they stand once the paints Qt has waiting are made (a grab of
// the window gives them scaled down to its size).
QImage devicePixels(ShownCanvas& c) {
    QCoreApplication::processEvents();
    QPaintDevice* device = c.canvas.backingStore()->paintDevice();
    EXPECT_EQ(device->devType(), QInternal::Image);
    QImage shown = static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    return shown;
}

// The outline moved again and again while it hovers, in steps of every size and past the
// canvas's edges, a cross and rings, over the picture and the colour around it: after every
// motion the window shows what it showed plus exactly the outline's device pixels, and once
// the pointer leaves, exactly what it showed. A ring about a round dab, a square's edge about a
// square one.
TEST(CanvasOutlineAt200, MovedAgainAndAgainItLeavesNothingBehind) {
    const std::vector<QPoint> path{{300, 250}, {317, 258}, {3, 250},   {2, 4},
                                   {597, 10},  {598, 496}, {300, 497}, {220, 110},
                                   {260, 160}, {301, 251}, {150, 400}};
    for (OutlineForm form : {OutlineForm::Ring, OutlineForm::Square})
        for (double r : {0.5, 1.9, 30.0, 260.0}) {
            SCOPED_TRACE(testing::Message() << "radius " << r << ", form " << int(form));
            ShownCanvas c(kNormalBrush, 300);
            if (form == OutlineForm::Square) test::installSquareStamp(c.m, kNormalBrush);
            ASSERT_EQ(c.canvas.devicePixelRatioF(), kScale);
            setBrushRadius(c.m.records.brush, r);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&c.canvas, &leave);
            const QImage base = devicePixels(c);
            ASSERT_EQ(base.width(), 600 * kScale);
            for (const QPoint& p : path) {
                SCOPED_TRACE(testing::Message() << "at " << p.x() << ", " << p.y());
                c.mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
                ASSERT_EQ(devicePixels(c), withOutline(base, p.x(), p.y(), r, form));
            }
            QApplication::sendEvent(&c.canvas, &leave);
            EXPECT_EQ(devicePixels(c), base);
        }
}

}  // namespace
}  // namespace kb

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
