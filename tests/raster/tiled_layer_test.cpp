// TiledLayer against a plain image holding what every pixel should read.
#include "raster/tiled_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "raster/fill.h"
#include "raster/rgba_image.h"

namespace kb {

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "[" << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1 << ")";
}

namespace {

constexpr int kT = TiledLayer::kTile;
constexpr Rgba kPaper{250, 240, 230, 255}, kRed{255, 0, 0, 255}, kInk{20, 30, 200, 100};

// Every pixel as the layer reads it.
RgbaImage read(const TiledLayer& layer) {
    RgbaImage out(layer.width(), layer.height());
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) out.setPixel(x, y, layer.pixel(x, y));
    return out;
}

// Writes c over r the way every writer does: through the view that write() hands out.
void paint(TiledLayer& layer, const PixelRect& r, Rgba c) { fillRect(layer.write(r), r, c); }

// The tiles that hold some pixel of r, found pixel by pixel.
std::vector<uint32_t> tilesOf(const TiledLayer& layer, const PixelRect& r) {
    std::set<uint32_t> tiles;
    const PixelRect c = r.intersected(layer.bounds());
    for (int64_t y = c.y0; y < c.y1; ++y)
        for (int64_t x = c.x0; x < c.x1; ++x)
            tiles.insert(uint32_t((y / kT) * layer.tilesX() + x / kT));
    return {tiles.begin(), tiles.end()};
}

std::vector<uint32_t> sorted(std::vector<uint32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<uint32_t> united(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::set<uint32_t> s(a.begin(), a.end());
    s.insert(b.begin(), b.end());
    return {s.begin(), s.end()};
}

// Compares everything the layer reports with the model: every pixel, what forEachTile hands
// out over the whole layer, and that a materialised tile outside the inked list holds no
// alpha (what clear() relies on to skip it).
void expectLayerIs(const TiledLayer& layer, const RgbaImage& model) {
    ASSERT_EQ(read(layer), model);
    std::vector<int> seen(size_t(layer.width()) * layer.height(), 0);
    layer.forEachTile(layer.bounds(), [&](const PixelRect& part, const uint8_t* px) {
        for (int64_t y = part.y0; y < part.y1; ++y)
            for (int64_t x = part.x0; x < part.x1; ++x) {
                ++seen[size_t(y) * layer.width() + x];
                const Rgba want = model.pixel(int(x), int(y));
                if (!px) {
                    EXPECT_EQ(want, layer.fill()) << x << "," << y;
                    continue;
                }
                const uint8_t* p = px + (y - part.y0) * layer.stride() + (x - part.x0) * 4;
                EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), want) << x << "," << y;
            }
    });
    EXPECT_EQ(seen, std::vector<int>(seen.size(), 1));
    const std::vector<uint32_t>& inked = layer.inkedTiles();
    for (size_t i = 0; i < layer.tileCount(); ++i) {
        if (!layer.materialised(i) || std::count(inked.begin(), inked.end(), uint32_t(i))) continue;
        const PixelRect r = layer.tileRect(i);
        for (int64_t y = r.y0; y < r.y1; ++y)
            for (int64_t x = r.x0; x < r.x1; ++x)
                ASSERT_EQ(layer.pixel(x, y).a, 0)
                    << "tile " << i << " not inked at " << x << "," << y;
    }
}

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{150, 97}, {64, 64}, {1, 1}, {65, 130}, {200, 3}};

