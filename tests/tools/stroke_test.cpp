// Strokes through the stroke engine: dabs, the overlay mapping, commit and the undo push.
#include <gtest/gtest.h>

#include "raster/fill.h"
#include "support/model_fixture.h"

namespace kb {
namespace {

using test::Model;

// White with alpha 0. The colour counts even though it is invisible: Rgba comparisons look at all
// four channels, and the blend in the half-transparent test starts from this white.
constexpr Rgba kBlankPx{255, 255, 255, 0};

// Alpha is left as it was, so a test that needs a translucent brush sets kBrushAlpha itself.
void setColour(Model& m, int r, int g, int b) {
    m.records.brush[kBrushRed] = int64_t(r);
    m.records.brush[kBrushGreen] = int64_t(g);
    m.records.brush[kBrushBlue] = int64_t(b);
}

TEST(Stroke, ClickPaintsOneDiscShownAtOnceAndCommittedAtRelease) {
    Model m;
    m.records.brush[kBrushRadius] = 10.0;
    setColour(m, 10, 20, 30);
    // Events arrive in canvas coordinates, and the model's picture starts at canvas (100, 100), so
    // each "100 +" turns a picture coordinate into a canvas one.
    const PixelRect damage =
        m.engine->byoga_oshita(100 + 50, 100 + 60).damage.bounds();  // (50, 60)
    EXPECT_TRUE(m.engine->stroke.press);
    // Shown at once: the overlay holds the disc and lies on top, and its rectangle is damaged.
    EXPECT_EQ(m.layers.img3.pixel(50, 60), (Rgba{10, 20, 30, 255}));
    // The rim is included: 10^2 <= 100 is painted, while 11^2 at x 61 is not.
    EXPECT_EQ(m.layers.img3.pixel(60, 60), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(m.layers.img3.pixel(61, 60), kBlankPx);
    EXPECT_EQ(m.layers.img3.pixel(57, 67), (Rgba{10, 20, 30, 255}));  // 7^2+7^2 <= 100
    EXPECT_EQ(m.layers.img3.pixel(58, 68), kBlankPx);
    EXPECT_EQ(m.view.placements().back().id, LayerId::Overlay);
    // Damage is in canvas coordinates with exclusive right and bottom edges: the disc covers
    // picture x 40 to 60 and y 50 to 70, hence 140 to 161 and 150 to 171.
    EXPECT_FALSE(damage.intersected({140, 150, 161, 171}).empty());
    EXPECT_EQ(m.pic(50, 60), kBlankPx);
    m.engine->byoga_hanashita();
    EXPECT_FALSE(m.engine->stroke.press);
    EXPECT_EQ(m.pic(50, 60), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(m.pic(61, 60), kBlankPx);
    EXPECT_EQ(m.layers.img3.pixel(50, 60).a, 0);  // the overlay is cleared
    // The history already holds one step before the stroke, so a single release gives size 2 with
    // the current index on the new step.
    EXPECT_EQ(m.history->size(), 2u);
    EXPECT_EQ(m.history->ur_i(), 1u);
}

TEST(Stroke, HalfTransparentBrushBlendsAsTheMaskPasteDoes) {
    Model m;
    m.records.brush[kBrushAlpha] = int64_t(128);
    m.engine->byoga_oshita(200, 200);
    m.engine->byoga_hanashita();
    // Overlay: (255*(127) + 0*128 + 127)/255 = 127 colour, alpha (0*127 + 128*128 + 127)/255.
    const Rgba overlayPx{127, 127, 127, 64};
    // Picture: the overlay pasted through its own alpha 64.
    auto blend = [](unsigned d, unsigned s, unsigned a) {
        // Adding 127 before the integer division rounds to nearest. Alpha therefore shrinks twice,
        // from 128 to 64 in the overlay and to (64 * 64 + 127) / 255 = 16 in the picture, while
        // white becomes (255 * 191 + 127 * 64 + 127) / 255 = 223.
        return (d * (255 - a) + s * a + 127) / 255;
    };
    EXPECT_EQ(m.pic(100, 100),
              (Rgba{uint8_t(blend(255, overlayPx.r, 64)), uint8_t(blend(255, overlayPx.g, 64)),
                    uint8_t(blend(255, overlayPx.b, 64)), uint8_t(blend(0, 64, 64))}));
}

TEST(Stroke, DabCentresStepBackTowardThePreviousPoint) {
    Model m;
    m.records.brush[kBrushRadius] = 1.0;
    m.engine->byoga_oshita(100 + 100, 100 + 100);  // picture (100, 100)
    // Changing the colour after the press separates the motion's dabs from the press's own, which
    // would otherwise also mark row 99 at x = 100.
    setColour(m, 255, 0, 0);
    m.engine->byoga_ido(100 + 141, 100 + 100, true, false);  // to (141, 100)
    // Radius 1 covers (cx, cy - 1) only from a centre on a whole pixel: row 99 shows the
    // centres of this event's dabs, 141 down to 101 (100 belongs to the press).
    for (int x = 95; x < 150; ++x) {
        const bool red = m.layers.img3.pixel(x, 99) == Rgba{255, 0, 0, 255};
        EXPECT_EQ(red, x >= 101 && x <= 141) << x;
    }
}

TEST(Stroke, LongMotionLeavesTheGapBeyondTheScratch) {
    Model m(1200, 1000);
    m.records.brush[kBrushRadius] = 20.0;
    m.engine->byoga_oshita(100 + 100, 100 + 500);
    m.engine->byoga_ido(100 + 1100, 100 + 500, true, false);
    auto painted = [&](int x) { return m.layers.img3.pixel(x, 500).a == 255; };
    EXPECT_TRUE(painted(120));                                       // the press's disc
    for (int x = 121; x < 580; ++x) ASSERT_FALSE(painted(x)) << x;   // the gap
    // The right end is the pointer plus the radius, 1100 + 20. ASSERT stops at the first wrong
    // pixel instead of reporting hundreds.
    for (int x = 580; x <= 1120; ++x) ASSERT_TRUE(painted(x)) << x;  // trail: 520 behind 1100
    EXPECT_FALSE(painted(1121));
}

TEST(Stroke, FractionalRadiusGivesExactBoxes) {
    Model m;
    m.records.brush[kBrushRadius] = 2.5;
    m.engine->byoga_oshita(100 + 50, 100 + 50);
    auto painted = [&](int x, int y) { return m.layers.img3.pixel(x, y).a == 255; };
    // Inclusive spans where dx^2 + dy^2 <= 6.25: two rows off centre, dx = 1 gives 5 and is in, dx
    // = 2 gives 8 and is out, so row 52 runs from 49 to 51. Rows three away have x0 > x1, a span
    // that no x satisfies.
    struct Row {
        int y, x0, x1;
    } rows[] = {{50, 48, 52}, {51, 48, 52}, {52, 49, 51}, {48, 49, 51}, {53, 1, 0}, {47, 1, 0}};
    for (const Row& r : rows)
        for (int x = 44; x < 57; ++x)
            EXPECT_EQ(painted(x, r.y), x >= r.x0 && x <= r.x1) << x << "," << r.y;
}

TEST(Stroke, PaintLandsUnderThePointerInEveryPlacementCode) {
    struct Case {
        int cx, cy, ex, ey;
        OverlayPlacement code;
    } cases[] = {{100, 100, 150, 170, OverlayPlacement::PictureCornerInView},
                 {-300, -200, 0, 0, OverlayPlacement::PictureAboveLeft},
                 {50, -30, 60, 10, OverlayPlacement::PictureAbove},
                 {-50, 30, 10, 90, OverlayPlacement::PictureLeft},
                 {-300, -200, 40, 25, OverlayPlacement::PictureAboveLeft}};
    for (const Case& c : cases) {
        Model m;
        m.view.cx = c.cx;
        m.view.cy = c.cy;
        // The origin was assigned directly, so the placement code has to be brought up to date
        // before the press maps through it.
        m.view.tenohira_ok();
        ASSERT_EQ(m.view.cxx_cyy, c.code);
        m.records.brush[kBrushRadius] = 3.0;
        m.engine->byoga_oshita(c.ex, c.ey);
        m.engine->byoga_ido(c.ex + 5, c.ey, true, false);
        m.engine->byoga_hanashita();
        const int px = c.ex - c.cx, py = c.ey - c.cy;
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << " at " << px << "," << py);
        EXPECT_EQ(m.pic(px, py).a, 255);
        EXPECT_EQ(m.pic(px + 5, py).a, 255);
        // Four pixels from the centre line is just outside radius 3, so a mapping that is off by a
        // pixel or more toward either checked side shows up here.
        EXPECT_EQ(m.pic(px, py + 4).a, 0);
        EXPECT_EQ(m.pic(px - 4, py).a, 0);
    }
}

TEST(Stroke, TheSmallestBrushDrawsAnUnbrokenLine) {
    Model m;
    m.records.brush[kBrushRadius] = 0.1;
    m.engine->byoga_oshita(100 + 50, 100 + 50);  // picture (50, 50)
    // Each event jumps 20 pixels with a dab that covers only its centre pixel, so the line is
    // unbroken only if the dabs between events are at most one pixel apart.
    for (int x = 70; x <= 130; x += 20) m.engine->byoga_ido(100 + x, 100 + 50, true, false);
    m.engine->byoga_hanashita();
    for (int x = 50; x <= 130; ++x) EXPECT_EQ(m.pic(x, 50).a, 255) << x;
    EXPECT_EQ(m.pic(65, 49).a, 0);
    EXPECT_EQ(m.pic(65, 51).a, 0);
}

TEST(Stroke, PictureWhollyOffTheViewDrawsNothingButStillPushes) {
    for (auto [cx, cy] : {std::pair{-1200, 10}, std::pair{10, -1200}, std::pair{-1500, -1500}}) {
        Model m;
        m.view.cx = cx;
        m.view.cy = cy;
        m.view.tenohira_ok();
        m.engine->byoga_oshita(5, 5);
        // The press is refused, so the motion below has no stroke to extend; the release still
        // adds its undo step.
        EXPECT_FALSE(m.engine->stroke.press);
        m.engine->byoga_ido(50, 50, true, false);
        EXPECT_TRUE(m.layers.img3.inkedTiles().empty());
        m.engine->byoga_hanashita();
        EXPECT_EQ(m.history->size(), 2u);
    }
}

TEST(Stroke, EveryReleasePushesAndAnEraserReleaseDoesNotCommit) {
    Model m;
    m.engine->byoga_hanashita();  // a release without a press
    EXPECT_EQ(m.history->size(), 2u);
    m.engine->byoga_oshita(300, 300);
    // Each event goes to the tool chosen at that moment, so the release below reaches the eraser
    // and the normal brush's overlay ink is cleared without being pasted into the picture.
    setToolIndex(m.records.moji_haikei, kEraser);  // the eraser chosen mid-stroke
    m.engine->byoga_ido(320, 300, true, false);
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.pic(200, 200), kBlankPx);  // not committed
    EXPECT_TRUE(m.layers.img3.inkedTiles().empty());
    EXPECT_EQ(m.history->size(), 3u);
}

TEST(Stroke, SpaceBarDuringAStrokeDoesNotPan) {
    Model m;
    m.engine->byoga_oshita(300, 300);
    m.view.tenohira_oshita();
    m.engine->byoga_ido(400, 350, true, false);
    m.engine->byoga_ido(450, 380, true, false);
    // The origin stays at its starting value because a motion serves a running stroke before it
    // considers panning.
    EXPECT_EQ(m.view.cx, 100);
    EXPECT_EQ(m.view.cy, 100);
    EXPECT_EQ(m.layers.img3.pixel(350, 280).a, 255);
}

TEST(Stroke, LostReleaseEndsTheStrokeAtTheNextMotion) {
    Model m;
    m.engine->byoga_oshita(300, 300);
    // The third argument says whether the drawing button is down. With it false during a stroke,
    // the engine releases first, which commits the press's dab and pushes one step.
    m.engine->byoga_ido(310, 300, false, false);  // the button came up elsewhere
    EXPECT_FALSE(m.engine->stroke.press);
    EXPECT_EQ(m.pic(200, 200).a, 255);
    EXPECT_EQ(m.history->size(), 2u);
    m.engine->byoga_ido(400, 400, false, false);
    EXPECT_EQ(m.pic(300, 300).a, 0);  // nothing more is drawn
}

TEST(Stroke, ToolSetUpClearsTheSpriteLayerUnlessThePoopBrushIsChosen) {
    Model m;
    m.img_unko().write({0, 0, 5, 5});
    fillView(m.img_unko().write({0, 0, 5, 5}).local(), {1, 2, 3, 255});
    setToolIndex(m.records.moji_haikei, kPoopBrush);
    m.engine->brush_byoga();
    EXPECT_EQ(m.img_unko().pixel(2, 2).a, 255);
    setToolIndex(m.records.moji_haikei, kNormalBrush);
    m.engine->brush_byoga();
    // Clearing zeroes only the alpha and keeps the colour, so the expected pixel is {1, 2, 3, 0}
    // and not a blank one.
    EXPECT_EQ(m.img_unko().pixel(2, 2), (Rgba{1, 2, 3, 0}));
    EXPECT_EQ(m.view.placements().back().id, LayerId::Sprite);
}

}  // namespace
}  // namespace kb
