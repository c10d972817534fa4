// What the canvas shows: the overlay's placement, the placement list, panning, and the damage
// a stroke's reported changes (picture/canvas_changes.h) repaint.
#include <gtest/gtest.h>

#include <array>

#include "picture/canvas_changes.h"
#include "picture/canvas_renderer.h"
#include "picture/tool_layer.h"
#include "raster/fill.h"
#include "support/model_fixture.h"
#include "support/paint_runs.h"

namespace kb {
namespace {

using test::Model;
using test::paintRuns;

TEST(Placement, OverlayCodesAndPositions) {
    struct Case {
        int cx, cy;
        OverlayPlacement code;
        int64_t ox, oy;
    } cases[] = {{100, 100, OverlayPlacement::PictureCornerInView, 100, 100},
                 {-50, -30, OverlayPlacement::PictureAboveLeft, 0, 0},
                 {50, -30, OverlayPlacement::PictureAbove, 50, 0},
                 {-50, 30, OverlayPlacement::PictureLeft, 0, 30},
                 {0, 0, OverlayPlacement::PictureCornerInView, 0, 0}};
    for (const Case& c : cases) {
        Model m;
        m.view.cx = c.cx;
        m.view.cy = c.cy;
        m.view.canvas_ichimatsu();
        m.view.canvas_img();
        m.view.canvas_byoga();
        EXPECT_EQ(m.view.cxx_cyy, c.code);
        const auto& p = m.view.placements();
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(p[0].id, LayerId::Checkerboard);
        EXPECT_EQ(p[0].x, c.cx);
        EXPECT_EQ(p[1].id, LayerId::Picture);
        EXPECT_EQ(p[1].y, c.cy);
        EXPECT_EQ(p[2].id, LayerId::Overlay);
        EXPECT_EQ(p[2].x, c.ox);
        EXPECT_EQ(p[2].y, c.oy);
    }
}

TEST(Placement, StartsAtOneHundredAndPlacingRaisesTheLayer) {
    Model m;
    EXPECT_EQ(m.view.cx, 100);
    EXPECT_EQ(m.view.cy, 100);
    EXPECT_EQ(m.view.cxx_cyy, OverlayPlacement::PictureCornerInView);
    m.view.canvas_img();
    EXPECT_EQ(m.view.placements().back().id, LayerId::Picture);
    EXPECT_EQ(m.view.placements().size(), 3u);
}

TEST(Placement, ALayerRemadeAtAnotherSizeShowsItsOldExtentUntilPlacedAgain) {
    Model m(3000, 500, 1920, 1000);
    ASSERT_EQ(m.layers.img3.width(), 2520);
    m.metrics.canvas_w = 3000;
    m.layers.img3_ok();  // the configure handler's new overlay: not placed
    EXPECT_EQ(m.layers.img3.width(), 3000);
    EXPECT_EQ(CanvasView::placedRect(m.view.placements().back()), (PixelRect{100, 100, 2620, 600}));
    m.takeDamage();
    m.view.canvas_byoga();
    EXPECT_EQ(CanvasView::placedRect(m.view.placements().back()), (PixelRect{100, 100, 3100, 600}));
    EXPECT_EQ(m.view.damage().bounds(), (PixelRect{100, 100, 1920, 600}));  // clipped to the canvas
}

TEST(Placement, ANewOverlayDuringAStrokeRepaintsWhereTheOldOneShowed) {
    Model m;
    m.records.brush[kBrushRadius] = 10.0;
    m.engine->byoga_oshita(300, 300);                                    // picture (200, 200)
    m.engine->byoga_ido(400, 300, true, false);                          // to (300, 200)
    const PixelRect stroke{190 + 100, 190 + 100, 311 + 100, 211 + 100};  // canvas
    m.takeDamage();
    m.view.img3_ok();  // the configure handler's new overlay
    EXPECT_TRUE(m.layers.img3.inkedTiles().empty());
    EXPECT_EQ(m.view.damage().bounds().intersected(stroke), stroke);
    // An empty overlay renewed repaints nothing.
    m.takeDamage();
    m.view.img3_ok();
    EXPECT_TRUE(m.view.damage().bounds().empty());
    // What the picture receives does not change: the release commits the empty overlay.
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.pic(250, 200).a, 0);
}

TEST(Pan, MovesByThePointerDisplacementWithoutAJump) {
    Model m;
    m.view.tenohira_oshita();
    m.view.panMotion(500, 500);  // the first motion only sets the start point
    EXPECT_EQ(m.view.cx, 100);
    EXPECT_EQ(m.view.cy, 100);
    m.view.panMotion(540, 480);
    EXPECT_EQ(m.view.cx, 140);
    EXPECT_EQ(m.view.cy, 80);
    m.view.tenohira_hanashita();
    // Pressing again continues from where the picture is.
    m.view.tenohira_oshita();
    m.view.panMotion(10, 10);
    m.view.panMotion(0, 20);
    EXPECT_EQ(m.view.cx, 130);
    EXPECT_EQ(m.view.cy, 90);
}

TEST(Pan, SpriteImageStaysWhereItWasAndSinksBelow) {
    Model m;
    ToolLayer sprites(m.layers, ToolLayer::Remade::AtPictureSize);
    m.view.canvas_unko(sprites.layer);
    m.takeDamage();
    m.view.tenohira_oshita();
    m.view.panMotion(0, 0);
    m.view.panMotion(-30, 70);
    const auto& p = m.view.placements();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].id, LayerId::Sprite);
    EXPECT_EQ(p[0].x, 100);
    EXPECT_EQ(p[0].y, 100);
    EXPECT_EQ(p[1].x, 70);
    EXPECT_EQ(p[1].y, 170);
}

