// The picture's layers: the overlay size rule, a new picture, the checkerboard's colours.
#include <gtest/gtest.h>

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

TEST(Layers, NewPictureIsBlankAndKeepsNoStateOfTheOld) {
    Model m(300, 200);
    m.layers.img.write({0, 0, 10, 10});
    m.layers.remake(77, 55);
    EXPECT_EQ(m.layers.w, 77);
    EXPECT_EQ(m.layers.h, 55);
    for (const TiledLayer* l : {&m.layers.img, &m.layers.img_m, &m.layers.img_unko}) {
        EXPECT_EQ(l->width(), 77);
        EXPECT_EQ(l->pixel(5, 5), (Rgba{255, 255, 255, 0}));
    }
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
