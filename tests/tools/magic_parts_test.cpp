// The magic brush's glow and finishes on layers, against the literal whole-image way.
#include <gtest/gtest.h>

#include <random>

#include "raster/fill.h"
#include "raster/gaussian_blur.h"
#include "raster/mask_paste.h"
#include "raster/rgba_image.h"
#include "tools/magic_finish.h"
#include "tools/magic_glow.h"

namespace kb {

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace {

constexpr Rgba kWhite0{255, 255, 255, 0}, kBlack0{0, 0, 0, 0};

void expectLayerIs(const TiledLayer& layer, const RgbaImage& ref) {
    for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width(); ++x)
            ASSERT_EQ(layer.pixel(x, y), ref.pixel(x, y)) << x << "," << y;
}

// Writes the same random pixels (alpha 0, or any alpha) into a layer and its reference.
void noise(std::mt19937& rng, TiledLayer& layer, RgbaImage& ref, const PixelRect& r,
           bool transparent) {
    std::uniform_int_distribution<int> byte(0, 255);
    const WriteView v = layer.write(r);
    for (int64_t y = r.y0; y < r.y1; ++y)
        for (int64_t x = r.x0; x < r.x1; ++x) {
            const Rgba c{uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)),
                         uint8_t(transparent      ? 0
                                 : byte(rng) < 90 ? 0
                                                  : byte(rng))};
            fillRect(v, {x, y, x + 1, y + 1}, c);
            ref.setPixel(int(x), int(y), c);
        }
}

// ---------------------------------------------------------------------------------------------
// Glow

// The literal step: a scratch of side 2c with the discs drawn one by one, pasted onto the
// whole overlay, the whole overlay blurred, the overlay cleared.
RgbaImage literalGlow(RgbaImage& overlay, int x, int y, double xx, double yy, int c, int maru,
                      Rgba colour) {
    RgbaImage scratch(2 * c, 2 * c, kWhite0);
    for (int py = 0; py < 2 * c; ++py)
        for (int px = 0; px < 2 * c; ++px)
            for (int i = 0; i <= 40; ++i)
                if (discCovers(c - i * xx, c - i * yy, maru, px, py)) {
                    scratch.setPixel(px, py, {colour.r, colour.g, colour.b, 200});
                    break;
                }
    maskPaste(overlay.view(), scratch.view(), x - c, y - c);
    RgbaImage blurred(overlay.width(), overlay.height());
    gaussianBlur20(overlay.view(), overlay.view().bounds(), blurred.view());
    clearAlpha(overlay.view());
    return blurred;
}