TEST(Damage, StrokeEventsAndReleasesRepaintOnlyWhatChanged) {
    // Centres of the motion's dabs: 216 back to 216 - 40 * 16/41 = 200.4 on picture row 200.
    Model m(1000, 1000, 1920, 1000);
    // Content far from the stroke.
    m.layers.img.write({900, 900, 1000, 1000});
    m.records.brush[kBrushRadius] = 10.0;
    m.engine->byoga_oshita(300, 300);
    std::vector<Rgba> before;
    const PixelRect dabs{191, 190, 227, 211};  // picture: centres 216 back to 200.4, r 10
    for (int64_t y = dabs.y0; y < dabs.y1; ++y)
        for (int64_t x = dabs.x0; x < dabs.x1; ++x) before.push_back(m.layers.img3.pixel(x, y));
    const CanvasDamage motion = m.engine->byoga_ido(316, 300, true, false).damage;
    // Every pixel that changed is repainted; nothing outside the event's dabs is.
    EXPECT_TRUE(motion.bounds().intersected(dabs.translated(100, 100)) == motion.bounds());
    size_t i = 0, changed = 0;
    for (int64_t y = dabs.y0; y < dabs.y1; ++y)
        for (int64_t x = dabs.x0; x < dabs.x1; ++x, ++i) {
            if (m.layers.img3.pixel(x, y) == before[i]) continue;
            ++changed;
            bool covered = false;
            for (const PixelRect& r : motion.rects())
                covered |= !r.intersected({x + 100, y + 100, x + 101, y + 101}).empty();
            EXPECT_TRUE(covered) << x << "," << y;
        }
    EXPECT_GT(changed, 100u);
    // The disc the press painted did not change: the trail's old part is not repainted.
    for (const PixelRect& r : motion.rects())
        EXPECT_TRUE(r.intersected({291, 295, 296, 305}).empty());
    const PixelRect release = m.engine->byoga_hanashita().damage.bounds();
    EXPECT_FALSE(release.empty());
    EXPECT_TRUE(release.intersected({1000, 1000, 1100, 1100}).empty());
    EXPECT_LE(release.width(), 256);
    // A pan step repaints the view.
    m.takeDamage();
    m.view.tenohira_oshita();
    m.view.panMotion(0, 0);
    m.view.panMotion(5, 5);
    EXPECT_EQ(m.view.damage().bounds(), (PixelRect{100, 100, 1105, 1105}));
}

