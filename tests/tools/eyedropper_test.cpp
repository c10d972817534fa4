// The eyedropper: what a pick sets, picks outside the picture, the drag, and picks during a
// stroke.
#include <gtest/gtest.h>

#include <QFile>

#include "core/record_file.h"
#include "core/records.h"
#include "raster/fill.h"
#include "support/model_fixture.h"

namespace kb {

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace {

using test::Model;

Rgba brushRgb(const Model& m) {
    const Rgba c = brushColour(m.records.brush);
    return {c.r, c.g, c.b, 255};
}

Record brushFile(const Model& m) {
    return loadRecordFile(m.records.brushPath(), {defaultBrush(false), brushSlotValid});
}

void paint(Model& m, const PixelRect& r, Rgba c) { fillRect(m.layers.img.write(r), r, c); }

// Every colour the eyedropper reported picking, in order: what the window shows.
struct Picks : std::vector<Rgba> {
    void operator()(const PointerResult& r) {
        if (r.picked) push_back(*r.picked);
    }
};

// A right click on a never-painted pixel picks white; on paint, its colour; on a transparent
// pixel, the colour its channels hold. Each pick sets the brush colour (alpha stays), shows it
// (sliders, R, G, B, colour code, swatch) and writes the brush file; none changes the picture
// or pushes a snapshot.
TEST(Eyedropper, APickSetsTheBrushColourEverywhereItLives) {
    Model m;
    Picks picked;
    setBrushRgb(m.records.brush, 1, 2, 3);
    m.records.brush[kBrushAlpha] = int64_t(128);
    paint(m, {10, 10, 20, 20}, {40, 50, 60, 255});
    paint(m, {30, 10, 40, 20}, {70, 80, 90, 0});
    struct Case {
        int px, py;
        Rgba picked;
    } cases[] = {{500, 500, {255, 255, 255, 255}},
                 {15, 15, {40, 50, 60, 255}},
                 {35, 15, {70, 80, 90, 255}},
                 {999, 999, {255, 255, 255, 255}}};
    size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        picked(m.engine->spuit_oshita(100 + c.px, 100 + c.py));
        EXPECT_TRUE(m.engine->stroke.press_r);
        m.engine->spuit_hanashita(100 + c.px, 100 + c.py);
        EXPECT_FALSE(m.engine->stroke.press_r);
        EXPECT_EQ(brushRgb(m), c.picked);
        EXPECT_EQ(brushAlpha(m.records.brush), 128);
        ASSERT_EQ(picked.size(), ++count);
        EXPECT_EQ(picked.back(), c.picked);
        const Record saved = brushFile(m);
        EXPECT_EQ((Rgba{uint8_t(brushChannel(saved, 0)), uint8_t(brushChannel(saved, 1)),
                        uint8_t(brushChannel(saved, 2)), 255}),
                  c.picked);
    }
    EXPECT_EQ(m.pic(15, 15), (Rgba{40, 50, 60, 255}));
    EXPECT_EQ(m.pic(35, 15), (Rgba{70, 80, 90, 0}));
    EXPECT_EQ(m.history->size(), 1u);
}

// A right press outside the picture changes nothing and starts no drag (it still sets the
// pick point and the press origin); moving onto the picture with the button held picks
// nothing. During a drag, motions pick, and a motion outside the picture picks nothing.
TEST(Eyedropper, OutsideThePicturePicksNothingAndStartsNoDrag) {
    Model m;
    Picks picked;
    setBrushRgb(m.records.brush, 1, 2, 3);
    paint(m, {0, 0, 1000, 1000}, {9, 8, 7, 255});
    for (auto [px, py] :
         {std::pair{-1, 5}, std::pair{5, -1}, std::pair{1000, 5}, std::pair{5, 1000}}) {
        picked(m.engine->spuit_oshita(100 + px, 100 + py));
        EXPECT_FALSE(m.engine->stroke.press_r);
        EXPECT_EQ(m.engine->stroke.x, px);
        EXPECT_EQ(m.engine->stroke.y, py);
        EXPECT_EQ(m.engine->stroke.cx2, 100);
        picked(m.engine->byoga_ido(100 + 50, 100 + 50, false, true));
        EXPECT_EQ(brushRgb(m), (Rgba{1, 2, 3, 255}));
        m.engine->spuit_hanashita(100 + 50, 100 + 50);
    }
    EXPECT_TRUE(picked.empty());
    EXPECT_FALSE(QFile::exists(m.records.brushPath()));

    paint(m, {600, 600, 610, 610}, {200, 0, 0, 255});
    picked(m.engine->spuit_oshita(100 + 5, 100 + 5));
    EXPECT_EQ(brushRgb(m), (Rgba{9, 8, 7, 255}));
    picked(m.engine->byoga_ido(100 + 605, 100 + 605, false, true));
    EXPECT_EQ(brushRgb(m), (Rgba{200, 0, 0, 255}));
    picked(m.engine->byoga_ido(100 + 1200, 100 + 605, false,
                               true));  // off the picture: the drag goes on
    EXPECT_TRUE(m.engine->stroke.press_r);
    EXPECT_EQ(brushRgb(m), (Rgba{200, 0, 0, 255}));
    picked(m.engine->byoga_ido(100 + 5, 100 + 5, false, true));
    EXPECT_EQ(brushRgb(m), (Rgba{9, 8, 7, 255}));
    EXPECT_EQ(picked.size(), 3u);
}

// A right press during a normal stroke changes the colour at once and the stroke goes on in
// it; while the left button is held the motions serve the stroke, and the drag picks again
// once the stroke is released.
TEST(Eyedropper, APickDuringAStrokeTakesEffectAtOnce) {
    Model m;
    Picks picked;
    setBrushRadius(m.records.brush, 2.0);
    setBrushRgb(m.records.brush, 0, 0, 0);
    paint(m, {700, 700, 710, 710}, {0, 200, 0, 255});
    paint(m, {800, 800, 810, 810}, {0, 0, 200, 255});
    m.engine->byoga_oshita(100 + 100, 100 + 100);
    picked(m.engine->spuit_oshita(100 + 705, 100 + 705));
    picked(m.engine->byoga_ido(100 + 805, 100 + 805, true, true));  // the stroke's, no pick
    EXPECT_EQ(brushRgb(m), (Rgba{0, 200, 0, 255}));
    EXPECT_EQ(m.layers.img3.pixel(805, 805), (Rgba{0, 200, 0, 255}));
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.pic(805, 805), (Rgba{0, 200, 0, 255}));
    EXPECT_TRUE(m.engine->stroke.press_r);
    picked(m.engine->byoga_ido(100 + 805, 100 + 805, false, true));
    EXPECT_EQ(brushRgb(m), (Rgba{0, 200, 0, 255}));  // picks the stroke's own paint now
    picked(m.engine->byoga_ido(100 + 100, 100 + 100, false, true));
    EXPECT_EQ(brushRgb(m), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(m.history->size(), 2u);
}

// A drag whose right release went elsewhere (into a dialog) ends at the first motion that shows
// the button up, as its release would: that motion and every later one pick nothing, and the
// brush file is not written again.
TEST(Eyedropper, ADragWhoseReleaseWentElsewhereEndsAtTheNextMotion) {
    Model m;
    Picks picked;
    paint(m, {0, 0, 1000, 1000}, {9, 8, 7, 255});
    paint(m, {600, 600, 610, 610}, {200, 0, 0, 255});
    picked(m.engine->spuit_oshita(100 + 5, 100 + 5));
    ASSERT_TRUE(m.engine->stroke.press_r);
    const uint64_t saves = m.records.brushSaves();
    for (bool leftHeld : {false, true}) {
        SCOPED_TRACE(leftHeld ? "left held" : "no button");
        picked(m.engine->byoga_ido(100 + 605, 100 + 605, leftHeld, false));
        EXPECT_FALSE(m.engine->stroke.press_r);
        EXPECT_EQ(brushRgb(m), (Rgba{9, 8, 7, 255}));
        EXPECT_EQ(m.records.brushSaves(), saves);
    }
    EXPECT_EQ(picked.size(), 1u);
}

}  // namespace
}  // namespace kb
