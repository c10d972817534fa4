// Fill and clear of the whole picture: their pixels, one undo step each, undo bringing the
// picture back exactly, and the fill refused when its working set cannot be had.
#include <gtest/gtest.h>

#include <random>

#include "core/messages.h"
#include "core/records.h"
#include "raster/fill.h"
#include "support/model_fixture.h"

namespace kb {

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace {

using test::Model;

RgbaImage read(const Model& m) {
    RgbaImage out(m.layers.w, m.layers.h);
    for (int y = 0; y < m.layers.h; ++y)
        for (int x = 0; x < m.layers.w; ++x) out.setPixel(x, y, m.pic(x, y));
    return out;
}

// A picture with a few strokes' worth of paint, partly transparent, pushed.
void scribble(Model& m, uint32_t seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 6; ++n) {
        const int x = pick(-20, m.layers.w), y = pick(-20, m.layers.h);
        const PixelRect r{x, y, x + pick(1, 120), y + pick(1, 120)};
        fillRect(m.layers.img.write(r), r,
                 {uint8_t(pick(0, 255)), uint8_t(pick(0, 255)), uint8_t(pick(0, 255)),
                  uint8_t(pick(0, 255))});
    }
    m.history->undo_redo_ok();
}

// Fill then clear: a fully transparent picture whose every pixel holds the fill colour, so a
// pick anywhere returns it. Each adds one undo step, and undo brings back each picture exactly.
TEST(FillAndClear, FillThenClearLeavesTheFillColourTransparent) {
    Model m(300, 200);
    scribble(m, 1);
    const RgbaImage before = read(m);
    const size_t steps = m.history->size();
    setBrushRgb(m.records.brush, 20, 40, 60);

    m.fillAndClear->nuritsubushi_ok();
    EXPECT_EQ(read(m), RgbaImage(300, 200, Rgba{20, 40, 60, 255}));
    EXPECT_EQ(m.history->size(), steps + 1);
    m.fillAndClear->zenkeshi_ok();
    const RgbaImage cleared(300, 200, Rgba{20, 40, 60, 0});
    EXPECT_EQ(read(m), cleared);
    EXPECT_EQ(m.history->size(), steps + 2);

    setBrushRgb(m.records.brush, 0, 0, 0);
    m.engine->spuit_oshita(100 + 250, 100 + 150);
    m.engine->spuit_hanashita(100 + 250, 100 + 150);
    EXPECT_EQ(brushColour(m.records.brush), (Rgba{20, 40, 60, 255}));

    m.history->motonimodosu_ok();
    EXPECT_EQ(read(m), RgbaImage(300, 200, Rgba{20, 40, 60, 255}));
    m.history->motonimodosu_ok();
    EXPECT_EQ(read(m), before);
    m.history->yarinaoshi_ok();
    m.history->yarinaoshi_ok();
    EXPECT_EQ(read(m), cleared);
}

// The fill replaces every pixel, alpha included, with the brush colour and brush[4]; the clear
// keeps every colour channel. Both show at once over the whole picture.
TEST(FillAndClear, FillReplacesAndClearKeepsColours) {
    Model m(300, 200);
    scribble(m, 2);
    RgbaImage cleared = read(m);
    for (size_t i = 3; i < cleared.bytes().size(); i += 4) cleared.bytes()[i] = 0;
    m.fillAndClear->zenkeshi_ok();
    EXPECT_EQ(read(m), cleared);

    setBrushRgb(m.records.brush, 5, 6, 7);
    m.records.brush[kBrushAlpha] = int64_t(77);
    m.takeDamage();
    m.fillAndClear->nuritsubushi_ok();
    EXPECT_EQ(read(m), RgbaImage(300, 200, Rgba{5, 6, 7, 77}));
    PixelRect damaged;
    for (const PixelRect& r : m.takeDamage()) damaged = damaged.united(r);
    EXPECT_EQ(damaged, (PixelRect{100, 100, 400, 300}));
    // Paint after the fill lands on the fill colour.
    m.records.brush[kBrushAlpha] = int64_t(255);
    setToolIndex(m.records.moji_haikei, kNormalBrush);
    m.engine->byoga_oshita(100 + 50, 100 + 50);
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.pic(50, 50), (Rgba{5, 6, 7, 255}));
    EXPECT_EQ(m.pic(150, 150), (Rgba{5, 6, 7, 77}));
}

// Each adds exactly one undo step also when the picture does not change, and a step back
// shows the same picture.
TEST(FillAndClear, OneUndoStepEachEvenWhenNothingChanges) {
    Model m(300, 200);
    const RgbaImage blank = read(m);
    m.fillAndClear->zenkeshi_ok();
    EXPECT_EQ(m.history->size(), 2u);
    setBrushRgb(m.records.brush, 9, 9, 9);
    m.fillAndClear->nuritsubushi_ok();
    m.fillAndClear->nuritsubushi_ok();
    EXPECT_EQ(m.history->size(), 4u);
    m.history->motonimodosu_ok();
    EXPECT_EQ(read(m), RgbaImage(300, 200, Rgba{9, 9, 9, 255}));
    m.history->motonimodosu_ok();
    m.history->motonimodosu_ok();
    EXPECT_EQ(read(m), blank);
}

// A filled picture keeps its colour through a change of canvas size: the part copied holds the
// fill colour, the new margins are blank.
TEST(FillAndClear, AFilledPictureSurvivesACanvasSizeChange) {
    Model m(300, 200);
    setBrushRgb(m.records.brush, 5, 6, 7);
    m.fillAndClear->nuritsubushi_ok();
    ASSERT_TRUE(m.canvasSize->canvas_size_go(400, 100));
    EXPECT_EQ(m.pic(0, 0), kBlank);
    EXPECT_EQ(m.pic(49, 99), kBlank);
    EXPECT_EQ(m.pic(50, 0), (Rgba{5, 6, 7, 255}));
    EXPECT_EQ(m.pic(349, 99), (Rgba{5, 6, 7, 255}));
    EXPECT_EQ(m.pic(350, 50), kBlank);
    m.history->motonimodosu_ok();
    EXPECT_EQ(read(m), RgbaImage(300, 200, Rgba{5, 6, 7, 255}));
}

// A fill whose working set cannot be had changes nothing, adds no step and says so.
TEST(FillAndClear, AFillThatDoesNotFitChangesNothing) {
    Model m(300, 200);
    scribble(m, 3);
    const RgbaImage before = read(m);
    const size_t steps = m.history->size();
    m.memoryProbe.bytes = 0;
    m.fillAndClear->nuritsubushi_ok();
    EXPECT_EQ(read(m), before);
    EXPECT_EQ(m.history->size(), steps);
    EXPECT_EQ(m.window.messages, QStringList{QString::fromUtf8(msg::kTooLarge)});

    // The check itself: one tile pointer and one mark per tile, within 3/4 of what is free.
    TiledLayer big(50000, 50000, kBlank);  // 611,524 tiles; nothing allocated
    m.memoryProbe.bytes = 14'000'000;
    EXPECT_TRUE(m.memory.fits(fillWorkingSetBytes(big)));
    m.memoryProbe.bytes = 13'000'000;
    EXPECT_FALSE(m.memory.fits(fillWorkingSetBytes(big)));
}

}  // namespace
}  // namespace kb
