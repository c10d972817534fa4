// The picture's layers: the overlay size rule, a new picture, the checkerboard's colours.
#include <gtest/gtest.h>

#include <memory>

#include "picture/tool_layer.h"
#include "raster/fill.h"
#include "support/model_fixture.h"

namespace kb {
namespace {

using test::Model;

TEST(OverlaySizeRule, FollowsTheViewAndColoursTransparentPixels) {
    struct Case {
        int w, h, ow, oh;
        Rgba fill;
    } cases[] = {
        {1000, 1000, 1000, 1000, {255, 255, 255, 0}},  // fits: the picture's own size
        {3000, 500, 2520, 500, {0, 0, 0, 0}},          // wider than the view
        {2000, 1200, 2520, 1600, {0, 0, 0, 0}},        // larger than the picture both ways
        {1920, 1000, 1920, 1000, {255, 255, 255, 0}},  // exactly the view
        {1921, 1001, 2520, 1600, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Model m(c.w, c.h, 1920, 1000);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(m.layers.img3.width(), c.ow);
        EXPECT_EQ(m.layers.img3.height(), c.oh);
        EXPECT_EQ(m.layers.img3.pixel(0, 0), c.fill);
        EXPECT_EQ(m.layers.img3.pixel(c.ow - 1, c.oh - 1), c.fill);
    }
}

// The picture and every tool's own layer are remade: those at the picture's size blank at the
// new size, the others empty; a tool's layer gone is no longer remade.
TEST(Layers, NewPictureIsBlankAndKeepsNoStateOfTheOld) {
    Model m(300, 200);
    ToolLayer sized(m.layers, ToolLayer::Remade::AtPictureSize);
    ToolLayer empty(m.layers, ToolLayer::Remade::Empty);
    EXPECT_EQ(sized.layer.width(), 300);
    EXPECT_EQ(empty.layer.width(), 0);
    auto gone = std::make_unique<ToolLayer>(m.layers, ToolLayer::Remade::AtPictureSize);
    gone.reset();
    m.layers.img.write({0, 0, 10, 10});
    fillView(sized.layer.write({0, 0, 10, 10}).local(), {1, 2, 3, 255});
    empty.layer = TiledLayer(300, 200, {4, 5, 6, 255});
    m.layers.remake(77, 55);
    EXPECT_EQ(m.layers.w, 77);
    EXPECT_EQ(m.layers.h, 55);
    for (const TiledLayer* l : {&m.layers.img, &sized.layer}) {
        EXPECT_EQ(l->width(), 77);
        EXPECT_EQ(l->height(), 55);
        EXPECT_EQ(l->pixel(5, 5), (Rgba{255, 255, 255, 0}));
    }
    EXPECT_EQ(empty.layer.width(), 0);
    EXPECT_EQ(empty.layer.tileCount(), 0u);
}

TEST(Checkerboard, ColoursComeFromTheSettings) {
    Model m(25, 15);
    setCheckerColour(m.records.moji_haikei, kCheckerA, 128, 128, 128);
    setCheckerColour(m.records.moji_haikei, kCheckerB, 73, 73, 73);
    m.layers.ichimatsumoyo();
    EXPECT_EQ(m.layers.checkerA, (Rgba{128, 128, 128, 255}));
    EXPECT_EQ(m.layers.checkerB, (Rgba{73, 73, 73, 255}));
}

}  // namespace
}  // namespace kb
