// The View menu's looks in the running window: text sizes at both ends, the window and
// checkerboard schemes, a restart, and a text size chosen while the panel is hidden.
#include <gtest/gtest.h>

#include "app/help_commands.h"
#include "app/root_window.h"
#include "app/view_commands.h"
#include "core/appearance.h"
#include "support/started_app.h"
#include "ui/tool_panel.h"

namespace kb {
namespace {

using test::settle;
using test::StartedApp;

// Text size n: the panel's sliders 10n long, the panel about 10n + (n + 15) wide, the menu
// text and the about box's size from the row.
TEST(Looks, TextSizesTenAndHundred) {
    QTemporaryDir dir;
    const Record s = test::smallWindow("2000x1500+0+0");
    StartedApp app(dir.path(), &s);
    for (int n : {10, 100}) {
        SCOPED_TRACE(n);
        moji(*app, n);
        settle();
        const TextSizeRow& row = *textSizeRow(n);
        EXPECT_EQ(app->panel()->red()->slider()->width(), row.sliderLength);
        EXPECT_EQ(app->panel()->size()->slider()->width(), row.sliderLength);
        EXPECT_EQ(app->menuBar()->font().pointSize(), n);
        EXPECT_EQ(app->panel()->red()->valueLabel()->font().pointSize(), n);
        // The panel's width: the slider and what the labels beside it need.
        EXPECT_GE(app->frame_tool()->width(), row.sliderLength);
        EXPECT_LE(app->frame_tool()->width(), row.sliderLength + 3 * row.panelExtra);
        joho(*app);
        settle();
        ASSERT_NE(app->joho_w(), nullptr);
        Geometry g;
        parseGeometry(row.dialog, g);
        EXPECT_EQ(app->joho_w()->size(), QSize(g.w, g.h));
        joho_end(*app);
        // On the right, the canvas gives up the slider length and the extra width.
        tool_r(*app);
        settle();
        EXPECT_EQ(app->canvas()->width(), 2000 - row.sliderLength - row.panelExtra);
        tool_l(*app);
    }
}

// Colours of the screen the window shows, at a point of a widget.
QColor shown(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

TEST(Looks, WindowSchemesColourEveryFrameAndTheWindowItself) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    const char* backgrounds[] = {"#000000", "#3E3E3E", "#808080"};
    for (int scheme = 3; scheme >= 1; --scheme) {
        SCOPED_TRACE(scheme);
        window_iro(*app, scheme);
        settle();
        const QColor bg(backgrounds[scheme - 1]);
        EXPECT_EQ(settingString(app->model().records.moji_haikei, kTextColour), "#ffffff");
        EXPECT_EQ(settingString(app->model().records.moji_haikei, kBackground),
                  backgrounds[scheme - 1]);
        EXPECT_EQ(app.settingsFile().string(kBackground), backgrounds[scheme - 1]);
        // The window itself, seen with its frames out of the way.
        for (QFrame* f : {app->frame_menu(), app->frame_tool(), app->frame_canvas()}) f->hide();
        EXPECT_EQ(shown(app->root(), {app->root()->width() / 2, app->root()->height() / 2}), bg)
            << "root";
        for (QFrame* f : {app->frame_menu(), app->frame_tool(), app->frame_canvas()}) f->show();
        // The menu strip's and the panel's colours.
        EXPECT_EQ(app->menuBar()->palette().color(QPalette::Window), bg);
        EXPECT_EQ(app->menuBar()->palette().color(QPalette::WindowText), QColor("#ffffff"));
        EXPECT_EQ(app->panel()->red()->valueLabel()->palette().color(QPalette::WindowText),
                  QColor("#ffffff"));
    }
}

// The squares under the picture in each scheme, as the canvas shows them: the first square
// at the picture's corner is colour A, the next colour B.
TEST(Looks, CheckerboardSchemesShowOnTheCanvas) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    const std::array<std::array<int, 6>, 3> colours = {
        {{255, 255, 255, 200, 200, 200}, {128, 128, 128, 73, 73, 73}, {55, 55, 55, 0, 0, 0}}};
    for (int scheme : {2, 3, 1}) {
        SCOPED_TRACE(scheme);
        canvas_iro(*app, scheme);
        settle();
        const auto& c = colours[size_t(scheme - 1)];
        const QImage canvas = app->canvas()->grab().toImage();
        const QPoint corner(app->model().view.cx, app->model().view.cy);
        EXPECT_EQ(canvas.pixelColor(corner + QPoint(5, 5)), QColor(c[0], c[1], c[2]));
        EXPECT_EQ(canvas.pixelColor(corner + QPoint(15, 5)), QColor(c[3], c[4], c[5]));
        const Record saved = app.settingsFile();
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(saved.integer(kCheckerA + i), c[i]) << i;
    }
}

// The look is remembered: a new start shows what was chosen last.
TEST(Looks, EachChoiceSurvivesARestart) {
    QTemporaryDir dir;
    {
        const Record s = test::smallWindow();
        StartedApp app(dir.path(), &s);
        moji(*app, 30);
        window_iro(*app, 2);
        canvas_iro(*app, 3);
        settle();
    }
    StartedApp again(dir.path());
    EXPECT_EQ(again->menuBar()->font().pointSize(), 30);
    EXPECT_EQ(again->panel()->red()->slider()->width(), 300);
    EXPECT_EQ(again->menuBar()->palette().color(QPalette::Window), QColor("#3E3E3E"));
    EXPECT_EQ(again->model().layers.checkerA, (Rgba{55, 55, 55, 255}));
    EXPECT_EQ(again->model().layers.checkerB, (Rgba{0, 0, 0, 255}));
}

TEST(Looks, WithThePanelHiddenATextSizeShowsInTheMenuBarAtOnce) {
    QTemporaryDir dir;
    const Record s = test::smallWindow();
    StartedApp app(dir.path(), &s);
    toolbar_ok(*app);
    settle();
    ASSERT_EQ(app->panel(), nullptr);
    const int menuHeight = app->frame_menu()->height();
    app->menuBar()->entry("moji_50")->trigger();
    settle();
    EXPECT_EQ(app->panel(), nullptr);
    EXPECT_EQ(app->menuBar()->font().pointSize(), 50);
    EXPECT_GT(app->frame_menu()->height(), menuHeight + 20);
    toolbar_ok(*app);
    settle();
    ASSERT_NE(app->panel(), nullptr);
    EXPECT_EQ(app->panel()->red()->slider()->width(), 500);
}

}  // namespace
}  // namespace kb
