// The grid of self-pastes and the layer region helpers against whole-image references.
#include "raster/self_paste_grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "raster/disc_union.h"
#include "raster/layer_region.h"
#include "raster/mask_paste.h"
#include "raster/rgba_image.h"

namespace kb {

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "[" << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1 << ")";
}

namespace {

// What a layer and its reference image hold, drawn into both the same way.
struct Pair {
    TiledLayer layer;
    RgbaImage ref;
    Pair(int w, int h, Rgba fill) : layer(w, h, fill), ref(w, h, fill) {}

    // A stroke as the normal brush paints it: a few events of 41 dabs in one colour, each
    // pasted through the colour's alpha.
    void stroke(std::vector<std::pair<int, int>> points, double r, Rgba c) {
        DiscUnion discs;
        std::vector<Span> spans;
        const ColourSpanPaster paster(c);
        for (size_t p = 0; p < points.size(); ++p) {
            const auto [x, y] = points[p];
            const auto [px, py] = points[p == 0 ? 0 : p - 1];
            std::vector<DabCentre> centres;
            for (int i = 0; i <= 40; ++i)
                centres.push_back({x - i * (x - px) / 41.0, y - i * (y - py) / 41.0});
            const PixelRect box = discs.rasterize(centres, r, layer.bounds(), spans);
            if (box.empty()) continue;
            const WriteView v = layer.write(box);
            for (const Span& s : spans) {
                paster.paste(v.at(s.x0, s.y), s.x1 - s.x0);
                paster.paste(ref.view().at(s.x0, s.y), s.x1 - s.x0);
            }
        }
    }
    // Random pixels, any alpha, in r.
    void noise(std::mt19937& rng, const PixelRect& r, bool transparent) {
        std::uniform_int_distribution<int> byte(0, 255);
        const WriteView v = layer.write(r);
        for (int64_t y = r.y0; y < r.y1; ++y)
            for (int64_t x = r.x0; x < r.x1; ++x) {
                const uint8_t px[4] = {uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)),
                                       uint8_t(transparent       ? 0
                                               : byte(rng) < 100 ? 0
                                                                 : byte(rng))};
                std::memcpy(v.at(x, y), px, 4);
                std::memcpy(ref.view().at(x, y), px, 4);
            }
    }
    void expectSame() const {
        for (int y = 0; y < ref.height(); ++y)
            for (int x = 0; x < ref.width(); ++x)
                ASSERT_EQ(layer.pixel(x, y), ref.pixel(x, y)) << x << "," << y;
    }
};

// The grid of self-pastes gives, pixel for pixel, what the literal sequence of whole-image
// pastes gives: opaque and half-transparent strokes, several colours, noise of every alpha,
// transparent pixels holding leftover colours, a white or a black transparent ground; the
// layer the picture's size, larger or smaller than it; steps from 3 pixels (long sequences)
// to more than the layer (no paste at all).
TEST(SelfPasteGridTest, EqualsTheLiteralSequenceOfSelfPastes) {
    struct Case {
        const char* what;
        int w, h;
        Rgba fill;
        int64_t stepX, limitX, stepY, limitY;
        int content;  // 0 opaque stroke, 1 half-transparent stroke, 2 two colours + leftovers,
                      // 3 noise
    };
    const Rgba white{255, 255, 255, 0}, black{0, 0, 0, 0};
    const Case cases[] = {
        {"opaque, picture size", 150, 130, white, 21, 150, 15, 130, 0},
        {"half-transparent, picture size", 150, 130, white, 21, 150, 15, 130, 1},
        {"half-transparent, black ground, wider than the picture", 170, 140, black, 21, 120, 24,
         100, 1},
        {"picture larger than the layer", 140, 100, black, 18, 400, 15, 300, 2},
        {"noise", 150, 130, white, 21, 150, 15, 130, 3},
        {"tiny sprite: long sequences", 100, 90, white, 3, 100, 3, 90, 1},
        {"tiny sprite, noise", 70, 60, black, 3, 70, 6, 60, 3},
        {"sprite wider than the picture", 90, 80, white, 300, 90, 45, 80, 1},
        {"nothing on the layer", 90, 80, white, 9, 90, 9, 80, -1},
    };
    std::mt19937 rng(77);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pair p(c.w, c.h, c.fill);
        switch (c.content) {
            case 0:
                p.stroke({{40, 50}, {60, 58}, {75, 70}}, 6, {200, 30, 30, 255});
                break;
            case 1:
                p.stroke({{40, 50}, {60, 58}, {75, 70}, {60, 62}}, 5.5, {20, 30, 230, 128});
                break;
            case 2:
                p.noise(rng, {0, 0, 40, 30}, true);
                p.stroke({{30, 20}, {50, 35}}, 4, {250, 200, 0, 255});
                p.stroke({{45, 25}, {50, 50}}, 3, {0, 90, 30, 77});
                break;
            case 3:
                p.noise(rng, {30, 40, 52, 55}, false);
                break;
        }
        p.layer.forgetChanges();
        selfPasteGrid(p.layer, c.stepX, c.limitX, c.stepY, c.limitY);
        selfPasteGridLiteral(p.ref.view(), c.stepX, c.limitX, c.stepY, c.limitY);
        p.expectSame();
        if (c.content < 0) {
            EXPECT_TRUE(p.layer.changedTiles().empty());
        }
    }
}

// readLayer gives the fill colour where nothing was written; pasteOntoLayer pastes as
// maskPaste does and writes only the tiles under pixels with alpha > 0.
TEST(LayerRegionTest, ReadAndPasteVisitOnlyWhatMatters) {
    std::mt19937 rng(4);
    Pair p(200, 150, {9, 8, 7, 0});
    p.noise(rng, {70, 70, 90, 100}, false);
    RgbaImage part(100, 60);
    readLayer(p.layer, {50, 60, 150, 120}, part.view());
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(part.pixel(x, y), p.ref.pixel(x + 50, y + 60));

    // A source whose ink lies in one corner: only the tiles under it are written.
    RgbaImage src(90, 90, {1, 2, 3, 0});
    for (int y = 70; y < 80; ++y)
        for (int x = 75; x < 85; ++x) src.setPixel(x, y, {100, 50, 25, uint8_t(20 + x + y)});
    p.layer.forgetChanges();
    const PixelRect written = pasteOntoLayer(p.layer, src.view(), 60, -20);
    maskPaste(p.ref.view(), src.view(), 60, -20);
    p.expectSame();
    EXPECT_EQ(written, (PixelRect{128, 0, 150, 64}));
    ASSERT_EQ(p.layer.changedTiles().size(), 1u);
    EXPECT_EQ(p.layer.tileRect(p.layer.changedTiles()[0]), (PixelRect{128, 0, 192, 64}));

    // pasteLayer: one layer's inked tiles onto another.
    Pair q(200, 150, {255, 255, 255, 0});
    pasteLayer(q.layer, p.layer, 0, 0);
    maskPaste(q.ref.view(), p.ref.view(), 0, 0);
    q.expectSame();
}

}  // namespace
}  // namespace kb
