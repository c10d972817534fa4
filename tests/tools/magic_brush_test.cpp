// The magic brush through the stroke engine, with scripted random values: the glow, the dabs
// and the wandering trail in the magic layer, the six finishes, and the edge cases.
#include "tools/magic_brush.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/messages.h"
#include "support/model_fixture.h"
#include "support/scripted_random.h"

namespace kb {

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace {

using test::Model;
using test::ScriptedRandom;

constexpr Rgba kInk{200, 30, 60, 255};

// A model with the magic brush chosen and a brush of radius r in kInk.
struct MagicModel : Model {
    MagicModel(ScriptedRandom& random, int w = 1000, int h = 1000, double r = 5, int canvasW = 1920,
               int rootH = 1000)
        : Model(w, h, canvasW, rootH, size_t(1) << 30, &random) {
        setToolIndex(records.moji_haikei, kMagicBrush);
        engine->brush_byoga();
        setBrushRadius(records.brush, r);
        setBrushRgb(records.brush, kInk.r, kInk.g, kInk.b);
        takeDamage();
    }
    MagicBrush& magic() { return tool<MagicBrush>(kMagicBrush); }
    // Canvas point of picture point (x, y).
    int ex(int x) const { return x + view.cx; }
    int ey(int y) const { return y + view.cy; }
};

// A click: 41 discs at the point and 40 trail dabs toward the drawn end, in the magic layer;
// the glow in place of the overlay; nothing in the picture before the release; the four draws
// in their order and ranges; after the release, the finish's copy and the click in the
// picture, the magic layer and the overlay empty, one more undo step.
TEST(MagicBrush, ClickGlowsThenFinishesAtRelease) {
    ScriptedRandom random({50, 2, 60, -80});  // maru, yuki_hana (hana2_end), trail x, trail y
    MagicModel m(random, 1000, 1000, 5);
    const PixelRect damage = m.engine->byoga_oshita(m.ex(300), m.ey(400)).damage.bounds();
    EXPECT_EQ(random.ranges,
              (std::vector<std::pair<int, int>>{{10, 100}, {1, 6}, {-100, 100}, {-100, 100}}));
    EXPECT_TRUE(m.engine->stroke.press);
    EXPECT_EQ(m.magic().maru, 50);
    EXPECT_EQ(m.magic().yuki_hana, 2);
    EXPECT_EQ((std::pair{m.magic().trailX, m.magic().trailY}), (std::pair{360, 320}));
    const TiledLayer& img_m = m.img_m();
    // The 41 path dabs are one disc of radius 5 at the click.
    EXPECT_EQ(img_m.pixel(300, 400), kInk);
    EXPECT_EQ(img_m.pixel(305, 400), kInk);
    EXPECT_EQ(img_m.pixel(300, 395), kInk);
    // The trail's 40 dabs lie at (360, 320) - i (60, -80)/41, i = 1..40: the last one step from
    // the click, none at either end.
    EXPECT_EQ(img_m.pixel(300 + 60 / 41.0 * 20 + 0.5, 400 - 80 / 41.0 * 20 + 0.5), kInk);
    EXPECT_EQ(img_m.pixel(360 - 60 / 41.0, 320 + 80 / 41.0), kInk);
    EXPECT_EQ(img_m.pixel(363, 313).a, 0);  // beyond the new end
    // Nothing in the picture, nothing in the overlay; the glow shows in its place.
    EXPECT_TRUE(m.layers.img.inkedTiles().empty());
    EXPECT_TRUE(m.layers.img3.inkedTiles().empty());
    const Placement& top = m.view.placements().back();
    ASSERT_EQ(top.id, LayerId::Overlay);
    ASSERT_NE(top.frozen.px, nullptr);
    // The glow: 41 discs of radius 50 at the click, blurred (reach 60) about it.
    EXPECT_EQ(top.frozen.rect, (PixelRect{300 - 110, 400 - 110, 300 + 111, 400 + 111}));
    const Rgba centre = top.frozen.px->pixel(110, 110);
    EXPECT_GT(centre.a, 100);
    EXPECT_LT(centre.a, 157);
    EXPECT_EQ(top.frozen.px->pixel(0, 0).a, 0);
    // Only the glow's rectangle was repainted.
    EXPECT_EQ(damage, top.frozen.rect.translated(100, 100));

    const size_t steps = m.history->size();
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.pic(300, 400), kInk);
    EXPECT_EQ(m.pic(999 - 300, 999 - 400), kInk);  // the half turn
    EXPECT_EQ(m.pic(999 - 360 + 60 / 41.0, 999 - 320 - 80 / 41.0), kInk);
    EXPECT_TRUE(img_m.inkedTiles().empty());
    EXPECT_FALSE(m.magic().trailStarted);
    EXPECT_EQ(m.view.placements().back().frozen.px, nullptr);  // the glow is gone
    EXPECT_EQ(m.history->size(), steps + 1);
    EXPECT_EQ(m.magic().yuki_hana, 2);  // kept for the next stroke's steps to draw again
}

// Each finish gives its symmetry about the picture's centre: a disc at P gives discs at the
// images of P under the finish's copies, and nothing else is painted.
TEST(MagicBrush, EachFinishGivesItsSymmetry) {
    const double c = 150;          // the centre of a 300 x 300 picture, in pixel-centre coordinates
    const int px = 215, py = 140;  // well off every mirror line
    auto turn = [&](double deg, double x, double y) {  // counter-clockwise on screen
        const double t = deg * std::numbers::pi / 180, dx = x + 0.5 - c, dy = y + 0.5 - c;
        return std::pair{c + dx * std::cos(t) + dy * std::sin(t) - 0.5,
                         c - dx * std::sin(t) + dy * std::cos(t) - 0.5};
    };
    auto mirror = [&](double x, double y) { return std::pair{299 - x, y}; };
    auto flip = [&](double x, double y) { return std::pair{x, 299 - y}; };
    using P = std::pair<double, double>;
    struct Case {
        int yuki_hana;
        std::vector<P> images;  // of P, besides P itself
    };
    const P m0 = mirror(px, py);
    const Case cases[] = {
        {1, {m0}},
        {2, {turn(180, px, py)}},
        {3, {m0, flip(px, py), flip(m0.first, m0.second)}},
        {4, {turn(90, px, py), turn(270, px, py), turn(180, px, py)}},
        {5,
         {m0, turn(-120, m0.first, m0.second), turn(120, px, py), turn(-120, px, py),
          turn(120, m0.first, m0.second)}},
        {6,
         {turn(60, px, py), turn(-60, px, py), turn(120, px, py), turn(-120, px, py),
          turn(180, px, py)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.yuki_hana);
        ScriptedRandom random({20, k.yuki_hana, 0, 0});  // the trail stays on the click
        MagicModel m(random, 300, 300, 4);
        m.engine->byoga_oshita(m.ex(px), m.ey(py));
        m.engine->byoga_hanashita();
        std::vector<P> centres = k.images;
        centres.push_back({px, py});
        for (const P& q : centres)
            EXPECT_EQ(m.pic(int(std::lround(q.first)), int(std::lround(q.second))), kInk)
                << q.first << "," << q.second;
        // Every painted pixel lies on one of the discs, and each disc is about whole.
        int64_t painted = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                if (m.pic(x, y).a == 0) continue;
                ++painted;
                bool near = false;
                for (const P& q : centres) near |= std::hypot(x - q.first, y - q.second) <= 5.5;
                ASSERT_TRUE(near) << x << "," << y;
            }
        const double disc = 49;  // pixels of a disc of radius 4
        EXPECT_NEAR(double(painted), disc * double(centres.size()), 0.15 * disc * centres.size());
    }
}

// hana4_end on a 1000 x 600 picture keeps only what of the quarter turns falls inside: a line
// along the middle row turned a quarter is a column cut off at the top and bottom edges.
TEST(MagicBrush, QuarterTurnsOfAnOblongPictureAreCut) {
    std::vector<int> script;
    for (int i = 0; i < 8; ++i) script.insert(script.end(), {20, 4, 0, 0});
    ScriptedRandom random(script);
    MagicModel m(random, 1000, 600, 3);
    m.engine->byoga_oshita(m.ex(100), m.ey(300));
    for (int x = 150; x <= 450; x += 50) m.engine->byoga_ido(m.ex(x), m.ey(300), true, false);
    m.engine->byoga_hanashita();
    // The line from x = 100 to 450 on row 300 (centre (500, 300)): its quarter turns are the
    // column x = 499 or 500 from 350 to 700 and from -100 to 250, cut at rows 0 and 599.
    EXPECT_EQ(m.pic(300, 300), kInk);
    EXPECT_EQ(m.pic(699, 299), kInk);  // the half turn
    for (int y : {0, 100, 249, 351, 500, 599}) {
        EXPECT_TRUE(m.pic(499, y).a > 0 || m.pic(500, y).a > 0) << y;
    }
    EXPECT_EQ(m.pic(499, 300).a, 0);  // the gap about the centre
}

// The glow's alpha does not depend on the brush's alpha, and the overlay's transparent ground
// mixes into it: white on a picture-sized overlay, black on a view-sized one.
TEST(MagicBrush, GlowIgnoresBrushAlphaAndShowsTheOverlayGround) {
    auto glowAt = [](int side, int alpha) {
        ScriptedRandom random({40, 1, 0, 0});
        MagicModel m(random, side, side, 5);
        m.records.brush[kBrushAlpha] = int64_t(alpha);
        m.engine->byoga_oshita(m.ex(300), m.ey(300));
        const Placement& top = m.view.placements().back();
        return top.frozen.px->pixel(int(300 - top.frozen.rect.x0), int(300 - top.frozen.rect.y0));
    };
    const Rgba white255 = glowAt(1000, 255), white30 = glowAt(1000, 30), black = glowAt(3000, 255);
    EXPECT_EQ(white255, white30);
    EXPECT_EQ(white255.a, black.a);
    EXPECT_GT(white255.g, black.g + 30);  // white mixed in
}

// With the view origin at (-300, -200) a click at canvas (0, 0) is picture point (300, 200):
// the dabs go there, while the glow sits at overlay point (300, 200), which shows at canvas
// (300, 200) because the overlay is placed at (0, 0).
TEST(MagicBrush, NegativeViewOriginDisplacesTheGlowNotTheDabs) {
    ScriptedRandom random({30, 1, 0, 0});
    MagicModel m(random, 3000, 3000, 5);
    m.view.cx = -300;
    m.view.cy = -200;
    m.view.tenohira_ok();
    m.engine->byoga_oshita(0, 0);
    EXPECT_EQ(m.img_m().pixel(300, 200), kInk);
    const Placement& top = m.view.placements().back();
    EXPECT_EQ(top.x, 0);
    EXPECT_EQ(top.y, 0);
    EXPECT_EQ(top.frozen.rect, (PixelRect{300 - 90, 200 - 90, 300 + 91, 200 + 91}));
}

// A magic stroke released while another tool is chosen gets no finish: its dabs stay in the
// magic layer and go into the picture with the next magic finish.
TEST(MagicBrush, StrokeReleasedUnderAnotherToolWaitsForTheNextFinish) {
    ScriptedRandom random({20, 1, 0, 0, 20, 1, 0, 0});
    MagicModel m(random, 400, 400, 4);
    m.engine->byoga_oshita(m.ex(50), m.ey(60));
    setToolIndex(m.records.moji_haikei, kNormalBrush);
    m.engine->brush_byoga();
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.img_m().pixel(50, 60), kInk);
    EXPECT_EQ(m.pic(50, 60).a, 0);
    setToolIndex(m.records.moji_haikei, kMagicBrush);
    m.engine->brush_byoga();
    m.engine->byoga_oshita(m.ex(100), m.ey(300));
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.pic(50, 60), kInk);
    EXPECT_EQ(m.pic(349, 60), kInk);  // mirrored by this finish
    EXPECT_EQ(m.pic(100, 300), kInk);
}

