// The poop brush through the stroke engine, with scripted random values: the fall, the hit
// box, the mischief, and the edge cases.
#include "tools/poop_brush.h"

#include <gtest/gtest.h>

#include "raster/layer_region.h"
#include "raster/self_paste_grid.h"
#include "support/model_fixture.h"
#include "support/scripted_random.h"

namespace kb {
namespace {

using test::Model;
using test::ScriptedRandom;
using Ranges = std::vector<std::pair<int, int>>;

constexpr Rgba kInk{20, 40, 220, 255};

struct PoopModel : Model {
    PoopModel(ScriptedRandom& random, int w = 1000, int h = 1000)
        : Model(w, h, 1920, 1000, size_t(1) << 30, &random) {
        setToolIndex(records.moji_haikei, kPoopBrush);
        engine->brush_byoga();
        setBrushRadius(records.brush, 2);
        setBrushRgb(records.brush, kInk.r, kInk.g, kInk.b);
        takeDamage();
    }
    PoopBrush& poop() { return tool<PoopBrush>(kPoopBrush); }
    int ex(int x) const { return x + view.cx; }
    int ey(int y) const { return y + view.cy; }
};

// A 64-high sprite on a 1000-high picture starts at -64 and falls 5 per step; the step at
// which unko_y becomes 1001 ends the fall, and the next step starts a new one at the top.
// Only the sprite's old and new rectangles are repainted, from a frame of the sprite's size.
TEST(PoopBrush, FallFromTopToBottom) {
    std::vector<int> script = {5, 100};  // unko_size (common sprite), unko_x
    for (int i = 0; i < 213; ++i) script.push_back(i % 2 ? 1 : -1);
    script.insert(script.end(), {7, 500, 0});  // the next fall
    ScriptedRandom random(script);
    PoopModel m(random);
    m.engine->byoga_oshita(m.ex(900), m.ey(900));
    EXPECT_EQ(m.poop().unko, 1);
    EXPECT_EQ(m.poop().unko_y, -59);
    EXPECT_EQ(m.poop().unko_x, 99);
    const Placement& sprite = m.view.placements().back();
    ASSERT_EQ(sprite.id, LayerId::Sprite);
    ASSERT_NE(sprite.frozen.px, nullptr);
    EXPECT_EQ(sprite.frozen.rect, (PixelRect{99, 0, 163, 5}));  // cut at the top edge
    EXPECT_TRUE(m.img_unko().inkedTiles().empty());             // cleared after the frame
    EXPECT_EQ((Ranges{random.ranges.begin(), random.ranges.begin() + 3}),
              (Ranges{{1, 20}, {0, 1000 - 64}, {-30, 30}}));
    for (int i = 1; i < 212; ++i) {
        const PixelRect before = m.view.placements().back().frozen.rect;
        const PointerResult motion = m.engine->byoga_ido(m.ex(900), m.ey(900 - i % 2), true, false);
        const Placement& p = m.view.placements().back();
        ASSERT_EQ(p.id, LayerId::Sprite);
        // Repainted: the overlay's dabs, and the sprite's old and new rectangles.
        for (const PixelRect& r : motion.damage.rects()) {
            const PixelRect local = r.translated(-100, -100);
            ASSERT_TRUE(local.intersected(before.united(p.frozen.rect)) == local || local.x0 >= 890)
                << i;
        }
    }
    EXPECT_EQ(m.poop().unko_y, 996);
    EXPECT_EQ(m.poop().unko, 1);
    m.engine->byoga_ido(m.ex(900), m.ey(900), true, false);
    EXPECT_EQ(m.poop().unko_y, 1001);
    EXPECT_EQ(m.poop().unko, 0);
    m.engine->byoga_ido(m.ex(901), m.ey(900), true, false);
    EXPECT_EQ(m.poop().unko_y, -59);
    EXPECT_EQ(m.poop().unko_x, 500);
    EXPECT_EQ(random.next, random.values.size());
}

// The hit box includes the column right of the sprite and the row below it. The copies of a
// hit lie 3 sprite widths apart along the rows (and 3 heights down the columns).
TEST(PoopBrush, HitBoxIncludesTheColumnRightAndTheRowBelow) {
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{300 + 64, 5, true}, {300 + 65, 5, false}, {300, 0, true},
                 {299, 0, false},     {330, 6, false},      {330, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ScriptedRandom random({5, 300, 0});  // sprite at (300, -59), 64 x 64: rows -59..5
        PoopModel m(random);
        m.engine->byoga_oshita(m.ex(c.x), m.ey(c.y));
        EXPECT_EQ(m.layers.img3.pixel(c.x, c.y), kInk);
        EXPECT_EQ(m.layers.img3.pixel(c.x + 192, c.y) == kInk, c.hit);
        EXPECT_EQ(m.layers.img3.pixel(c.x - 192, c.y + 192) == kInk, c.hit && c.x >= 192);
    }
}

// While the rare sprite falls (unko_size 1, drift -60..60), the mischief's grid still uses
// the common sprite's size.
TEST(PoopBrush, RareSpriteDriftsWiderButTheGridUsesTheCommonSize) {
    ScriptedRandom random({1, 300, 40});
    PoopModel m(random);
    ASSERT_EQ(rareSprite(m.records.brush)->width(), 80);
    m.engine->byoga_oshita(m.ex(345), m.ey(4));  // the rare sprite lies at (340, -75), 80 high
    EXPECT_EQ(random.ranges, (Ranges{{1, 20}, {0, 1000 - 80}, {-60, 60}}));
    EXPECT_EQ(m.poop().unko_y, -75);
    EXPECT_EQ(m.layers.img3.pixel(345 + 192, 4), kInk);
    EXPECT_EQ(m.layers.img3.pixel(345 + 240, 4).a, 0);
}

// No room or no image for the chosen sprite: no fall starts, nothing shows, the stroke paints
// on, and the next step draws unko_size again.
TEST(PoopBrush, NoFallWithoutRoomOrImage) {
    {
        ScriptedRandom random({4, 9});
        PoopModel m(random, 50, 100);  // narrower than the 64-wide sprite
        m.engine->byoga_oshita(m.ex(10), m.ey(10));
        m.engine->byoga_ido(m.ex(20), m.ey(10), true, false);
        EXPECT_EQ(random.ranges, (Ranges{{1, 20}, {1, 20}}));
        EXPECT_EQ(m.poop().unko, 0);
        EXPECT_EQ(m.poop().unko_size, 9);
        EXPECT_EQ(m.layers.img3.pixel(20, 10), kInk);
        m.engine->byoga_hanashita();
        EXPECT_EQ(m.pic(20, 10), kInk);
    }
    {
        ScriptedRandom random({3, 4, 1, 2, 0});
        PoopModel m(random);
        m.records.brush[kCommonSprite] = int64_t(0);  // the record holds a number there
        m.engine->byoga_oshita(m.ex(10), m.ey(10));
        m.engine->byoga_ido(m.ex(20), m.ey(10), true, false);
        EXPECT_EQ(m.poop().unko, 0);
        m.engine->byoga_ido(m.ex(30), m.ey(10), true, false);  // the rare sprite starts
        EXPECT_EQ(m.poop().unko, 1);
        EXPECT_EQ(random.next, 5u);
        EXPECT_EQ(m.layers.img3.pixel(30, 10), kInk);
    }
}

// The fall goes on across strokes; a tool change and back starts a new one from the top.
TEST(PoopBrush, FallContinuesAcrossStrokesAndRestartsAfterAToolChange) {
    ScriptedRandom random({5, 100, 0, 0, 0, 6, 200, 0});
    PoopModel m(random);
    m.engine->byoga_oshita(m.ex(900), m.ey(900));
    m.engine->byoga_ido(m.ex(901), m.ey(900), true, false);
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.poop().unko_y, -54);
    // The last frame is placed again above the picture.
    EXPECT_EQ(m.view.placements()[m.view.placements().size() - 2].id, LayerId::Sprite);
    m.engine->byoga_oshita(m.ex(900), m.ey(900));
    EXPECT_EQ(m.poop().unko_y, -49);
    m.engine->byoga_hanashita();
    setToolIndex(m.records.moji_haikei, kNormalBrush);
    m.engine->brush_byoga();
    EXPECT_EQ(m.poop().unko, 0);
    EXPECT_EQ(m.view.placements().back().frozen.px, nullptr);  // the sprite is out of view
    setToolIndex(m.records.moji_haikei, kPoopBrush);
    m.engine->brush_byoga();
    m.engine->byoga_oshita(m.ex(900), m.ey(900));
    EXPECT_EQ(m.poop().unko_y, -59);
    EXPECT_EQ(m.poop().unko_x, 200);
    EXPECT_EQ(random.next, random.values.size());
}

// With the view origin at (-300, 0) the point is in overlay coordinates (picture x - 300)
// while the sprite is drawn in picture coordinates: the area that sets off the mischief lies
// 300 pixels right of the drawn sprite.
TEST(PoopBrush, NegativeViewOriginMovesTheHitArea) {
    for (int px : {320, 620}) {
        ScriptedRandom random({5, 300, 0});
        PoopModel m(random, 3000, 1000);
        m.view.cx = -300;
        m.view.cy = 0;
        m.view.tenohira_ok();
        m.engine->byoga_oshita(m.ex(px), m.ey(2));
        const int ox = px - 300;  // overlay x of the point
        EXPECT_EQ(m.layers.img3.pixel(ox, 2), kInk);
        EXPECT_EQ(m.layers.img3.pixel(ox + 192, 2) == kInk, px == 620) << px;
    }
}

// A hit's mischief equals the literal self-pastes of the overlay, with the picture's w and h
// as the limits, for a half-transparent stroke on an overlay larger than the picture; its
// copies show from the next step on.
TEST(PoopBrush, MischiefEqualsTheLiteralSelfPastes) {
    auto run = [](int unkoX, RgbaImage* before) {
        ScriptedRandom random({5, unkoX, 0, 0, 0});
        PoopModel m(random, 2000, 1300);  // overlay 2520 x 1600
        m.records.brush[kBrushAlpha] = int64_t(120);
        setBrushRadius(m.records.brush, 6);
        m.engine->byoga_oshita(m.ex(500), m.ey(2));
        m.engine->byoga_ido(m.ex(640), m.ey(4), true, false);
        const TiledLayer& o = m.layers.img3;
        if (before) {
            *before = RgbaImage(o.width(), o.height());
            readLayer(o, o.bounds(), before->view());
        }
        RgbaImage after(o.width(), o.height());
        readLayer(o, o.bounds(), after.view());
        return after;
    };
    RgbaImage want;
    run(100, &want);  // the same stroke, the sprite out of reach
    selfPasteGridLiteral(want.view(), 192, 2000, 192, 1300);
    const RgbaImage got = run(600, nullptr);  // the sprite under (640, 4) at the second step
    ASSERT_EQ(got.width(), 2520);
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            ASSERT_EQ(got.pixel(x, y), want.pixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace kb
