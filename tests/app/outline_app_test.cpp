// The brush outline in the application's window: the size slider, the tool buttons and keys
// and the space bar's pan change it at once, and whatever happens, the window shows exactly
// what a full repaint of the canvas would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScreen>
#include <QWindow>

#include "app/root_window.h"
#include "raster/brush_outline.h"
#include "support/started_app.h"
#include "ui/canvas_widget.h"
#include "ui/tool_panel.h"

namespace kb {
namespace {

using test::settle;
using test::StartedApp;

struct Window {
    explicit Window(const QString& dir) : settings(smallPicture()), app(dir, &settings) {}
    // A picture that fits the view, so that the upside-down brush's turned point shows too.
    static Record smallPicture() {
        Record s = test::smallWindow("900x700+0+0");
        setPictureSize(s, 500, 400);
        return s;
    }
    Record settings;
    StartedApp app;
    CanvasWidget* canvas() const { return app->canvas(); }
    QWidget* root() const { return app->root(); }
    QPoint inWindow(QPoint canvasPoint) const { return canvas()->mapTo(root(), canvasPoint); }
    // The canvas's visible part as the window shows it, and as a full repaint draws it.
    QRect visible() const { return canvas()->visibleRegion().boundingRect(); }
    QImage shown() const {
        settle();
        const QImage all = root()->screen()->grabWindow(root()->winId()).toImage();
        return all.copy(QRect(inWindow(visible().topLeft()), visible().size()))
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage repainted() const {
        return canvas()->grab(visible()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The outline's rim to the right of its centre, where the dab of the tool chosen now
    // would land for a pointer at canvas point p: dark at the radius, light one pixel out.
    bool rimAt(const QImage& image, QPoint p) const {
        const auto o =
            app->model().engine->dabOutline(p.x(), p.y(), app->model().engine->paintingTool());
        if (!o) return false;
        const QPoint rim = QPoint(o->x + int(o->radius), o->y) - visible().topLeft();
        return image.pixel(rim) == kOutlineDark && image.pixel(rim + QPoint(1, 0)) == kOutlineLight;
    }
};

TEST(OutlineInTheWindow, KeepsInStepWithTheControlsAndThePan) {
    QTemporaryDir dir;
    Window w(dir.path());
    QWindow* window = w.root()->windowHandle();
    ToolPanel* panel = w.app->panel();
    ASSERT_TRUE(panel);
    const QPoint p(300, 250), q(420, 330);
    auto inStep = [&](const char* step) {
        SCOPED_TRACE(step);
        const QImage shown = w.shown();
        EXPECT_EQ(shown, w.repainted());
        return shown;
    };

    QTest::mouseMove(window, w.inWindow(p));
    EXPECT_TRUE(w.rimAt(inStep("hover"), p));
    panel->size()->slider()->setValue(355);  // a user's move: 35.5
    EXPECT_TRUE(w.rimAt(inStep("slider"), p));
    EXPECT_EQ(int(w.app->model().engine->dabOutline(p.x(), p.y(), kNormalBrush)->radius * 10), 355);
    panel->toolButton(kUpsideDownBrush)->click();
    EXPECT_TRUE(w.rimAt(inStep("tool button"), p));
    test::typeKey(w.root(), Qt::Key_E, {}, "e");
    ASSERT_EQ(w.app->model().engine->chosenTool(), kEraser);
    EXPECT_TRUE(w.rimAt(inStep("eraser key"), p));
    test::typeKey(w.root(), Qt::Key_B, {}, "b");
    EXPECT_TRUE(w.rimAt(inStep("b key"), p));

    // A stroke, then the space bar's pan: no outline while it pans, back where the pointer is.
    QTest::mousePress(window, Qt::LeftButton, {}, w.inWindow(p));
    QTest::mouseMove(window, w.inWindow(q));
    EXPECT_TRUE(w.rimAt(inStep("stroke"), q));
    QTest::mouseRelease(window, Qt::LeftButton, {}, w.inWindow(q));
    inStep("release");
    QTest::keyPress(w.root(), Qt::Key_Space);
    EXPECT_FALSE(w.rimAt(inStep("space"), q));
    for (QPoint at : {QPoint(400, 320), QPoint(370, 300), QPoint(330, 260)}) {
        QTest::mouseMove(window, w.inWindow(at));
        EXPECT_FALSE(w.rimAt(inStep("pan step"), at));
    }
    QTest::keyRelease(w.root(), Qt::Key_Space);
    EXPECT_TRUE(w.rimAt(inStep("space released"), QPoint(330, 260)));
}

}  // namespace
}  // namespace kb