// A new layer reads its fill everywhere and has written nothing; its tiles cover it exactly,
// the last row and column of tiles cut short by the layer's edges.
TEST(TiledLayerTest, NewLayer) {
    for (const Size s : kSizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        const TiledLayer layer(s.w, s.h, kPaper);
        EXPECT_EQ(layer.fill(), kPaper);
        EXPECT_EQ(layer.tilesX(), (s.w + 63) / 64);
        EXPECT_EQ(layer.tilesY(), (s.h + 63) / 64);
        ASSERT_EQ(layer.tileCount(), size_t(layer.tilesX()) * layer.tilesY());
        RgbaImage cover(s.w, s.h, {0, 0, 0, 0});
        for (size_t i = 0; i < layer.tileCount(); ++i) {
            const PixelRect r = layer.tileRect(i);
            const int64_t tx = int64_t(i) % layer.tilesX(), ty = int64_t(i) / layer.tilesX();
            EXPECT_EQ(r, (PixelRect{tx * kT, ty * kT, std::min<int64_t>((tx + 1) * kT, s.w),
                                    std::min<int64_t>((ty + 1) * kT, s.h)}));
            EXPECT_FALSE(layer.materialised(i));
            for (int64_t y = r.y0; y < r.y1; ++y)
                for (int64_t x = r.x0; x < r.x1; ++x) {
                    Rgba c = cover.pixel(int(x), int(y));
                    ++c.a;
                    cover.setPixel(int(x), int(y), c);
                }
        }
        EXPECT_EQ(cover, RgbaImage(s.w, s.h, {0, 0, 0, 1}));
        EXPECT_TRUE(layer.changedTiles().empty());
        EXPECT_TRUE(layer.inkedTiles().empty());
        EXPECT_TRUE(layer.inkBounds().empty());
        expectLayerIs(layer, RgbaImage(s.w, s.h, kPaper));
    }
}

TEST(TiledLayerTest, SerialTellsLayersApartAndSurvivesAMove) {
    TiledLayer a(10, 10, kPaper), b(10, 10, kPaper);
    EXPECT_NE(a.serial(), b.serial());
    const uint64_t serial = a.serial();
    TiledLayer moved(std::move(a));
    EXPECT_EQ(moved.serial(), serial);
    b = std::move(moved);
    EXPECT_EQ(b.serial(), serial);
}

// Every call that may change pixels moves the version on; reads and writes of nothing do not.
TEST(TiledLayerTest, VersionMovesOnWithEveryChange) {
    TiledLayer layer(150, 97, kPaper);
    uint64_t v = layer.version();
    auto movedOn = [&] {
        const bool moved = layer.version() > v;
        v = layer.version();
        return moved;
    };
    paint(layer, {0, 0, 5, 5}, kRed);
    EXPECT_TRUE(movedOn());
    layer.write({200, 0, 300, 10});  // outside the layer
    (void)layer.pixel(3, 3);
    std::vector<uint8_t> tile(size_t(kT) * kT * 4);
    layer.copyTile(0, tile.data());
    layer.forgetChanges();
    EXPECT_FALSE(movedOn());
    layer.clear();
    EXPECT_TRUE(movedOn());
    layer.restoreTile(0, tile.data());
    EXPECT_TRUE(movedOn());
    layer.reset(kInk);
    EXPECT_TRUE(movedOn());
}

// write(r) records exactly the tiles r covers, as changed and as inked, and the pixels
// written through it land inside r only. Rectangles inside one tile, across tile lines, over
// the layer's edges, wholly outside and empty, on a layer whose size is no multiple of 64.
TEST(TiledLayerTest, WriteRecordsExactlyTheTilesItCovers) {
    const PixelRect rects[] = {{5, 5, 20, 20},     {60, 10, 70, 12},     {63, 63, 65, 65},
                               {100, 30, 170, 70}, {-5, 90, 3, 120},     {140, -20, 151, 1},
                               {0, 0, 150, 97},    {-50, -50, 500, 500}, {128, 64, 129, 65},
                               {150, 0, 160, 97},  {0, 97, 150, 98},     {-10, -10, 0, 50},
                               {20, 20, 20, 40},   {30, 30, 10, 10}};
    for (const PixelRect& r : rects) {
        SCOPED_TRACE(testing::PrintToString(r));
        TiledLayer layer(150, 97, kPaper);
        paint(layer, r, kRed);
        const std::vector<uint32_t> want = tilesOf(layer, r);
        EXPECT_EQ(sorted(layer.changedTiles()), want);
        EXPECT_EQ(sorted(layer.inkedTiles()), want);
        PixelRect box;
        for (uint32_t i : want) box = box.united(layer.tileRect(i));
        EXPECT_EQ(layer.inkBounds(), box);
        for (size_t i = 0; i < layer.tileCount(); ++i)
            EXPECT_EQ(layer.materialised(i), std::count(want.begin(), want.end(), i) == 1) << i;
        RgbaImage model(150, 97, kPaper);
        fillRect(model.view(), r, kRed);
        expectLayerIs(layer, model);
    }
}