// A click near a corner or an edge finishes like any other: every finish pastes, on square and
// oblong pictures, with no message, though some of its copies fall wholly outside the picture.
TEST(MagicBrush, ClicksNearTheEdgesFinish) {
    struct Case {
        int w, h, x, y;
    } cases[] = {{1000, 1000, 985, 985}, {1000, 1000, 12, 990}, {1000, 1000, 8, 6},
                 {1000, 1000, 993, 9},   {600, 400, 590, 200},  {600, 400, 5, 200},
                 {600, 400, 300, 395},   {400, 600, 200, 590}};
    for (const Case& c : cases)
        for (int yuki_hana = 1; yuki_hana <= 6; ++yuki_hana) {
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.x << "," << c.y
                                            << " finish " << yuki_hana);
            ScriptedRandom random({10, yuki_hana, 0, 0});
            MagicModel m(random, c.w, c.h, 4);
            m.engine->byoga_oshita(m.ex(c.x), m.ey(c.y));
            m.engine->byoga_hanashita();
            EXPECT_TRUE(m.window.messages.isEmpty());
            EXPECT_EQ(m.pic(c.x, c.y), kInk);
            EXPECT_TRUE(m.img_m().inkedTiles().empty());
        }
}

// When the finish's working copies cannot be had, "大きすぎて作れません" shows, the dabs stay
// in the magic layer, and the release's common steps still run.
TEST(MagicBrush, FinishTooLargeForMemoryLeavesTheDabs) {
    ScriptedRandom random({20, 6, 0, 0});
    MagicModel m(random, 500, 500, 4);
    m.memoryProbe.bytes = 1000;
    m.engine->byoga_oshita(m.ex(100), m.ey(120));
    const size_t steps = m.history->size();
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.window.messages, QStringList{QString::fromUtf8(msg::kTooLarge)});
    EXPECT_EQ(m.img_m().pixel(100, 120), kInk);
    EXPECT_TRUE(m.layers.img.inkedTiles().empty());
    EXPECT_EQ(m.history->size(), steps + 1);
    EXPECT_FALSE(m.engine->stroke.press);
    EXPECT_EQ(m.view.placements().back().frozen.px, nullptr);  // the glow is gone
}

}  // namespace
}  // namespace kb
