#include "history/tile_history.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "raster/fill.h"

namespace kb {
namespace {

constexpr size_t kNoBudget = std::numeric_limits<size_t>::max();
constexpr size_t kFullTileBytes = 64 * 64 * 4;

// A picture's pixels as plain bytes, row after row.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    friend bool operator==(const Pixels&, const Pixels&) = default;

    static Pixels blank(int w, int h, Rgba c = {}) {
        Pixels p{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
        p.fill({0, 0, w, h}, c);
        return p;
    }
    void fill(const PixelRect& r, Rgba c) {
        const PixelRect k = r.intersected({0, 0, w, h});
        for (int64_t y = k.y0; y < k.y1; ++y)
            for (int64_t x = k.x0; x < k.x1; ++x) {
                uint8_t* p = &px[(size_t(y) * w + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
    }
};

Pixels read(const TiledLayer& pic) {
    Pixels out{pic.width(), pic.height(), {}};
    out.px.reserve(size_t(pic.width()) * pic.height() * 4);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const Rgba c = pic.pixel(x, y);
            out.px.insert(out.px.end(), {c.r, c.g, c.b, c.a});
        }
    return out;
}

void paint(TiledLayer& pic, const PixelRect& r, Rgba c) { fillRect(pic.write(r), r, c); }

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 200, 0, 255}, kBlue{0, 0, 255, 128};

TEST(TileHistoryTest, TypicalEditUndoRedo) {
    TiledLayer pic(150, 97, Rgba{});
    paint(pic, {10, 10, 40, 40}, kRed);
    TileHistory h(kNoBudget);
    h.reset(pic);
    EXPECT_EQ(h.size(), 1u);
    EXPECT_EQ(h.current(), 0u);
    EXPECT_EQ(h.entryWidth(0), 150);
    EXPECT_EQ(h.entryHeight(0), 97);
    const Pixels original = read(pic);

    paint(pic, {30, 30, 140, 90}, kGreen);
    h.push(pic);
    EXPECT_EQ(h.size(), 2u);
    EXPECT_EQ(h.current(), 1u);
    const Pixels green = read(pic);

    h.restore(0, pic);
    EXPECT_EQ(h.current(), 0u);
    EXPECT_EQ(read(pic), original);
    h.restore(1, pic);
    EXPECT_EQ(read(pic), green);

    // Unpushed painting is undone by restoring the current entry.
    paint(pic, {0, 0, 150, 97}, kBlue);
    h.restore(1, pic);
    EXPECT_EQ(read(pic), green);

    // A push after an undo drops the redo branch.
    h.restore(0, pic);
    paint(pic, {100, 0, 150, 20}, kBlue);
    h.push(pic);
    EXPECT_EQ(h.size(), 2u);
    EXPECT_EQ(h.current(), 1u);
    Pixels expected = original;
    expected.fill({100, 0, 150, 20}, kBlue);
    EXPECT_EQ(read(pic), expected);
    h.restore(0, pic);
    EXPECT_EQ(read(pic), original);
    h.restore(1, pic);
    EXPECT_EQ(read(pic), expected);
}

TEST(TileHistoryTest, PaintingNeverChangesAStoredEntry) {
    TiledLayer pic(150, 97, Rgba{});
    TileHistory h(kNoBudget);
    h.reset(pic);
    const Pixels blank = read(pic);
    paint(pic, {0, 0, 70, 70}, kRed);
    h.push(pic);
    const Pixels red = read(pic);

    // Paint the same tiles after the push, after an undo and after a redo, then go back.
    paint(pic, {20, 20, 90, 90}, kGreen);
    h.restore(0, pic);
    EXPECT_EQ(read(pic), blank);
    paint(pic, {0, 0, 150, 97}, kBlue);
    h.restore(1, pic);
    EXPECT_EQ(read(pic), red);
    paint(pic, {60, 60, 64, 64}, kGreen);
    h.restore(0, pic);
    EXPECT_EQ(read(pic), blank);
    h.restore(1, pic);
    EXPECT_EQ(read(pic), red);
}

TEST(TileHistoryTest, PushWithoutChangeStillAddsAnEntry) {
    TiledLayer pic(150, 97, Rgba{});
    paint(pic, {5, 5, 100, 50}, kRed);
    TileHistory h(kNoBudget);
    h.reset(pic);
    const size_t held = h.heldBytes();
    h.push(pic);
    h.push(pic);
    EXPECT_EQ(h.size(), 3u);
    EXPECT_EQ(h.current(), 2u);
    EXPECT_EQ(h.heldBytes(), held);  // the entries share every tile

    // Also after an undo: the redo branch goes, the unchanged picture is the new entry.
    h.restore(0, pic);
    h.push(pic);
    EXPECT_EQ(h.size(), 2u);
    EXPECT_EQ(h.current(), 1u);
    const Pixels now = read(pic);
    h.restore(0, pic);
    EXPECT_EQ(read(pic), now);
}

// A fill of the whole picture makes every tile the new fill colour without writing one; the
// push stores no tile, and a clear after it none either. Undo and redo across both bring every
// pixel back, painting after them included.
TEST(TileHistoryTest, FillAndClearOfTheWholePictureStoreNoTiles) {
    TiledLayer pic(150, 97, Rgba{});
    paint(pic, {10, 10, 80, 40}, kRed);
    TileHistory h(kNoBudget);
    h.reset(pic);
    const Pixels painted = read(pic);

    const Rgba fill{30, 60, 90, 255};
    pic.reset(fill);
    // The picture let go of its buffer, whose two written tiles the first entry reads in
    // place: the buffer lives on for the entry alone, and the history counts all of it.
    const size_t held = h.heldBytes();
    EXPECT_EQ(held, size_t(150 * 97 * 4));
    h.push(pic);
    EXPECT_EQ(h.heldBytes(), held);
    const Pixels filled = Pixels::blank(150, 97, fill);
    EXPECT_EQ(read(pic), filled);

    pic.clear();
    h.push(pic);
    EXPECT_EQ(h.heldBytes(), held);
    const Pixels cleared = Pixels::blank(150, 97, {30, 60, 90, 0});
    EXPECT_EQ(read(pic), cleared);

    // Paint on the cleared picture: only the painted tiles are stored.
    paint(pic, {70, 0, 75, 5}, kGreen);
    h.push(pic);
    EXPECT_EQ(h.heldBytes(), held + kFullTileBytes);
    Pixels last = cleared;
    last.fill({70, 0, 75, 5}, kGreen);

    const Pixels expected[] = {painted, filled, cleared, last};
    for (size_t i : {2u, 0u, 1u, 3u, 0u, 2u, 1u, 3u}) {
        h.restore(i, pic);
        EXPECT_EQ(read(pic), expected[i]) << "entry " << i;
    }
    // An unpushed scribble over a filled picture is undone too, and a push after an undo to
    // the fill drops what came after it.
    h.restore(1, pic);
    paint(pic, {0, 0, 150, 97}, kBlue);
    h.restore(1, pic);
    EXPECT_EQ(read(pic), filled);
    paint(pic, {140, 90, 150, 97}, kBlue);
    h.push(pic);
    EXPECT_EQ(h.size(), 3u);
    Pixels after = filled;
    after.fill({140, 90, 150, 97}, kBlue);
    h.restore(0, pic);
    EXPECT_EQ(read(pic), painted);
    h.restore(2, pic);
    EXPECT_EQ(read(pic), after);
}

// Where the picture is not the layer the history last saw: another size, another fill colour,
// or a layer of the same size that holds something else.
struct ForeignLayerCase {
    const char* name;
    int w, h;
    Rgba fill;
    bool scribbled;  // written before the restore
};

class TileHistoryForeignLayerTest : public testing::TestWithParam<ForeignLayerCase> {};

TEST_P(TileHistoryForeignLayerTest, PushCapturesItAndRestoreFillsIt) {
    const ForeignLayerCase& c = GetParam();
    TiledLayer pic(150, 97, Rgba{});
    paint(pic, {10, 70, 140, 80}, kRed);
    TileHistory h(kNoBudget);
    h.reset(pic);
    const Pixels first = read(pic);

    // The caller replaces the picture (a new size, an opened file) and pushes it.
    pic = TiledLayer(c.w, c.h, c.fill);
    paint(pic, {c.w / 3, c.h / 3, c.w, c.h}, kGreen);
    h.push(pic);
    EXPECT_EQ(h.size(), 2u);
    EXPECT_EQ(h.entryWidth(1), c.w);
    EXPECT_EQ(h.entryHeight(1), c.h);
    const Pixels second = read(pic);

    // Undo across: the caller makes a layer of the entry's size.
    TiledLayer back(h.entryWidth(0), h.entryHeight(0), c.fill);
    if (c.scribbled) paint(back, {0, 0, 150, 97}, kBlue);
    h.restore(0, back);
    EXPECT_EQ(read(back), first);

    TiledLayer forward(h.entryWidth(1), h.entryHeight(1), Rgba{});
    if (c.scribbled) paint(forward, {0, 0, c.w, c.h}, kBlue);
    h.restore(1, forward);
    EXPECT_EQ(read(forward), second);

    // That layer is now in step: painting and pushing on it works as usual.
    paint(forward, {0, 0, 20, 20}, kRed);
    h.push(forward);
    const Pixels third = read(forward);
    h.restore(1, forward);
    EXPECT_EQ(read(forward), second);
    h.restore(2, forward);
    EXPECT_EQ(read(forward), third);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TileHistoryForeignLayerTest,
    testing::Values(ForeignLayerCase{"larger", 200, 130, Rgba{}, false},
                    ForeignLayerCase{"smaller", 70, 50, Rgba{}, true},
                    ForeignLayerCase{"sameSizeScribbled", 150, 97, Rgba{}, true},
                    ForeignLayerCase{"otherFill", 150, 97, Rgba{10, 20, 30, 255}, false},
                    ForeignLayerCase{"otherFillScribbled", 90, 160, Rgba{0, 0, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Random painting, pushes, undos, redos and jumps, checked after every step against a list of
// full copies of the picture.
struct RandomCase {
    uint32_t seed;
    int w, h;
    size_t budgetInPictures;  // 0: no budget
    bool fills = false;       // also fills of the whole picture and clears, each pushed
    // Also the picture replaced by a new layer with the same pixels (as an open or a canvas
    // size makes one), then pushed or made the only entry: the history reads that layer's
    // tiles in place until something changes them.
    bool reopens = false;
};

// A new layer holding the same pixels, every tile written, as a decoder makes one.
TiledLayer remade(const TiledLayer& pic) {
    TiledLayer out(pic.width(), pic.height(), pic.fill());
    const WriteView v = out.write(out.bounds());
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const Rgba c = pic.pixel(x, y);
            uint8_t* q = v.at(x, y);
            q[0] = c.r, q[1] = c.g, q[2] = c.b, q[3] = c.a;
        }
    return out;
}

class TileHistoryRandomTest : public testing::TestWithParam<RandomCase> {};

TEST_P(TileHistoryRandomTest, MatchesFullCopies) {
    const RandomCase& c = GetParam();
    std::mt19937 rng(c.seed);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    TiledLayer pic(c.w, c.h, Rgba{});
    Pixels live = Pixels::blank(c.w, c.h);
    const size_t budget =
        c.budgetInPictures ? c.budgetInPictures * size_t(c.w) * c.h * 4 : kNoBudget;
    TileHistory h(budget);
    h.reset(pic);
    std::vector<Pixels> entries{live};
    size_t cur = 0;

    for (int step = 0; step < 400; ++step) {
        const int op = uniform(0, c.reopens ? 13 : c.fills ? 11 : 9);
        if (op >= 12) {
            pic = remade(pic);
            if (op == 12) {
                h.push(pic);
                entries.resize(cur + 1);
                entries.push_back(live);
                const size_t dropped = entries.size() - h.size();
                entries.erase(entries.begin(), entries.begin() + dropped);
            } else {
                h.reset(pic);
                entries = {live};
            }
            cur = entries.size() - 1;
        } else if (op >= 10) {
            if (op == 10) {
                const Rgba col{uint8_t(uniform(0, 255)), uint8_t(uniform(0, 255)),
                               uint8_t(uniform(0, 255)), uint8_t(uniform(0, 1) * 255)};
                pic.reset(col);
                live = Pixels::blank(c.w, c.h, col);
            } else {
                pic.clear();
                for (size_t i = 3; i < live.px.size(); i += 4) live.px[i] = 0;
            }
            h.push(pic);
            entries.resize(cur + 1);
            entries.push_back(live);
            const size_t dropped = entries.size() - h.size();
            entries.erase(entries.begin(), entries.begin() + dropped);
            cur = entries.size() - 1;
        } else if (op <= 4) {
            // One to three rectangles, some reaching past the edges; pushed most of the time.
            for (int n = uniform(1, 3); n > 0; --n) {
                const int x = uniform(-20, c.w), y = uniform(-20, c.h);
                const PixelRect r{x, y, x + uniform(1, std::max(2, c.w / 2)),
                                  y + uniform(1, std::max(2, c.h / 2))};
                const Rgba col{uint8_t(uniform(0, 255)), uint8_t(uniform(0, 255)),
                               uint8_t(uniform(0, 255)), uint8_t(uniform(0, 255))};
                paint(pic, r, col);
                live.fill(r, col);
            }
            if (op <= 3) {
                h.push(pic);
                entries.resize(cur + 1);
                entries.push_back(live);
                // The budget may have dropped the oldest entries.
                ASSERT_LE(h.size(), entries.size());
                const size_t dropped = entries.size() - h.size();
                entries.erase(entries.begin(), entries.begin() + dropped);
                cur = entries.size() - 1;
            }
        } else if (op == 5) {
            h.push(pic);  // nothing painted since
            entries.resize(cur + 1);
            entries.push_back(live);
            const size_t dropped = entries.size() - h.size();
            entries.erase(entries.begin(), entries.begin() + dropped);
            cur = entries.size() - 1;
        } else {
            size_t to = cur;
            if (op == 6 && cur > 0) to = cur - 1;
            if (op == 7 && cur + 1 < entries.size()) to = cur + 1;
            if (op >= 8) to = size_t(uniform(0, int(entries.size()) - 1));
            h.restore(to, pic);
            cur = to;
            live = entries[cur];
        }
        ASSERT_EQ(h.size(), entries.size()) << "step " << step;
        ASSERT_EQ(h.current(), cur) << "step " << step;
        ASSERT_EQ(read(pic), live) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, TileHistoryRandomTest,
    testing::Values(RandomCase{1, 150, 97, 0}, RandomCase{2, 150, 97, 0}, RandomCase{3, 150, 97, 0},
                    RandomCase{4, 150, 97, 3}, RandomCase{5, 1, 1, 0}, RandomCase{6, 63, 65, 2},
                    // 301 tiles in a row: spans two chunks of tiles.
                    RandomCase{7, 19201, 3, 0}, RandomCase{8, 19201, 3, 4},
                    // Fills and clears among the painting.
                    RandomCase{11, 150, 97, 0, true}, RandomCase{12, 150, 97, 3, true},
                    RandomCase{13, 63, 65, 0, true}, RandomCase{14, 19201, 3, 0, true},
                    // Pictures replaced by new layers among the painting, fills and clears.
                    RandomCase{21, 150, 97, 0, true, true}, RandomCase{22, 150, 97, 3, true, true},
                    RandomCase{23, 63, 65, 2, true, true},
                    RandomCase{24, 19201, 3, 0, true, true}));

TEST(TileHistoryTest, BudgetDropsTheOldestEntriesButNeverTheCurrent) {
    // 128 x 128: four full tiles, all written.
    TiledLayer pic(128, 128, Rgba{});
    paint(pic, {0, 0, 128, 128}, kRed);
    TileHistory h(4 * kFullTileBytes + 2 * kFullTileBytes);
    h.reset(pic);
    EXPECT_EQ(h.heldBytes(), 4 * kFullTileBytes);

    std::vector<Pixels> seen{read(pic)};
    const PixelRect tiles[] = {{0, 0, 64, 64}, {64, 0, 128, 64}, {0, 64, 64, 128}};
    for (const PixelRect& r : tiles) {
        paint(pic, r, kGreen);
        h.push(pic);
        seen.push_back(read(pic));
    }
    // The third push went past the budget: entry 0 went, and with it the only copy of its
    // first tile.
    EXPECT_EQ(h.size(), 3u);
    EXPECT_EQ(h.current(), 2u);
    EXPECT_EQ(h.heldBytes(), 6 * kFullTileBytes);
    h.restore(0, pic);
    EXPECT_EQ(read(pic), seen[1]);
    h.restore(2, pic);
    EXPECT_EQ(read(pic), seen[3]);

    // A budget smaller than one entry keeps the current entry alone, and undo stops there.
    h.setBudget(1);
    paint(pic, {100, 100, 128, 128}, kBlue);
    h.push(pic);
    EXPECT_EQ(h.size(), 1u);
    EXPECT_EQ(h.current(), 0u);
    EXPECT_EQ(h.heldBytes(), 4 * kFullTileBytes);
    const Pixels last = read(pic);
    paint(pic, {0, 0, 128, 128}, kGreen);
    h.restore(0, pic);
    EXPECT_EQ(read(pic), last);
    for (int i = 0; i < 5; ++i) {
        paint(pic, {i * 10, 0, i * 10 + 5, 128}, kRed);
        h.push(pic);
        EXPECT_EQ(h.size(), 1u);
        EXPECT_LE(h.heldBytes(), 4 * kFullTileBytes);
    }
}

// A push stores the tiles the painting touched and nothing else (150 x 97: tile columns
// 64, 64, 22 wide, tile rows 64, 33 high).
struct PushBytesCase {
    PixelRect painted;
    size_t bytes;
};

class TileHistoryPushBytesTest : public testing::TestWithParam<PushBytesCase> {};

TEST_P(TileHistoryPushBytesTest, CostsTheTouchedTilesOnly) {
    for (bool materialisedFirst : {false, true}) {
        TiledLayer pic(150, 97, Rgba{});
        if (materialisedFirst) paint(pic, {0, 0, 150, 97}, kRed);
        TileHistory h(kNoBudget);
        h.reset(pic);
        const size_t before = h.heldBytes();
        paint(pic, GetParam().painted, kBlue);
        h.push(pic);
        EXPECT_EQ(h.heldBytes() - before, GetParam().bytes)
            << "materialised first: " << materialisedFirst;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rects, TileHistoryPushBytesTest,
    testing::Values(PushBytesCase{{10, 10, 20, 20}, kFullTileBytes},
                    PushBytesCase{{60, 60, 70, 70}, 2 * kFullTileBytes + 2 * 64 * 33 * 4},
                    PushBytesCase{{140, 90, 150, 97}, 22 * 33 * 4},
                    PushBytesCase{{-10, -10, 5, 5}, kFullTileBytes},
                    PushBytesCase{{0, 63, 150, 65},
                                  2 * kFullTileBytes + 22 * 64 * 4 + 2 * 64 * 33 * 4 + 22 * 33 * 4},
                    PushBytesCase{{200, 0, 300, 50}, 0}));

// Bytes the process has taken from malloc and not given back (heap and mapped chunks).
size_t allocatedBytes() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

bool sanitizerReplacesMalloc() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// A picture read in place by the history (as an opened one is), painted over in all tiles but
// a few, pushed, then replaced by a new picture (canvas size, an undo across sizes): the old
// buffer now lives only for the history's views. Few views: they take their own copies and the
// buffer goes. Many: the buffer stays and the history counts all of it. Either way what the
// history counts is what it keeps alive, round after round.
TEST(TileHistoryTest, ACountOfWhatItHoldsWhenAReadInPlacePictureIsReplaced) {
    constexpr int kSide = 2048;  // 1024 tiles, 16 MB
    constexpr size_t kBuffer = size_t(kSide) * kSide * 4;
    const size_t before = allocatedBytes();
    auto newPicture = [&](Rgba c) {
        TiledLayer pic(kSide, kSide, Rgba{});
        paint(pic, {0, 0, kSide, kSide}, c);
        return pic;
    };
    struct Case {
        const char* name;
        std::vector<PixelRect> repainted;  // painted over before the picture is replaced
        bool bufferStays;
    } cases[] = {
        {"all tiles but the first painted over",
         {{64, 0, kSide, 64}, {0, 64, kSide, kSide}},
         false},
        {"the first tile painted over", {{0, 0, 64, 64}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileHistory h(kNoBudget);
        TiledLayer pic = newPicture(kRed);
        h.reset(pic);
        size_t lastGap = 0;
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            for (const PixelRect& r : c.repainted) paint(pic, r, kGreen);
            h.push(pic);
            const std::weak_ptr<uint8_t[]> old = pic.pixelBuffer();
            const size_t heldBefore = h.heldBytes();
            pic = newPicture(round % 2 ? kRed : kBlue);
            EXPECT_EQ(!old.expired(), c.bufferStays);
            if (c.bufferStays) {
                // The views counted their 1023 tiles; now the whole buffer counts.
                EXPECT_EQ(h.heldBytes(), heldBefore + kFullTileBytes);
            }
            h.push(pic);
            if (sanitizerReplacesMalloc()) continue;
            // Allocated beyond what the history counts and the live picture: free blocks of
            // the history's slabs, which it uses again. It must not grow from round to round.
            // (The live picture's tiles are counted as the views that read them.)
            const size_t counted = h.heldBytes();
            const size_t really = allocatedBytes() - before;
            ASSERT_GE(really + (4u << 20), counted);
            const size_t gap = really > counted ? really - counted : 0;
            if (round > 0)
                EXPECT_LE(gap, lastGap + (4u << 20))
                    << "allocated " << really << ", counted " << counted;
            lastGap = gap;
        }
        // Dropping every entry but the current one lets every old buffer go, and the count
        // with it.
        h.setBudget(1);
        paint(pic, {0, 0, 10, 10}, kGreen);
        h.push(pic);
        EXPECT_EQ(h.size(), 1u);
        EXPECT_LE(h.heldBytes(), kBuffer);
    }
}

TEST(TileHistoryDeathTest, CheckCatchesAPictureChangedBehindItsBack) {
    // restoreTile puts pixels back without recording the tile as changed (it is the
    // history's own way in), so a push after a stray restore cannot know; the check must.
    auto run = [] {
        TiledLayer pic(150, 97, Rgba{});
        TileHistory h(kNoBudget);
        h.reset(pic);
        paint(pic, {0, 0, 30, 30}, kRed);
        h.push(pic);
        std::vector<uint8_t> stray(64 * 64 * 4, 7);
        pic.restoreTile(0, stray.data());
        h.push(pic);
    };
    EXPECT_DEATH(run(), "differs from the picture");
}

}  // namespace
}  // namespace kb
