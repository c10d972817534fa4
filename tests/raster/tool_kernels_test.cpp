// The eraser's and the upside-down brush's kernels on tiled layers, against per-pixel
// references on small layers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "raster/disc_union.h"
#include "raster/erase_spans.h"
#include "raster/fill.h"
#include "raster/half_turn.h"
#include "raster/rgba_image.h"

namespace kb {

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace {

constexpr int kT = TiledLayer::kTile;

RgbaImage read(const TiledLayer& layer) {
    RgbaImage out(layer.width(), layer.height());
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) out.setPixel(x, y, layer.pixel(x, y));
    return out;
}

void paint(TiledLayer& layer, const PixelRect& r, Rgba c) { fillRect(layer.write(r), r, c); }

// A layer of the given fill with a few rectangles of random colours (alpha 0 and 255 common),
// some tiles left unwritten, and written-then-cleared tiles among them.
TiledLayer scribbled(std::mt19937& rng, int w, int h, Rgba fill) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TiledLayer layer(w, h, fill);
    for (int n = pick(0, 2); n > 0; --n) {
        const int x = pick(0, w - 1), y = pick(0, h - 1);
        paint(layer, {x, y, x + pick(1, 40), y + pick(1, 40)},
              {uint8_t(pick(0, 255)), uint8_t(pick(0, 255)), uint8_t(pick(0, 255)),
               uint8_t(pick(0, 255))});
    }
    if (pick(0, 2) == 0) layer.clear();
    for (int n = pick(1, 6); n > 0; --n) {
        const int x = pick(-10, w - 1), y = pick(-10, h - 1);
        const int kind = pick(0, 3);
        const uint8_t a = kind == 0 ? 0 : kind == 1 ? 255 : uint8_t(pick(1, 254));
        paint(layer, {x, y, x + pick(1, w), y + pick(1, h / 2 + 1)},
              {uint8_t(pick(0, 255)), uint8_t(pick(0, 255)), uint8_t(pick(0, 255)), a});
    }
    layer.forgetChanges();
    return layer;
}

// ---- eraser -------------------------------------------------------------------------------

struct EraseCase {
    const char* name;
    int w, h;
    double r;
    double x, y, xx, yy;  // newest point and one forty-first of the motion
    Rgba fill;
};

class EraseSpansTest : public testing::TestWithParam<EraseCase> {};

