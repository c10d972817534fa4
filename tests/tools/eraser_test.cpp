// The eraser: its events against the whole-image computation, colours kept, what it costs the
// undo history, and that it shows at once.
#include <gtest/gtest.h>

#include <random>

#include "core/records.h"
#include "raster/fill.h"
#include "support/literal_eraser.h"
#include "support/model_fixture.h"

namespace kb {

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace {

using test::Model;

void useEraser(Model& m, double r) {
    setToolIndex(m.records.moji_haikei, kEraser);
    m.engine->brush_byoga();
    setBrushRadius(m.records.brush, r);
}

// Paints rectangle r in colour c into both the picture and its plain copy.
void paintBoth(Model& m, RgbaImage& copy, const PixelRect& r, Rgba c) {
    fillRect(m.layers.img.write(r), r, c);
    fillRect(copy.view(), r, c);
}

::testing::AssertionResult pictureIs(const Model& m, const RgbaImage& want) {
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (m.pic(x, y) != want.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "at " << x << "," << y << ": " << testing::PrintToString(m.pic(x, y))
                       << " instead of " << testing::PrintToString(want.pixel(x, y));
    return ::testing::AssertionSuccess();
}

// Strokes of every kind, each event compared with the whole-image eraser on the same picture:
// clicks, motions across the edges and corners, radii from 0.1 to 40, a motion longer than the
// scratch's reach, half-transparent and never-painted pixels, in any view origin (the eraser
// does not use the overlay).
TEST(Eraser, EveryEventMatchesTheWholeImageComputation) {
    struct Case {
        const char* name;
        double r;
        int cx, cy;                               // view origin
        std::vector<std::pair<int, int>> points;  // picture points: a press, then motions
    } cases[] = {
        {"click", 10, 100, 100, {{70, 40}}},
        {"clickOnACorner", 12.5, 100, 100, {{0, 0}}},
        {"tinyRadius", 0.1, 100, 100, {{5, 5}, {60, 80}, {149, 96}}},
        {"acrossTheEdges", 7.3, 100, 100, {{-20, 50}, {30, 50}, {170, 60}, {140, 120}}},
        {"large", 40, 100, 100, {{75, 48}, {80, 50}}},
        {"pannedView", 5, -300, -200, {{20, 20}, {100, 90}}},
        {"beyondTheReach", 3, 100, 100, {{10, 60}, {1149, 60}}},
    };
    std::mt19937 rng(5);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = std::string(c.name) == "beyondTheReach" ? 1200 : 150;
        Model m(w, 97);
        RgbaImage copy(w, 97, kBlank), display;
        for (int n = 0; n < 8; ++n) {
            const int x = pick(-10, w), y = pick(-10, 97);
            paintBoth(m, copy, {x, y, x + pick(1, 90), y + pick(1, 50)},
                      {uint8_t(pick(0, 255)), uint8_t(pick(0, 255)), uint8_t(pick(0, 255)),
                       uint8_t(pick(0, 2) ? 255 : pick(1, 254))});
        }
        m.view.cx = c.cx;
        m.view.cy = c.cy;
        m.view.tenohira_ok();
        useEraser(m, c.r);
        int prevX = c.points[0].first, prevY = c.points[0].second;
        for (size_t i = 0; i < c.points.size(); ++i) {
            const auto [px, py] = c.points[i];
            if (i == 0)
                m.engine->byoga_oshita(px + c.cx, py + c.cy);
            else
                m.engine->byoga_ido(px + c.cx, py + c.cy, true, false);
            test::literalEraserEvent(copy, display, px, py, (px - prevX) / 41.0,
                                     (py - prevY) / 41.0, c.r);
            prevX = px;
            prevY = py;
            ASSERT_TRUE(pictureIs(m, copy)) << "event " << i;
        }
        m.engine->byoga_hanashita();
        EXPECT_TRUE(pictureIs(m, copy));
        EXPECT_EQ(m.history->size(), 2u);
    }
}

// Erased pixels keep their colour: the eyedropper picks it, and an undo brings the alpha back.
TEST(Eraser, ColoursStayUnderTheErasure) {
    Model m;
    fillRect(m.layers.img.write({0, 0, 400, 400}), {0, 0, 400, 400}, {12, 34, 56, 255});
    m.history->undo_redo_ok();
    useEraser(m, 20);
    m.engine->byoga_oshita(100 + 200, 100 + 200);
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.pic(200, 200), (Rgba{12, 34, 56, 0}));
    EXPECT_EQ(m.pic(220, 200), (Rgba{12, 34, 56, 0}));
    EXPECT_EQ(m.pic(221, 200), (Rgba{12, 34, 56, 255}));
    m.engine->spuit_oshita(100 + 200, 100 + 200);
    m.engine->spuit_hanashita(100 + 200, 100 + 200);
    EXPECT_EQ(brushColour(m.records.brush), (Rgba{12, 34, 56, 255}));
    m.history->motonimodosu_ok();
    EXPECT_EQ(m.pic(200, 200), (Rgba{12, 34, 56, 255}));
}

// The erasure shows at once: the picture is placed again and the damage covers the disc.
// Erasing where the picture is already transparent writes nothing, so the undo step it still
// adds stores no tile.
TEST(Eraser, ShowsAtOnceAndCostsNothingWhereNothingIsErased) {
    Model m;
    fillRect(m.layers.img.write({0, 0, 300, 300}), {0, 0, 300, 300}, {1, 2, 3, 255});
    m.history->undo_redo_ok();
    useEraser(m, 10);
    m.takeDamage();
    const PixelRect damaged = m.engine->byoga_oshita(100 + 150, 100 + 150).damage.bounds();
    EXPECT_EQ(m.view.placements().back().id, LayerId::Picture);
    EXPECT_EQ(m.pic(150, 150).a, 0);
    EXPECT_EQ(damaged, (PixelRect{240, 240, 261, 261}));
    m.engine->byoga_hanashita();

    const size_t held = m.history->list().heldBytes();
    m.engine->byoga_oshita(100 + 600, 100 + 600);  // never painted
    m.engine->byoga_ido(100 + 700, 100 + 650, true, false);
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.history->size(), 4u);
    EXPECT_EQ(m.history->list().heldBytes(), held);
}

}  // namespace
}  // namespace kb