// Changes are recorded once per tile until the history takes them; inked tiles gather until
// a clear.
TEST(TiledLayerTest, ChangesAreForgottenInkIsKept) {
    TiledLayer layer(150, 97, kPaper);
    const PixelRect first{10, 10, 70, 20}, second{60, 15, 140, 80}, third{0, 0, 5, 5};
    paint(layer, first, kRed);
    paint(layer, first, kInk);
    EXPECT_EQ(layer.changedTiles().size(), 2u) << "a tile recorded twice";
    layer.forgetChanges();
    EXPECT_TRUE(layer.changedTiles().empty());
    paint(layer, second, kInk);
    EXPECT_EQ(sorted(layer.changedTiles()), tilesOf(layer, second));
    EXPECT_EQ(sorted(layer.inkedTiles()), united(tilesOf(layer, first), tilesOf(layer, second)));
    layer.forgetChanges();
    paint(layer, third, kInk);
    EXPECT_EQ(sorted(layer.changedTiles()), tilesOf(layer, third));
    EXPECT_EQ(sorted(layer.inkedTiles()),
              united(united(tilesOf(layer, first), tilesOf(layer, second)), tilesOf(layer, third)));

    RgbaImage model(150, 97, kPaper);
    fillRect(model.view(), first, kInk);
    fillRect(model.view(), second, kInk);
    fillRect(model.view(), third, kInk);
    expectLayerIs(layer, model);
}

// Clearing makes alpha 0 everywhere and keeps every colour, visiting only what was written:
// tiles never written stay unmaterialised and read the fill colour with alpha 0, also when
// they are written for the first time after the clear.
TEST(TiledLayerTest, ClearZeroesAlphaAndKeepsColours) {
    for (const Rgba fill : {kPaper, Rgba{255, 255, 255, 0}}) {
        SCOPED_TRACE(testing::PrintToString(fill));
        TiledLayer layer(150, 97, fill);
        RgbaImage model(150, 97, fill);
        const PixelRect painted[] = {{3, 3, 40, 40}, {100, 50, 150, 97}, {60, 0, 70, 50}};
        Rgba c = kRed;
        for (const PixelRect& r : painted) {
            paint(layer, r, c);
            fillRect(model.view(), r, c);
            c.g = uint8_t(c.g + 60);
        }
        std::vector<bool> wasMaterialised;
        for (size_t i = 0; i < layer.tileCount(); ++i)
            wasMaterialised.push_back(layer.materialised(i));

        layer.clear();
        clearAlpha(model.view());
        EXPECT_TRUE(layer.inkedTiles().empty());
        EXPECT_TRUE(layer.inkBounds().empty());
        for (size_t i = 0; i < layer.tileCount(); ++i)
            EXPECT_EQ(layer.materialised(i), wasMaterialised[i]) << i;
        expectLayerIs(layer, model);

        // A tile first written after the clear starts out as the fill colour with alpha 0.
        const PixelRect late{10, 70, 12, 72};
        ASSERT_FALSE(layer.materialised(tilesOf(layer, late)[0]));
        paint(layer, late, kInk);
        fillRect(model.view(), late, kInk);
        EXPECT_EQ(layer.inkedTiles(), tilesOf(layer, late));
        expectLayerIs(layer, model);

        // Clearing twice changes nothing more.
        layer.clear();
        layer.clear();
        clearAlpha(model.view());
        expectLayerIs(layer, model);
    }
}