// One event of 41 dabs: exactly the pixels under a dab and within the scratch's reach lose
// their alpha, every colour channel stays; only tiles where some pixel changed are written
// (and so recorded for the undo history), and every changed pixel lies in a reported band.
TEST_P(EraseSpansTest, AlphaZeroExactlyUnderTheDabs) {
    const EraseCase& c = GetParam();
    std::mt19937 rng(unsigned(c.w * 31 + c.h + int(c.r * 10)));
    for (int round = 0; round < 4; ++round) {
        TiledLayer layer = scribbled(rng, c.w, c.h, c.fill);
        const RgbaImage before = read(layer);

        std::vector<DabCentre> centres;
        for (int i = 0; i <= 40; ++i) centres.push_back({c.x - i * c.xx, c.y - i * c.yy});
        const int64_t reach = int64_t(std::floor(c.r)) + 500;
        const int64_t px = int64_t(c.x), py = int64_t(c.y);
        const PixelRect scratch{px - reach, py - reach, px + reach, py + reach};
        DiscUnion discs;
        std::vector<Span> spans;
        const PixelRect box =
            discs.rasterize(centres, c.r, scratch.intersected(layer.bounds()), spans);
        DamageBands damage;
        damage.start(box);
        SpanEraser().erase(layer, spans, damage);

        std::set<uint32_t> changedTiles;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                bool under = x >= scratch.x0 && x < scratch.x1 && y >= scratch.y0 && y < scratch.y1;
                bool covered = false;
                for (const DabCentre& d : centres) covered |= discCovers(d.x, d.y, c.r, x, y);
                Rgba want = before.pixel(x, y);
                if (under && covered) want.a = 0;
                ASSERT_EQ(layer.pixel(x, y), want) << x << "," << y << " round " << round;
                if (want == before.pixel(x, y)) continue;
                changedTiles.insert(uint32_t((y / kT) * layer.tilesX() + x / kT));
                bool reported = false;
                for (const PixelRect& b : damage.bands())
                    reported |= x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
                ASSERT_TRUE(reported) << x << "," << y;
            }
        const std::vector<uint32_t>& recorded = layer.changedTiles();
        EXPECT_EQ(std::set<uint32_t>(recorded.begin(), recorded.end()), changedTiles);
        for (const PixelRect& b : damage.bands()) EXPECT_TRUE(b.empty() || b.intersected(box) == b);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, EraseSpansTest,
    testing::Values(
        EraseCase{"click", 150, 97, 10, 70, 40, 0, 0, {255, 255, 255, 0}},
        EraseCase{"clickOnCorner", 150, 97, 12.5, 0, 0, 0, 0, {255, 255, 255, 0}},
        EraseCase{"diagonal", 200, 180, 7.3, 150, 120, 2.1, 1.7, {255, 255, 255, 0}},
        EraseCase{"offTheRightEdge", 150, 97, 20, 160, 50, 1.5, -0.5, {255, 255, 255, 0}},
        EraseCase{"tiny", 130, 70, 0.1, 64, 63, 0.3, 0.2, {255, 255, 255, 0}},
        EraseCase{"filledPicture", 150, 97, 15, 75, 48, -1, 0.4, {30, 60, 90, 255}},
        EraseCase{"halfAlphaFill", 70, 70, 30, 35, 35, 0, 0, {1, 2, 3, 128}},
        // The scratch reaches floor(r) + 500 to the left and up, floor(r) + 499 right and
        // down: a motion of 1000 pixels leaves the far dabs outside it.
        EraseCase{"beyondTheReach", 1200, 40, 3, 1100, 20, 1000.0 / 41, 0, {255, 255, 255, 0}},
        EraseCase{
            "beyondTheReachBackward", 1200, 40, 3, 40, 20, -1000.0 / 41, 0, {255, 255, 255, 0}},
        EraseCase{"onePixel", 1, 1, 0.5, 0, 0, 0, 0, {9, 9, 9, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// Erasing where the layer holds no alpha writes nothing, so it costs the undo history nothing.
TEST(EraseSpans, NothingToEraseWritesNothing) {
    TiledLayer layer(300, 200, Rgba{255, 255, 255, 0});
    paint(layer, {0, 0, 300, 200}, {10, 20, 30, 255});
    layer.clear();
    layer.forgetChanges();
    std::vector<Span> spans{{5, 0, 300}, {100, 20, 200}, {199, 250, 251}};
    DamageBands damage;
    damage.start({0, 0, 300, 200});
    SpanEraser().erase(layer, spans, damage);
    EXPECT_TRUE(layer.changedTiles().empty());
    EXPECT_TRUE(damage.united().empty());
    EXPECT_EQ(layer.pixel(100, 100), (Rgba{10, 20, 30, 0}));
}

// ---- half turn ----------------------------------------------------------------------------

struct Size {
    int w, h;
};

// halfTurnInked then halfTurnRect of whatever changes: dst always reads as the exact half turn
// of src wherever src may hold alpha, and as src's fill colour elsewhere.
TEST(HalfTurn, KeepsTheTurnedLayerExactPartByPart) {
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (const Size s : {Size{150, 97}, Size{64, 64}, Size{1, 1}, Size{65, 130}, Size{200, 3}}) {
        for (const Rgba fill : {Rgba{255, 255, 255, 0}, Rgba{0, 0, 0, 0}}) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
            TiledLayer src = scribbled(rng, s.w, s.h, fill);
            // dst starts as something else: another size, or this size holding junk.
            TiledLayer dst(pick(0, 1) ? s.w : s.w + 3, s.h, Rgba{1, 2, 3, 4});
            paint(dst, {0, 0, s.w, s.h}, {9, 8, 7, 200});
            halfTurnInked(src, dst);
            auto expectTurned = [&] {
                ASSERT_EQ(dst.width(), s.w);
                ASSERT_EQ(dst.height(), s.h);
                for (int y = 0; y < s.h; ++y)
                    for (int x = 0; x < s.w; ++x) {
                        const Rgba got = dst.pixel(s.w - 1 - x, s.h - 1 - y);
                        const Rgba want = src.pixel(x, y);
                        if (want.a != 0)
                            ASSERT_EQ(got, want) << x << "," << y;
                        else
                            ASSERT_EQ(got.a, 0) << x << "," << y;
                    }
            };
            expectTurned();
            // Events: a rectangle painted into src, then only it turned.
            for (int e = 0; e < 6; ++e) {
                const int x = pick(-5, s.w - 1), y = pick(-5, s.h - 1);
                const PixelRect r{x, y, x + pick(1, 50), y + pick(1, 50)};
                paint(src, r,
                      {uint8_t(pick(0, 255)), uint8_t(pick(0, 255)), uint8_t(pick(0, 255)),
                       uint8_t(pick(0, 1) * 255)});
                halfTurnRect(src, r, dst);
                expectTurned();
            }
        }
    }
}

// A turned part of src that src never wrote becomes src's fill colour in dst, exactly.
TEST(HalfTurn, UnwrittenPartsTurnIntoTheFillColour) {
    TiledLayer src(150, 97, Rgba{0, 0, 0, 0});
    TiledLayer dst(150, 97, Rgba{0, 0, 0, 0});
    paint(dst, {0, 0, 150, 97}, {200, 100, 50, 255});
    halfTurnRect(src, {0, 0, 150, 97}, dst);
    EXPECT_EQ(read(dst), RgbaImage(150, 97, Rgba{0, 0, 0, 0}));
}

// The point reflection on a 1000 x 1000 layer: (100, 200) goes to (899, 799), (499, 499) to
// (500, 500).
TEST(HalfTurn, PointReflectionThroughTheCentre) {
    TiledLayer src(1000, 1000, Rgba{255, 255, 255, 0});
    TiledLayer dst;
    const Rgba ink{10, 20, 30, 255};
    paint(src, {100, 200, 101, 201}, ink);
    paint(src, {499, 499, 500, 500}, ink);
    halfTurnInked(src, dst);
    EXPECT_EQ(dst.pixel(899, 799), ink);
    EXPECT_EQ(dst.pixel(500, 500), ink);
    EXPECT_EQ(dst.pixel(499, 499).a, 0);
    EXPECT_EQ(dst.pixel(100, 200).a, 0);
    EXPECT_EQ(halfTurned({100, 200, 101, 201}, 1000, 1000), (PixelRect{899, 799, 900, 800}));
}

}  // namespace
}  // namespace kb
