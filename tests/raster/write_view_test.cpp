// A layer's write hands out its rectangle and nothing more: the undo history keeps only the
// tiles that rectangle meets, so no writer may reach a pixel outside it.
#include "raster/write_view.h"

#include <gtest/gtest.h>

#include "raster/fill.h"
#include "raster/tiled_layer.h"

namespace kb {
namespace {

constexpr Rgba kPaper{255, 255, 255, 255}, kInk{10, 20, 30, 255};

TEST(WriteView, CoversItsRectangleClippedToTheLayerAndReachesNothingElse) {
    const PixelRect cases[] = {
        {70, 10, 90, 40},     // inside one tile
        {60, 60, 70, 70},     // across a tile corner
        {-5, -7, 3, 2},       // over the top-left edge
        {140, 90, 400, 300},  // over the bottom-right edge
        {0, 0, 150, 97},      // the whole layer
        {200, 0, 210, 5},     // outside: nothing
    };
    for (const PixelRect& r : cases) {
        SCOPED_TRACE(::testing::Message() << r.x0 << "," << r.y0 << " to " << r.x1 << "," << r.y1);
        TiledLayer layer(150, 97, kPaper);
        const WriteView v = layer.write(r);
        const PixelRect clipped = r.intersected(layer.bounds());
        EXPECT_EQ(v.empty(), clipped.empty());
        if (!clipped.empty()) {
            EXPECT_EQ(v.rect(), clipped);
            // Addressed in layer coordinates, and as a plain view from the rectangle's corner.
            EXPECT_EQ(v.at(clipped.x0, clipped.y0), v.local().at(0, 0));
            EXPECT_EQ(v.at(clipped.x1 - 1, clipped.y1 - 1),
                      v.local().at(clipped.width() - 1, clipped.height() - 1));
        }
        // A kernel given the plain view, or asked to fill more than the rectangle, changes
        // the rectangle's pixels only.
        fillView(v.local(), kInk);
        fillRect(v, {r.x0 - 20, r.y0 - 20, r.x1 + 20, r.y1 + 20}, kInk);
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x) {
                const bool inside =
                    x >= clipped.x0 && x < clipped.x1 && y >= clipped.y0 && y < clipped.y1;
                ASSERT_EQ(layer.pixel(x, y), inside ? kInk : kPaper) << x << "," << y;
            }
    }
}

TEST(WriteView, AnAddressOutsideItsRectangleStopsTheCheckingBuild) {
#ifndef KB_CHECK_WRITES
    GTEST_SKIP() << "built without KB_CHECK_WRITES (the test and sanitizer builds have it)";
#else
    TiledLayer layer(150, 97, kPaper);
    const WriteView v = layer.write({64, 10, 80, 20});
    const std::pair<int64_t, int64_t> outside[] = {{63, 10}, {80, 10}, {64, 9}, {64, 20}, {0, 0}};
    for (const auto& [x, y] : outside)
        EXPECT_DEATH(v.at(x, y)[0] = 1, "write outside its rectangle") << x << "," << y;
    EXPECT_DEATH(v.part({60, 10, 70, 20}), "write outside its rectangle");
    v.at(79, 19)[0] = 1;  // the last pixel inside is fine
    EXPECT_EQ(layer.pixel(79, 19).r, 1);
#endif
}

}  // namespace
}  // namespace kb