// After reset every pixel reads the new fill, including tiles written before it: their old
// pixels must not come back when they are written again.
TEST(TiledLayerTest, ResetMakesEveryPixelTheNewFill) {
    TiledLayer layer(150, 97, kPaper);
    paint(layer, {0, 0, 150, 97}, kRed);
    paint(layer, {10, 10, 20, 20}, kInk);
    const Rgba fresh{1, 2, 3, 4};
    layer.reset(fresh);
    EXPECT_EQ(layer.fill(), fresh);
    EXPECT_TRUE(layer.inkedTiles().empty());
    for (size_t i = 0; i < layer.tileCount(); ++i) EXPECT_FALSE(layer.materialised(i)) << i;
    RgbaImage model(150, 97, fresh);
    expectLayerIs(layer, model);

    const PixelRect again{60, 60, 70, 70};  // a corner of each of four tiles
    paint(layer, again, kInk);
    fillRect(model.view(), again, kInk);
    EXPECT_EQ(sorted(layer.inkedTiles()), tilesOf(layer, again));
    expectLayerIs(layer, model);
}

// forEachTile hands out each pixel of the rectangle (clipped to the layer) exactly once, in
// parts that each lie in one tile, with pixels for materialised tiles and null for the rest.
TEST(TiledLayerTest, ForEachTileCoversTheRectangleOnce) {
    TiledLayer layer(150, 97, kPaper);
    RgbaImage model(150, 97, kPaper);
    for (const PixelRect& r : {PixelRect{70, 0, 80, 10}, PixelRect{0, 70, 130, 75}}) {
        paint(layer, r, kInk);
        fillRect(model.view(), r, kInk);
    }
    const PixelRect rects[] = {{0, 0, 150, 97},    {63, 63, 65, 65},    {10, 10, 11, 11},
                               {-20, -20, 70, 30}, {100, 60, 300, 300}, {64, 0, 128, 64},
                               {149, 96, 150, 97}, {200, 0, 300, 50},   {5, 5, 5, 50}};
    for (const PixelRect& r : rects) {
        SCOPED_TRACE(testing::PrintToString(r));
        const PixelRect clipped = r.intersected(layer.bounds());
        std::vector<int> seen(150 * 97, 0);
        layer.forEachTile(r, [&](const PixelRect& part, const uint8_t* px) {
            ASSERT_FALSE(part.empty());
            ASSERT_EQ(part.intersected(clipped), part) << "part outside the rectangle";
            const size_t tile = size_t((part.y0 / kT) * layer.tilesX() + part.x0 / kT);
            ASSERT_EQ(part.intersected(layer.tileRect(tile)), part) << "part across tiles";
            ASSERT_EQ(px != nullptr, layer.materialised(tile));
            for (int64_t y = part.y0; y < part.y1; ++y)
                for (int64_t x = part.x0; x < part.x1; ++x) {
                    ++seen[size_t(y) * 150 + x];
                    const Rgba want = model.pixel(int(x), int(y));
                    if (px) {
                        const uint8_t* p = px + (y - part.y0) * layer.stride() + (x - part.x0) * 4;
                        ASSERT_EQ((Rgba{p[0], p[1], p[2], p[3]}), want) << x << "," << y;
                    } else {
                        ASSERT_EQ(layer.fill(), want) << x << "," << y;
                    }
                }
        });
        for (int y = 0; y < 97; ++y)
            for (int x = 0; x < 150; ++x) {
                const bool in =
                    x >= clipped.x0 && x < clipped.x1 && y >= clipped.y0 && y < clipped.y1;
                ASSERT_EQ(seen[size_t(y) * 150 + x], in ? 1 : 0) << x << "," << y;
            }
    }
}