// Steps in a row, each against the literal step: the glow is the whole overlay's blur where
// it can show anything and has alpha 0 everywhere else; the overlay afterwards (cleared, with
// the colours the glow left) is the literal one. The white and the black transparent ground
// give different glows, and so do the colours earlier steps left behind.
TEST(MagicGlowTest, StepsEqualTheWholeOverlayBlurred) {
    struct Step {
        int x, y;
        double xx, yy;
        int c, maru;
        Rgba colour;
    };
    struct Case {
        const char* what;
        int w, h;
        Rgba ground;
        std::vector<Step> steps;
    };
    const Rgba red{230, 20, 10, 255}, blueHalf{10, 20, 240, 60};
    const Case cases[] = {
        {"press then motions, white ground",
         260,
         200,
         kWhite0,
         {{100, 90, 0, 0, 510, 30, red},
          {116, 94, 16 / 41.0, 4 / 41.0, 510, 12, red},
          {150, 80, 34 / 41.0, -14 / 41.0, 510, 55, blueHalf}}},
        {"black ground", 260, 200, kBlack0, {{100, 90, 0, 0, 510, 30, red}}},
        {"near the corner, partly outside",
         230,
         170,
         kWhite0,
         {{5, 160, 0, 0, 500, 40, red}, {-20, 175, -25 / 41.0, 15 / 41.0, 500, 10, red}}},
        {"fast motion cut by the scratch",
         300,
         220,
         kBlack0,
         {{200, 120, 150 / 41.0, 60 / 41.0, 30, 20, blueHalf}}},
        {"wholly outside", 120, 100, kWhite0, {{400, 50, 0, 0, 500, 20, red}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiledLayer overlay(c.w, c.h, c.ground);
        RgbaImage ref(c.w, c.h, c.ground);
        MagicGlow glow;
        for (const Step& s : c.steps) {
            const Glow& g = glow.step(overlay, {s.x, s.y}, {s.xx, s.yy}, s.c, s.maru, s.colour);
            const RgbaImage want = literalGlow(ref, s.x, s.y, s.xx, s.yy, s.c, s.maru, s.colour);
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    const bool in =
                        x >= g.rect.x0 && x < g.rect.x1 && y >= g.rect.y0 && y < g.rect.y1;
                    if (in)
                        ASSERT_EQ(g.px.pixel(int(x - g.rect.x0), int(y - g.rect.y0)),
                                  want.pixel(x, y))
                            << x << "," << y;
                    else
                        ASSERT_EQ(want.pixel(x, y).a, 0) << x << "," << y;
                }
            expectLayerIs(overlay, ref);
            EXPECT_TRUE(overlay.inkedTiles().empty());
        }
    }
}

// The glow's discs go onto the overlay at alpha 157 whatever the brush's alpha, and the
// transparent ground's colour mixes into the blur: the same disc glows differently on white
// and on black.
TEST(MagicGlowTest, DiscsHoldAlpha157AndTheGroundMixesIn) {
    RgbaImage white(200, 200, kWhite0), black(200, 200, kBlack0);
    const Rgba colour{0, 0, 255, 3};
    RgbaImage scratch(1, 1, {colour.r, colour.g, colour.b, kGlowAlpha});
    maskPaste(white.view(), scratch.view(), 100, 100);
    EXPECT_EQ(white.pixel(100, 100), (Rgba{55, 55, 255, 157}));
    TiledLayer onWhite(200, 200, kWhite0), onBlack(200, 200, kBlack0);
    MagicGlow a, b;
    const Glow ga = a.step(onWhite, {100, 100}, {}, 510, 40, colour);
    const Glow gb = b.step(onBlack, {100, 100}, {}, 510, 40, colour);
    ASSERT_EQ(ga.rect, gb.rect);
    const Rgba centreW = ga.px.pixel(int(100 - ga.rect.x0), int(100 - ga.rect.y0));
    const Rgba centreB = gb.px.pixel(int(100 - gb.rect.x0), int(100 - gb.rect.y0));
    // Alpha does not depend on the ground; the colours do, at the disc's centre too, where the
    // paste through alpha 200 kept 55/255 of the ground.
    EXPECT_EQ(centreW.a, centreB.a);
    EXPECT_GE(centreW.r, 50);
    EXPECT_LE(centreB.r, 5);
    EXPECT_GT(centreW.b, centreB.b + 40);
}

// ---------------------------------------------------------------------------------------------
// Finishes

// The literal finish: every copy a whole-image transform (mirror, flip and rotation one after
// another), pasted whole at (0, 0).
void literalCopies(RgbaImage& magic, RgbaImage& picture, int yuki_hana) {
    const MagicFinish* f = magicFinish(yuki_hana);
    const RgbaImage original = magic;
    RgbaImage& target = f->ontoMagicLayer ? magic : picture;
    const int w = magic.width(), h = magic.height();
    for (int i = 0; i < f->count; ++i) {
        const Transform& t = f->copies[i];
        RgbaImage copy = original, step(w, h);
        if (t.mirror) {
            mirrorImage(copy.view(), step.view());
            copy = step;
        }
        if (t.flip) {
            flipImage(copy.view(), step.view());
            copy = step;
        }
        if (t.degrees != 0) {
            rotateImage(copy.view(), step.view(), t.degrees);
            copy = step;
        }
        maskPaste(target.view(), copy.view(), 0, 0);
    }
}

// Finish yuki_hana on the layers and, the literal way, on their references: the working
// memory estimated is some and at most 2 w h 4 bytes (the inked box and one picture-sized
// copy), and the layers end as the references.
void expectFinishAsLiteral(TiledLayer& magic, TiledLayer& picture, RgbaImage& magicRef,
                           RgbaImage& pictureRef, int yuki_hana) {
    const uint64_t bytes = magicFinishBytes(magic, yuki_hana);
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(bytes, uint64_t(magic.width()) * magic.height() * 4 * 2);
    pasteMagicCopies(magic, picture, yuki_hana);
    literalCopies(magicRef, pictureRef, yuki_hana);
    expectLayerIs(magic, magicRef);
    expectLayerIs(picture, pictureRef);
}

// Each finish's copies, made from only the magic layer's inked box, give the picture and the
// magic layer the literal whole-image copies give: square and oblong pictures, one tile and
// several, half-transparent ink on a picture that already holds paint.
TEST(MagicFinishTest, CopiesEqualTheWholeImageCopies) {
    const std::pair<int, int> sizes[] = {{64, 64}, {97, 61}, {130, 90}, {150, 210}};
    std::mt19937 rng(31);
    for (auto [w, h] : sizes)
        for (int yuki_hana = 1; yuki_hana <= 6; ++yuki_hana) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " finish " << yuki_hana);
            TiledLayer magic(w, h, kWhite0), picture(w, h, kWhite0);
            RgbaImage magicRef(w, h, kWhite0), pictureRef(w, h, kWhite0);
            noise(rng, magic, magicRef, {w / 6, h / 5, w / 6 + 12, h / 5 + 9}, false);
            noise(rng, magic, magicRef, {w / 6 + 5, h / 5 + 3, w / 6 + 20, h / 5 + 6}, false);
            noise(rng, picture, pictureRef, {w / 2, 0, w, h / 2}, false);
            expectFinishAsLiteral(magic, picture, magicRef, pictureRef, yuki_hana);
        }
}

