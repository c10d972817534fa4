// Taking back a stroke in progress (what a second finger or a finger held still does): every
// layer, colour and tool state the stroke touched is as it was at its press, and nothing is
// committed; a stroke released is no longer taken back.
#include <gtest/gtest.h>

#include "raster/fill.h"
#include "support/model_fixture.h"
#include "tools/magic_brush.h"

namespace kb {
namespace {

using test::Model;

constexpr Rgba kInk{20, 40, 200, 255};

// What a layer shows: its pixels, those of alpha 0 as one colour (a clear keeps their
// colour, and nothing shows it).
std::vector<Rgba> shown(const TiledLayer& layer) {
    std::vector<Rgba> all;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            const Rgba p = layer.pixel(x, y);
            all.push_back(p.a ? p : Rgba{});
        }
    return all;
}

// A magic stroke pressed at canvas (x, y) and released under the normal brush: its dabs stay
// in the magic layer for the next finish, and the normal brush is chosen.
void leaveMagicDabs(Model& m, int x, int y) {
    setToolIndex(m.records.moji_haikei, kMagicBrush);
    m.engine->brush_byoga();
    m.engine->byoga_oshita(x, y);
    setToolIndex(m.records.moji_haikei, kNormalBrush);
    m.engine->brush_byoga();
    m.engine->byoga_hanashita();
}

// The eraser's picture, the rainbow's colour and the magic layer (holding the dabs of a magic
// stroke released under another tool, which wait for the next finish) and trail come back.
TEST(TakeBack, PutsBackWhatTheStrokeChanged) {
    for (int tool : {kEraser, kRainbowBrush, kMagicBrush, kUpsideDownBrush, kPoopBrush}) {
        SCOPED_TRACE(tool);
        Model m(300, 200, 1920, 1000);
        const PixelRect painted{0, 0, 300, 200};
        fillRect(m.layers.img.write(painted), painted, kInk);
        m.history->undo_redo_ok();
        leaveMagicDabs(m, 150, 150);
        setToolIndex(m.records.moji_haikei, tool);
        m.engine->brush_byoga();
        const auto& magic = m.tool<MagicBrush>(kMagicBrush);
        const std::vector<Rgba> picture = shown(m.layers.img), dabs = shown(m.img_m());
        ASSERT_NE(dabs, std::vector<Rgba>(dabs.size()));
        const Rgba colour = brushColour(m.records.brush);
        const size_t steps = m.history->size();
        const int trailX = magic.trailX, yuki_hana = magic.yuki_hana;

        m.engine->keepForTakeBack();
        m.engine->byoga_oshita(120, 120);
        for (int x = 130; x <= 300; x += 20) m.engine->byoga_ido(x, 140, true, false);
        ASSERT_TRUE(shown(m.layers.img) != picture || shown(m.img_m()) != dabs ||
                    !(brushColour(m.records.brush) == colour) ||
                    !m.layers.img3.inkBounds().empty() || !m.img_unko().inkBounds().empty());
        EXPECT_TRUE(m.engine->takeBack());
        EXPECT_FALSE(m.engine->stroke.press);
        EXPECT_TRUE(shown(m.layers.img) == picture);
        EXPECT_TRUE(shown(m.img_m()) == dabs);
        EXPECT_EQ(brushColour(m.records.brush), colour);
        EXPECT_TRUE(m.layers.img3.inkBounds().empty());
        EXPECT_EQ(m.history->size(), steps);
        EXPECT_EQ(magic.trailX, trailX);
        EXPECT_EQ(magic.yuki_hana, yuki_hana);
        // The release of a taken-back stroke's button commits nothing more than any release.
        EXPECT_FALSE(m.engine->takeBack());
    }
}

// What a tool made in a stroke taken back never passes for a later stroke's: the stroke
// counter goes on. The upside-down brush paints, a second finger takes it back and pans the
// picture off the view's left, the fingers lift; then a click on the canvas: its press is
// refused (the picture is out of view) and its release must commit nothing, not the turned
// ink of the stroke taken back. (Every release stores an undo step; the picture is what counts.)
TEST(TakeBack, APressAfterwardsNeverCommitsWhatWasTakenBack) {
    Model m(300, 200, 1920, 1000);
    setToolIndex(m.records.moji_haikei, kUpsideDownBrush);
    m.engine->brush_byoga();
    const std::vector<Rgba> picture = shown(m.layers.img);
    m.engine->keepForTakeBack();
    m.engine->byoga_oshita(150, 150);
    for (int x = 160; x <= 300; x += 20) m.engine->byoga_ido(x, 170, true, false);
    ASSERT_TRUE(m.engine->takeBack());
    // The pan: the picture wholly off the view's left.
    m.view.pan.press();
    m.view.panMotion(1000, 500);
    m.view.panMotion(300, 500);
    m.view.tenohira_hanashita();
    ASSERT_LT(m.view.cx + 300, 0);
    const unsigned before = m.engine->stroke.number;
    m.engine->byoga_oshita(150, 150);
    EXPECT_FALSE(m.engine->stroke.press);
    EXPECT_GT(m.engine->stroke.number, before);
    m.engine->byoga_hanashita();
    EXPECT_TRUE(shown(m.layers.img) == picture);
}

// The magic layer's dabs, left far from the picture's top-left corner by a magic stroke
// released under another tool, come back where they lay.
TEST(TakeBack, PutsTheMagicDabsBackWhereTheyLay) {
    Model m(1800, 1000, 1920, 1000);
    leaveMagicDabs(m, 1500, 800);
    const PixelRect inked = m.img_m().inkBounds();
    ASSERT_GT(inked.x0, 0);
    ASSERT_GT(inked.y0, 0);
    const std::vector<Rgba> dabs = shown(m.img_m());
    m.engine->keepForTakeBack();
    m.engine->byoga_oshita(300, 300);
    m.engine->byoga_ido(340, 320, true, false);
    ASSERT_TRUE(m.engine->takeBack());
    EXPECT_EQ(m.img_m().inkBounds(), inked);
    EXPECT_TRUE(shown(m.img_m()) == dabs);
}

// Once released, a stroke stays: there is nothing to take back.
TEST(TakeBack, AReleasedStrokeStays) {
    Model m;
    m.engine->keepForTakeBack();
    m.engine->byoga_oshita(200, 200);
    m.engine->byoga_hanashita();
    EXPECT_FALSE(m.engine->takeBack());
    EXPECT_EQ(m.pic(100, 100).a, 255);
}

}  // namespace
}  // namespace kb