// A tile copied out and put back reads as it did, on full and cut-short tiles; a tile put
// back as null reads the fill colour. Putting back records ink but not a change.
TEST(TiledLayerTest, CopyAndRestoreTileRoundTrip) {
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> byte(0, 255);
    TiledLayer layer(150, 97, kPaper);
    const ImageView all = layer.write(layer.bounds()).local();
    RgbaImage original(150, 97);
    for (int y = 0; y < 97; ++y)
        for (int x = 0; x < 150; ++x) {
            const Rgba c{uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)),
                         uint8_t(byte(rng))};
            uint8_t* p = all.at(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            original.setPixel(x, y, c);
        }
    expectLayerIs(layer, original);

    std::vector<std::vector<uint8_t>> saved;
    for (size_t i = 0; i < layer.tileCount(); ++i) {
        const PixelRect r = layer.tileRect(i);
        std::vector<uint8_t> bytes(size_t(r.width() * r.height()) * 4 + 8, 0xee);
        layer.copyTile(i, bytes.data());
        EXPECT_EQ(bytes[bytes.size() - 8], 0xee) << "copied past the tile " << i;
        bytes.resize(bytes.size() - 8);
        for (int64_t y = r.y0; y < r.y1; ++y)
            for (int64_t x = r.x0; x < r.x1; ++x) {
                const uint8_t* p = &bytes[size_t((y - r.y0) * r.width() + (x - r.x0)) * 4];
                ASSERT_EQ((Rgba{p[0], p[1], p[2], p[3]}), original.pixel(int(x), int(y)))
                    << "tile " << i << " at " << x << "," << y;
            }
        EXPECT_EQ(layer.tilePixels(i), all.at(r.x0, r.y0));
        saved.push_back(std::move(bytes));
    }

    paint(layer, layer.bounds(), kRed);
    layer.forgetChanges();
    for (size_t i = 0; i < layer.tileCount(); ++i) layer.restoreTile(i, saved[i].data());
    EXPECT_TRUE(layer.changedTiles().empty());
    EXPECT_EQ(sorted(layer.inkedTiles()), tilesOf(layer, layer.bounds()));
    expectLayerIs(layer, original);

    // Null puts the fill colour back, on a full tile and on the cut-short corner tile.
    RgbaImage model = original;
    for (size_t i : {size_t(0), layer.tileCount() - 1}) {
        layer.restoreTile(i, nullptr);
        fillRect(model.view(), layer.tileRect(i), kPaper);
    }
    EXPECT_TRUE(layer.changedTiles().empty());
    expectLayerIs(layer, model);
}

// Restoring into a layer that never wrote the tile materialises just that tile; restoring
// null there leaves it as the fill.
TEST(TiledLayerTest, RestoreIntoUnwrittenTiles) {
    TiledLayer layer(150, 97, kPaper);
    const size_t corner = layer.tileCount() - 1;  // 22 x 33
    const PixelRect r = layer.tileRect(corner);
    ASSERT_EQ(r, (PixelRect{128, 64, 150, 97}));
    std::vector<uint8_t> bytes;
    RgbaImage model(150, 97, kPaper);
    for (int64_t y = r.y0; y < r.y1; ++y)
        for (int64_t x = r.x0; x < r.x1; ++x) {
            const Rgba c{uint8_t(x), uint8_t(y), uint8_t(x ^ y), uint8_t(x + y)};
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
            model.setPixel(int(x), int(y), c);
        }
    layer.restoreTile(0, nullptr);
    EXPECT_FALSE(layer.materialised(0));
    layer.restoreTile(corner, bytes.data());
    EXPECT_TRUE(layer.materialised(corner));
    for (size_t i = 0; i + 1 < layer.tileCount(); ++i) EXPECT_FALSE(layer.materialised(i)) << i;
    EXPECT_EQ(layer.inkedTiles(), std::vector<uint32_t>{uint32_t(corner)});
    EXPECT_TRUE(layer.changedTiles().empty());
    expectLayerIs(layer, model);
}