// Ink near each corner and edge: copies that land wholly outside the picture (turns of a
// corner, quarter turns of an oblong picture) take no working memory and are skipped, so the
// estimate stays within the inked box plus one picture-sized copy, 2 w h 4 bytes, and the
// copies still equal the whole-image ones.
TEST(MagicFinishTest, InkAtTheEdgesStaysWithinItsEstimate) {
    const std::pair<int, int> sizes[] = {{100, 100}, {150, 80}, {70, 140}};
    std::mt19937 rng(7);
    for (auto [w, h] : sizes) {
        const PixelRect places[] = {{0, 0, 4, 4},
                                    {w - 4, 0, w, 4},
                                    {0, h - 4, 4, h},
                                    {w - 4, h - 4, w, h},
                                    {w / 2, 0, w / 2 + 3, 3},
                                    {w - 3, h / 2, w, h / 2 + 3},
                                    {w / 2, h - 3, w / 2 + 3, h},
                                    {0, h / 2, 3, h / 2 + 3},
                                    {w - 8, h - 12, w - 5, h - 9}};
        for (const PixelRect& ink : places)
            for (int yuki_hana = 1; yuki_hana <= 6; ++yuki_hana) {
                SCOPED_TRACE(testing::Message() << w << "x" << h << " ink at " << ink.x0 << ","
                                                << ink.y0 << " finish " << yuki_hana);
                TiledLayer magic(w, h, kWhite0), picture(w, h, kWhite0);
                RgbaImage magicRef(w, h, kWhite0), pictureRef(w, h, kWhite0);
                noise(rng, magic, magicRef, ink, false);
                expectFinishAsLiteral(magic, picture, magicRef, pictureRef, yuki_hana);
            }
    }
}

TEST(MagicFinishTest, NamesAndNoFinish) {
    const char* names[] = {"yuki2_end", "hana2_end", "yuki4_end",
                           "hana4_end", "yuki6_end", "hana6_end"};
    for (int i = 1; i <= 6; ++i) EXPECT_STREQ(magicFinish(i)->name, names[i - 1]);
    EXPECT_EQ(magicFinish(0), nullptr);
    TiledLayer magic(50, 50, kWhite0), picture(50, 50, kWhite0);
    EXPECT_EQ(magicFinishBytes(magic, 3), 0u);  // nothing inked: nothing to copy
    EXPECT_TRUE(pasteMagicCopies(magic, picture, 3).empty());
}

}  // namespace
}  // namespace kb
