// The overlay's geometry in one table: for each view origin, where the overlay shows, the
// frame a stroke pressed there paints it in, and where a picture point lands in it.
#include "picture/overlay_geometry.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// A 3000 x 2000 picture in a 1920 x 1000 view: the overlay is 2520 x 1600 (the view and 600).
constexpr int kW = 3000, kH = 2000;
const ViewMetrics kView{1920, 1000, 1920};

TEST(OverlayGeometry, SizePlacementFrameAndPointForEveryCase) {
    EXPECT_EQ(overlaySizeFor(kW, kH, kView).w, 2520);
    EXPECT_EQ(overlaySizeFor(kW, kH, kView).h, 1600);
    EXPECT_EQ(overlaySizeFor(1920, 1000, kView).w, 1920);  // a picture that fits: its own size
    EXPECT_EQ(overlaySizeFor(1920, 1000, kView).h, 1000);
    const OverlaySize now = overlaySizeFor(kW, kH, kView);
    struct Row {
        const char* name;
        int cx, cy;
        OverlayPlacement placement;
        int canvasX, canvasY;  // where the overlay shows
        bool painted;          // whether a stroke pressed here has a frame
        OverlayFrame frame;
        int px, py;  // a picture point
        int ox, oy;  // the same point in the overlay
    } rows[] = {
        {"corner in view",
         100,
         50,
         OverlayPlacement::PictureCornerInView,
         100,
         50,
         true,
         {0, 0, 2520, 1600},
         30,
         40,
         30,
         40},
        {"corner at the origin",
         0,
         0,
         OverlayPlacement::PictureCornerInView,
         0,
         0,
         true,
         {0, 0, 2520, 1600},
         0,
         0,
         0,
         0},
        {"above and left",
         -300,
         -200,
         OverlayPlacement::PictureAboveLeft,
         0,
         0,
         true,
         {300, 200, 2700, 1800},
         310,
         220,
         10,
         20},
        {"above",
         40,
         -500,
         OverlayPlacement::PictureAbove,
         40,
         0,
         true,
         {0, 500, 1920, 1500},
         7,
         501,
         7,
         1},
        {"left",
         -700,
         60,
         OverlayPlacement::PictureLeft,
         0,
         60,
         true,
         {700, 0, 2300, 1000},
         700,
         9,
         0,
         9},
        {"wholly left", -3000, 60, OverlayPlacement::PictureLeft, 0, 60, false, {}, 0, 0, 0, 0},
        {"wholly above", 40, -2000, OverlayPlacement::PictureAbove, 40, 0, false, {}, 0, 0, 0, 0},
        {"wholly above and left",
         -100,
         -2000,
         OverlayPlacement::PictureAboveLeft,
         0,
         0,
         false,
         {},
         0,
         0,
         0,
         0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const OverlayPlacement placement = overlayPlacementFor(r.cx, r.cy);
        EXPECT_EQ(placement, r.placement);
        EXPECT_EQ(overlayCanvasX(r.cx), r.canvasX);
        EXPECT_EQ(overlayCanvasY(r.cy), r.canvasY);
        const auto frame = overlayFrameFor(placement, r.cx, r.cy, kW, kH, now.w, now.h, kView);
        ASSERT_EQ(frame.has_value(), r.painted);
        if (!frame) continue;
        EXPECT_EQ(frame->x, r.frame.x);
        EXPECT_EQ(frame->y, r.frame.y);
        EXPECT_EQ(frame->w, r.frame.w);
        EXPECT_EQ(frame->h, r.frame.h);
        const OverlayPoint o = frame->fromPicture(r.px, r.py);
        EXPECT_EQ(o.x, r.ox);
        EXPECT_EQ(o.y, r.oy);
        // The overlay's top-left pixel shows at the canvas point of the frame's offset.
        EXPECT_EQ(frame->x + r.cx, r.canvasX);
        EXPECT_EQ(frame->y + r.cy, r.canvasY);
    }
}

}  // namespace
}  // namespace kb