// Random sequences of everything that changes pixels, against the model after every step.
TEST(TiledLayerTest, RandomOperationsMatchTheModel) {
    std::mt19937 rng(2024);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto colour = [&] {
        return Rgba{uint8_t(pick(0, 255)), uint8_t(pick(0, 255)), uint8_t(pick(0, 255)),
                    uint8_t(pick(0, 3) == 0 ? 0 : pick(0, 255))};
    };
    for (const Size s : {Size{150, 97}, Size{65, 130}}) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        TiledLayer layer(s.w, s.h, kPaper);
        RgbaImage model(s.w, s.h, kPaper);
        std::vector<std::pair<size_t, std::vector<uint8_t>>> copies;
        for (int step = 0; step < 120; ++step) {
            SCOPED_TRACE(step);
            const int op = pick(0, 9);
            if (op < 6) {
                const int x0 = pick(-20, s.w + 5), y0 = pick(-20, s.h + 5);
                const PixelRect r{x0, y0, x0 + pick(0, 80), y0 + pick(0, 80)};
                const Rgba c = colour();
                paint(layer, r, c);
                fillRect(model.view(), r, c);
            } else if (op == 6) {
                layer.clear();
                clearAlpha(model.view());
            } else if (op == 7 && pick(0, 2) == 0) {
                const Rgba c = colour();
                layer.reset(c);
                model = RgbaImage(s.w, s.h, c);
            } else if (op == 8) {
                const size_t i = size_t(pick(0, int(layer.tileCount()) - 1));
                if (!layer.materialised(i)) continue;
                const PixelRect r = layer.tileRect(i);
                std::vector<uint8_t> bytes(size_t(r.width() * r.height()) * 4);
                layer.copyTile(i, bytes.data());
                copies.emplace_back(i, std::move(bytes));
            } else if (op == 9 && !copies.empty()) {
                const auto& [i, bytes] = copies[size_t(pick(0, int(copies.size()) - 1))];
                const PixelRect r = layer.tileRect(i);
                const bool null = pick(0, 3) == 0;
                layer.restoreTile(i, null ? nullptr : bytes.data());
                for (int64_t y = r.y0; y < r.y1; ++y)
                    for (int64_t x = r.x0; x < r.x1; ++x) {
                        const uint8_t* p = &bytes[size_t((y - r.y0) * r.width() + x - r.x0) * 4];
                        model.setPixel(int(x), int(y),
                                       null ? layer.fill() : Rgba{p[0], p[1], p[2], p[3]});
                    }
            }
            expectLayerIs(layer, model);
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// Keeps, for each tile it is told to unshare, the pixels the tile held at that moment.
struct TakingSharer : TileSharer {
    const TiledLayer* layer = nullptr;
    std::map<size_t, std::vector<uint8_t>> taken;
    void unshare(size_t tile) override {
        const PixelRect r = layer->tileRect(tile);
        std::vector<uint8_t> px(size_t(r.width() * r.height() * 4));
        layer->copyTile(tile, px.data());
        taken[tile] = px;
    }
    void released() override { ++releases; }
    int releases = 0;
};

// The sharer hears once that the layer let go of the buffer its tiles lie in, however that
// happens; and not while the layer still holds it.
TEST(TiledLayerTest, TheSharerIsToldWhenTheLayerLetsGoOfItsBuffer) {
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<TiledLayer>&)> letGo;
    } cases[] = {
        {"the layer ends", [](std::unique_ptr<TiledLayer>& l) { l.reset(); }},
        {"another layer is moved over it",
         [](std::unique_ptr<TiledLayer>& l) { *l = TiledLayer(10, 10, kPaper); }},
        {"reset to a fill colour", [](std::unique_ptr<TiledLayer>& l) { l->reset(kInk); }},
        {"a new sharer",
         [](std::unique_ptr<TiledLayer>& l) { l->shareTile(0, std::make_shared<TakingSharer>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = std::make_unique<TiledLayer>(2 * kT, kT, kPaper);
        paint(*layer, layer->bounds(), kInk);
        auto sharer = std::make_shared<TakingSharer>();
        sharer->layer = layer.get();
        layer->shareTile(0, sharer);
        layer->shareTile(1, sharer);
        paint(*layer, {0, 0, 5, 5}, kRed);  // a change: tile 0 is handed over, nothing let go
        EXPECT_EQ(sharer->releases, 0);
        c.letGo(layer);
        EXPECT_EQ(sharer->releases, 1);
        layer.reset();
        EXPECT_EQ(sharer->releases, 1);
    }
}

// Every way of changing a layer's pixels first hands each shared tile it changes over to the
// sharer, while the tile still holds what was shared; tiles it leaves alone stay shared.
TEST(TiledLayerTest, ChangesHandSharedTilesOverFirst) {
    struct Case {
        const char* name;
        std::function<void(TiledLayer&)> change;
        std::set<size_t> handedOver;  // of the shared tiles 0, 1 and 4
    };
    const std::vector<uint8_t> red(size_t(kT * kT * 4), 200);
    const Case cases[] = {
        {"write",
         [](TiledLayer& l) {
             paint(l, {70, 10, 80, 20}, kRed);
         },
         {1}},
        {"write across tiles",
         [](TiledLayer& l) {
             paint(l, {60, 60, 70, 70}, kRed);
         },
         {0, 1, 4}},
        {"overwrite",
         [](TiledLayer& l) {
             l.overwrite({0, 0, kT, kT});
         },
         {0}},
        {"clear", [](TiledLayer& l) { l.clear(); }, {0, 1, 4}},
        {"restore a tile", [&](TiledLayer& l) { l.restoreTile(4, red.data()); }, {4}},
        {"restore a tile to the fill", [](TiledLayer& l) { l.restoreTile(1, nullptr); }, {1}},
        {"write elsewhere",
         [](TiledLayer& l) {
             paint(l, {130, 70, 140, 75}, kRed);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiledLayer layer(3 * kT + 5, 2 * kT + 3, kPaper);
        paint(layer, layer.bounds(), kInk);
        paint(layer, {3, 5, 100, 90}, kRed);
        auto sharer = std::make_shared<TakingSharer>();
        sharer->layer = &layer;
        std::map<size_t, std::vector<uint8_t>> shared;
        for (size_t t : {0, 1, 4}) {
            layer.shareTile(t, sharer);
            const PixelRect r = layer.tileRect(t);
            shared[t].resize(size_t(r.width() * r.height() * 4));
            layer.copyTile(t, shared[t].data());
        }
        c.change(layer);
        std::set<size_t> handed;
        for (const auto& [t, px] : sharer->taken) {
            handed.insert(t);
            EXPECT_EQ(px, shared[t]) << "tile " << t << " changed before it was handed over";
        }
        EXPECT_EQ(handed, c.handedOver);
        for (size_t t : {0, 1, 4}) EXPECT_EQ(layer.shared(t), !c.handedOver.count(t)) << t;
    }
}

// A reset leaves the shared pixels to the sharer: the buffer it holds keeps them, and the
// layer writes new pixels elsewhere.
TEST(TiledLayerTest, ResetLeavesSharedPixelsToTheSharer) {
    TiledLayer layer(2 * kT, kT, kPaper);
    paint(layer, layer.bounds(), kInk);
    auto sharer = std::make_shared<TakingSharer>();
    sharer->layer = &layer;
    layer.shareTile(1, sharer);
    const std::shared_ptr<uint8_t[]> kept = layer.pixelBuffer();
    layer.reset(kPaper);
    EXPECT_FALSE(layer.shared(1));
    paint(layer, layer.bounds(), kRed);
    EXPECT_TRUE(sharer->taken.empty());
    EXPECT_EQ(layer.pixel(kT + 1, 1), kRed);
    const uint8_t* p = kept.get() + kT * 4;  // tile 1's first pixel in the old buffer
    EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), kInk);
}

}  // namespace
}  // namespace kb