// A pan step the window performs by moving what it shows (the strips that come into view
// and whatever was damaged repainted) ends with the screen a repaint of the whole canvas
// gives; the move is asked for only while nothing but the checkerboard and the picture shows.
TEST(Pan, AMovedScreenShowsWhatAWholeRepaintShows) {
    struct Case {
        const char* name;
        bool overlayInk, spriteInk, fill;
        int firstMove;  // the first step moved by the window (-1: none)
    };
    const Case cases[] = {
        {"blank picture", false, false, false, 0},
        {"painted picture", false, false, true, 0},
        // The first step's fresh overlay repaints where the ink showed; then the steps move.
        {"ink on the overlay", true, false, false, 1},
        {"ink on the sprite layer", false, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m(300, 200, 420, 165);
        m.view.panMovesPixels = true;
        ToolLayer sprites(m.layers, ToolLayer::Remade::AtPictureSize);
        paintRuns(m.layers.img, {0, 0, 300, 64}, 1);
        if (c.fill)
            fillRect(m.layers.img.write({64, 64, 300, 200}), {64, 64, 300, 200}, {1, 2, 3, 255});
        if (c.spriteInk) paintRuns(sprites.layer, {0, 0, 10, 10}, 3);
        m.view.canvas_unko(sprites.layer);
        m.view.canvas_byoga();
        const int W = m.view.canvasWidth(), H = m.view.canvasHeight();
        const Rgba bg{0, 0, 40, 255};
        auto whole = [&] {
            std::vector<uint32_t> s(size_t(W * H));
            renderCanvas(m.view, {0, 0, W, H}, bg, s.data(), W * 4);
            return s;
        };
        std::vector<uint32_t> screen = whole();
        m.view.tenohira_oshita();
        m.view.panMotion(200, 100);
        if (c.overlayInk) {
            paintRuns(m.layers.img3, {0, 0, 10, 10}, 2);
            m.view.layerChanged(LayerId::Overlay, {0, 0, 10, 10});
        }
        m.takeDamage();
        screen = whole();
        const int steps[][2] = {{190, 95}, {150, 40}, {60, 10}, {61, 9}, {300, 250}, {200, 100}};
        int step = 0;
        for (const auto& s : steps) {
            m.takeDamage();
            m.view.panMotion(s[0], s[1]);
            const CanvasDamage changed = m.view.takeDamage();
            bool moved = false;
            std::vector<uint32_t> next(screen.size());
            auto repaint = [&](const PixelRect& r) {
                const PixelRect k = r.intersected({0, 0, W, H});
                if (k.empty()) return;
                std::vector<uint32_t> part(size_t(k.width() * k.height()));
                renderCanvas(m.view, k, bg, part.data(), k.width() * 4);
                for (int64_t y = k.y0; y < k.y1; ++y)
                    std::copy_n(&part[size_t((y - k.y0) * k.width())], k.width(),
                                &next[size_t(y * W + k.x0)]);
            };
            next = screen;
            for (const CanvasDamage::Step& d : changed.steps()) {
                if (!d.isMove()) {
                    repaint(d.rect);
                    continue;
                }
                moved = true;
                const int dx = d.dx, dy = d.dy;
                std::vector<uint32_t> moved(screen.size());
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const int sx = x - dx, sy = y - dy;
                        if (sx >= 0 && sy >= 0 && sx < W && sy < H)
                            moved[size_t(y * W + x)] = next[size_t(sy * W + sx)];
                    }
                next = moved;
                // The strips that come into view.
                if (dx > 0) repaint({0, 0, dx, H});
                if (dx < 0) repaint({W + dx, 0, W, H});
                if (dy > 0) repaint({0, 0, W, dy});
                if (dy < 0) repaint({0, H + dy, W, H});
            }
            EXPECT_EQ(moved, c.firstMove >= 0 && step++ >= c.firstMove)
                << "to " << s[0] << "," << s[1];
            ASSERT_TRUE(next == whole()) << "after the step to " << s[0] << "," << s[1];
            screen = next;
        }
    }
}

}  // namespace
}  // namespace kb
