// Where the brush outline goes: where a dab would show, in every overlay placement, and when
// there is none.
#include <gtest/gtest.h>

#include "core/records.h"
#include "support/model_fixture.h"

namespace kb {
namespace {

using test::Model;

// The inked pixels of a layer (alpha above 0), as their bounding box.
PixelRect inkBox(const TiledLayer& layer) {
    PixelRect box;
    for (uint32_t t : layer.inkedTiles()) {
        const PixelRect r = layer.tileRect(t);
        for (int64_t y = r.y0; y < r.y1; ++y)
            for (int64_t x = r.x0; x < r.x1; ++x)
                if (layer.pixel(int(x), int(y)).a > 0) box = box.united({x, y, x + 1, y + 1});
    }
    return box;
}

struct Placed {
    const char* name;
    int w, h, cx, cy;  // picture size and view origin (view 1920 x 1000)
    int ex, ey;        // the pointer, canvas coordinates
};
const Placed kPlacements[] = {
    {"fitsInTheView", 1000, 1000, 100, 100, 200, 300},
    {"fitsCorner", 1000, 1000, 100, 100, 104, 104},
    {"overlayLargerThanThePicture", 2400, 1200, 100, 100, 1500, 900},
    {"pannedBothWays", 3000, 2000, -500, -300, 100, 50},
    {"pannedUp", 1000, 3000, 100, -500, 300, 100},
    {"pannedLeft", 3000, 1000, -700, 100, 50, 150},
};

// The model in placement c, with `tool` chosen and a brush of radius r.
void placeAndChoose(Model& m, const Placed& c, int tool, double r) {
    m.view.cx = c.cx;
    m.view.cy = c.cy;
    m.view.tenohira_ok();
    setToolIndex(m.records.moji_haikei, tool);
    m.engine->brush_byoga();
    setBrushRadius(m.records.brush, r);
}

// For each overlay tool, in every placement, the outline is the disc a click there paints:
// its centre where the disc shows on the canvas (the upside-down brush's turned point), its
// radius the brush's.
TEST(DabOutline, IsTheDiscAClickPaints) {
    for (int tool : {kNormalBrush, kRainbowBrush, kUpsideDownBrush})
        for (const Placed& c : kPlacements) {
            SCOPED_TRACE(testing::Message() << c.name << ", tool " << tool);
            Model m(c.w, c.h);
            placeAndChoose(m, c, tool, 3);
            const auto outline = m.engine->dabOutline(c.ex, c.ey, tool);
            ASSERT_TRUE(outline);
            EXPECT_EQ(outline->radius, 3);
            if (tool != kUpsideDownBrush) {
                EXPECT_EQ(outline->x, c.ex);
                EXPECT_EQ(outline->y, c.ey);
            }
            m.engine->byoga_oshita(c.ex, c.ey);
            m.engine->byoga_hanashita();
            const PixelRect disc = inkBox(m.layers.img);
            const PixelRect expected{outline->x - c.cx - 3, outline->y - c.cy - 3,
                                     outline->x - c.cx + 4, outline->y - c.cy + 4};
            EXPECT_EQ(disc, expected);
        }
}

// During a stroke the outline follows the point the next motion paints, from the press's
// origin: the newest dab of a motion lies under it.
TEST(DabOutline, FollowsTheStrokeItShows) {
    for (const Placed& c : kPlacements) {
        SCOPED_TRACE(c.name);
        Model m(c.w, c.h);
        placeAndChoose(m, c, kUpsideDownBrush, 2);
        m.engine->byoga_oshita(c.ex, c.ey);
        const auto outline = m.engine->dabOutline(c.ex + 40, c.ey + 30, kUpsideDownBrush);
        ASSERT_TRUE(outline);
        m.engine->byoga_ido(c.ex + 40, c.ey + 30, true, false);
        const TiledLayer& turned = m.img3_r();
        const int tx = outline->x - c.cx - m.engine->stroke.img3_x;
        const int ty = outline->y - c.cy - m.engine->stroke.img3_y;
        // The newest dab: its centre and its rim inked, the step beyond it (away from the
        // trail, which runs toward the press's turned point) clear.
        EXPECT_GT(turned.pixel(tx, ty).a, 0);
        EXPECT_GT(turned.pixel(tx - 2, ty).a, 0);
        EXPECT_EQ(turned.pixel(tx - 3, ty).a, 0);
        EXPECT_EQ(turned.pixel(tx, ty - 3).a, 0);
        m.engine->byoga_hanashita();
    }
}

// The tools that paint in the picture's own coordinates, and the poop brush, show the outline
// at the pointer; no outline shows while the eyedropper drags or the view pans, for a number
// without a tool, or where an overlay tool would paint nothing (the picture lies wholly left
// of the view).
TEST(DabOutline, AtThePointerOrNone) {
    Model m;
    setBrushRadius(m.records.brush, 7.5);
    for (int tool : {kEraser, kMagicBrush, kPoopBrush}) {
        const auto o = m.engine->dabOutline(300, 200, tool);
        ASSERT_TRUE(o) << tool;
        EXPECT_EQ(o->x, 300);
        EXPECT_EQ(o->y, 200);
        EXPECT_EQ(o->radius, 7.5);
    }
    EXPECT_FALSE(m.engine->dabOutline(300, 200, -1));
    EXPECT_FALSE(m.engine->dabOutline(300, 200, kToolCount));

    m.engine->spuit_oshita(300, 200);
    EXPECT_FALSE(m.engine->dabOutline(300, 200, kNormalBrush));
    m.engine->spuit_hanashita(300, 200);
    EXPECT_TRUE(m.engine->dabOutline(300, 200, kNormalBrush));

    m.view.tenohira_oshita();
    EXPECT_FALSE(m.engine->dabOutline(300, 200, kNormalBrush));
    m.view.tenohira_hanashita();
    EXPECT_TRUE(m.engine->dabOutline(300, 200, kNormalBrush));

    m.view.cx = -1500;
    m.view.tenohira_ok();
    EXPECT_FALSE(m.engine->dabOutline(300, 200, kNormalBrush));
    EXPECT_FALSE(m.engine->dabOutline(300, 200, kUpsideDownBrush));
    EXPECT_TRUE(m.engine->dabOutline(300, 200, kEraser));
}

}  // namespace
}  // namespace kb
