// The picture's layers, the overlay size rule, placements, panning and the size check.
#include <gtest/gtest.h>

#include <array>

#include "core/memory_probe.h"
#include "picture/canvas_changes.h"
#include "picture/canvas_renderer.h"
#include "picture/size_check.h"
#include "raster/checkerboard.h"
#include "raster/display_blend.h"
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
    m.shell.damage = {};
    m.view.canvas_byoga();
    EXPECT_EQ(CanvasView::placedRect(m.view.placements().back()), (PixelRect{100, 100, 3100, 600}));
    EXPECT_EQ(m.shell.damage, (PixelRect{100, 100, 1920, 600}));  // clipped to the canvas
}

TEST(Placement, ANewOverlayDuringAStrokeRepaintsWhereTheOldOneShowed) {
    Model m;
    m.records.brush[kBrushRadius] = 10.0;
    m.engine->byoga_oshita(300, 300);                                    // picture (200, 200)
    m.engine->byoga_ido(400, 300, true, false);                                 // to (300, 200)
    const PixelRect stroke{190 + 100, 190 + 100, 311 + 100, 211 + 100};  // canvas
    m.shell.take();
    m.view.img3_ok();  // the configure handler's new overlay
    EXPECT_TRUE(m.layers.img3.inkedTiles().empty());
    EXPECT_EQ(m.shell.damage.intersected(stroke), stroke);
    // An empty overlay renewed repaints nothing.
    m.shell.take();
    m.view.img3_ok();
    EXPECT_TRUE(m.shell.damage.empty());
    // What the picture receives does not change: the release commits the empty overlay.
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.pic(250, 200).a, 0);
}

TEST(Pan, MovesByThePointerDisplacementWithoutAJump) {
    Model m;
    m.view.tenohira_oshita();
    EXPECT_EQ(m.shell.focusTaken, 1);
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
    m.view.canvas_unko();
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
    m.shell.damage = {};
    m.shell.damaged.clear();
    m.engine->byoga_ido(316, 300, true, false);
    // Every pixel that changed is repainted; nothing outside the event's dabs is.
    EXPECT_TRUE(m.shell.damage.intersected(dabs.translated(100, 100)) == m.shell.damage);
    size_t i = 0, changed = 0;
    for (int64_t y = dabs.y0; y < dabs.y1; ++y)
        for (int64_t x = dabs.x0; x < dabs.x1; ++x, ++i) {
            if (m.layers.img3.pixel(x, y) == before[i]) continue;
            ++changed;
            bool covered = false;
            for (const PixelRect& r : m.shell.damaged)
                covered |= !r.intersected({x + 100, y + 100, x + 101, y + 101}).empty();
            EXPECT_TRUE(covered) << x << "," << y;
        }
    EXPECT_GT(changed, 100u);
    // The disc the press painted did not change: the trail's old part is not repainted.
    for (const PixelRect& r : m.shell.damaged)
        EXPECT_TRUE(r.intersected({291, 295, 296, 305}).empty());
    m.shell.damage = {};
    m.engine->byoga_hanashita();
    EXPECT_FALSE(m.shell.damage.empty());
    EXPECT_TRUE(m.shell.damage.intersected({1000, 1000, 1100, 1100}).empty());
    EXPECT_LE(m.shell.damage.width(), 256);
    // A pan step repaints the view.
    m.shell.damage = {};
    m.view.tenohira_oshita();
    m.view.panMotion(0, 0);
    m.view.panMotion(5, 5);
    EXPECT_EQ(m.shell.damage, (PixelRect{100, 100, 1105, 1105}));
}

TEST(Render, ShowsTheCheckerboardPictureAndOverlayAtTheOrigin) {
    Model m(40, 30, 200, 100);
    m.layers.img.write({0, 0, 1, 1});
    ImageView v = m.layers.img.write({0, 0, 1, 1});
    v.at(0, 0)[0] = 255, v.at(0, 0)[1] = 0, v.at(0, 0)[2] = 0, v.at(0, 0)[3] = 255;
    std::vector<uint32_t> out(200 * 200);
    renderCanvas(m.view, {0, 0, 200, 200}, {0, 0, 0, 255}, out.data(), 200 * 4);
    EXPECT_EQ(out[0], 0xff000000u);                // background
    EXPECT_EQ(out[100 * 200 + 100], 0xffff0000u);  // the red pixel at (cx, cy)
    EXPECT_EQ(out[100 * 200 + 101], 0xffffffffu);  // checkerboard colour A
    EXPECT_EQ(out[100 * 200 + 110], 0xffc8c8c8u);  // colour B
    EXPECT_EQ(out[130 * 200 + 100], 0xff000000u);  // below the picture
}

// A frozen display copy shows in place of its layer (the layer's own pixels do not show), and
// each placement repaints the frozen rectangles shown before and now: nothing else.
TEST(Render, FrozenImageShowsInPlaceOfItsLayer) {
    Model m(40, 30, 200, 100);
    // The live sprite layer holds a blue pixel that must not show while a frame is frozen.
    ImageView v = m.layers.img_unko.write({0, 0, 1, 1});
    v.at(0, 0)[0] = 0, v.at(0, 0)[1] = 0, v.at(0, 0)[2] = 255, v.at(0, 0)[3] = 255;
    RgbaImage frame(2, 1, {0, 255, 0, 255});
    auto showFrame = [&](const PixelRect& at) {
        CanvasChanges changed;
        changed.frozen(LayerId::Sprite, FrozenImage{&frame, at, {}});
        m.view.show(changed);
    };
    m.view.canvas_unko();
    m.shell.take();
    showFrame({5, 6, 7, 7});
    EXPECT_EQ(m.shell.damage, (PixelRect{105, 106, 107, 107}));
    std::vector<uint32_t> out(200 * 200);
    renderCanvas(m.view, {0, 0, 200, 200}, {0, 0, 0, 255}, out.data(), 200 * 4);
    EXPECT_EQ(out[106 * 200 + 105], 0xff00ff00u);
    EXPECT_EQ(out[106 * 200 + 106], 0xff00ff00u);
    EXPECT_EQ(out[100 * 200 + 100], 0xffffffffu);  // the live layer's pixel does not show
    // The next frame elsewhere: the old and the new rectangle are repainted.
    m.shell.take();
    showFrame({20, 10, 22, 11});
    EXPECT_EQ(m.shell.take(), (std::vector<PixelRect>{{105, 106, 122, 111}}));
    // Back to the live layer with nothing changed in it: the frozen frame goes away.
    m.view.canvas_unko(PixelRect{});
    EXPECT_EQ(m.shell.damage, (PixelRect{120, 110, 122, 111}));
    renderCanvas(m.view, {0, 0, 200, 200}, {0, 0, 0, 255}, out.data(), 200 * 4);
    EXPECT_EQ(out[110 * 200 + 120], 0xffc8c8c8u);  // checkerboard colour B again
    EXPECT_EQ(out[100 * 200 + 100], 0xff0000ffu);
}

// The canvas composed pixel by pixel: the background, then every placement in stacking order,
// each pixel over what lies under it: (s * a + d * (255 - a) + 127) / 255.
std::vector<uint32_t> composedPixelByPixel(const CanvasView& view, const PixelRect& r,
                                           Rgba background) {
    std::vector<uint32_t> out(size_t(r.width() * r.height()), packOpaque(background));
    auto over = [](uint32_t d, Rgba s) {
        auto ch = [&](int shift, unsigned v) {
            return ((v * s.a + ((d >> shift) & 0xff) * (255 - s.a) + 127) / 255) << shift;
        };
        return 0xff000000u | ch(16, s.r) | ch(8, s.g) | ch(0, s.b);
    };
    for (const Placement& p : view.placements())
        for (int64_t y = r.y0; y < r.y1; ++y)
            for (int64_t x = r.x0; x < r.x1; ++x) {
                const int64_t lx = x - p.x, ly = y - p.y;
                if (lx < 0 || ly < 0 || lx >= p.w || ly >= p.h) continue;
                uint32_t& d = out[size_t((y - r.y0) * r.width() + (x - r.x0))];
                const Layers& l = view.layers();
                if (p.id == LayerId::Checkerboard) {
                    d = packOpaque(checkerColour(lx, ly, l.checkerA, l.checkerB));
                    continue;
                }
                if (p.frozen.px) {
                    if (p.frozen.rect.intersected({lx, ly, lx + 1, ly + 1}).empty()) continue;
                    const uint8_t* q =
                        p.frozen.px->view().at(lx - p.frozen.rect.x0, ly - p.frozen.rect.y0);
                    d = over(d, {q[0], q[1], q[2], q[3]});
                    continue;
                }
                const TiledLayer& layer = p.id == LayerId::Picture   ? l.img
                                          : p.id == LayerId::Overlay ? view.overlayShown()
                                                                     : l.img_unko;
                if (lx < layer.width() && ly < layer.height()) d = over(d, layer.pixel(lx, ly));
            }
    return out;
}

// Writes a pattern over r: runs of opaque, transparent and half-transparent pixels of every
// length from 1 to 9, so that runs start and end at every place in a group of four.
void paintRuns(TiledLayer& layer, const PixelRect& r, int seed) {
    const ImageView v = layer.write(r);
    int k = seed;
    for (int64_t y = r.y0; y < r.y1; ++y) {
        int64_t x = r.x0;
        while (x < r.x1) {
            const int len = 1 + (k * 7 + int(y)) % 9;
            const uint8_t a = std::array<uint8_t, 4>{255, 0, 128, 255}[size_t(k % 4)];
            for (int64_t e = std::min(r.x1, x + len); x < e; ++x) {
                uint8_t* q = v.at(x, y);
                q[0] = uint8_t(x * 3 + k), q[1] = uint8_t(y * 5), q[2] = uint8_t(k * 11), q[3] = a;
            }
            ++k;
        }
    }
}

// The canvas composed row by row, with what an opaque picture hides left undrawn, is the
// canvas composed pixel by pixel, whatever the picture holds, where it lies and what lies
// above and below it.
TEST(Render, EqualsThePixelByPixelComposition) {
    struct Case {
        const char* name;
        int cx, cy;
        Rgba fill;         // the picture's fill colour (a fill of the whole picture)
        bool spriteBelow;  // the sprite layer placed under the picture (after a pan)
        PixelRect r;       // the canvas rectangle painted
    };
    const Case cases[] = {
        {"at the origin", 100, 100, {255, 255, 255, 0}, false, {0, 0, 420, 330}},
        {"moved off the top left", -37, -70, {255, 255, 255, 0}, false, {0, 0, 420, 330}},
        {"filled opaque", 13, 9, {10, 200, 30, 255}, false, {5, 3, 401, 290}},
        {"filled half-transparent", 13, 9, {10, 200, 30, 90}, true, {5, 3, 401, 290}},
        {"sprite under the picture", 100, 100, {255, 255, 255, 0}, true, {97, 99, 390, 331}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m(300, 200, 420, 165);
        if (c.fill.a) m.layers.img.reset(c.fill);
        // Tiles of every kind: written all over (opaque runs and holes), partly written, and
        // never written; the sprite and the overlay hold paint too.
        paintRuns(m.layers.img, {0, 0, 300, 64}, 1);
        fillRect(m.layers.img.write({64, 64, 192, 128}), {64, 64, 192, 128}, {9, 8, 7, 255});
        paintRuns(m.layers.img, {70, 130, 250, 190}, 2);
        paintRuns(m.layers.img_unko, {0, 0, 300, 200}, 3);
        paintRuns(m.layers.img3, {30, 20, 90, 180}, 4);
        m.view.cx = c.cx;
        m.view.cy = c.cy;
        if (c.spriteBelow) m.view.canvas_unko();
        m.view.canvas_ichimatsu();
        m.view.canvas_img();
        m.view.canvas_byoga();
        if (!c.spriteBelow) m.view.canvas_unko();
        // Rows wider than the rectangle, as in a window's backing store.
        const ptrdiff_t stride = (c.r.width() + 3) * 4;
        std::vector<uint32_t> out(size_t(c.r.height() * (c.r.width() + 3)), 0x12345678u);
        renderCanvas(m.view, c.r, {0, 0, 40, 255}, out.data(), stride);
        const std::vector<uint32_t> want = composedPixelByPixel(m.view, c.r, {0, 0, 40, 255});
        int wrong = 0;
        for (int64_t y = 0; y < c.r.height(); ++y)
            for (int64_t x = 0; x < c.r.width(); ++x) {
                const uint32_t got = out[size_t(y * (c.r.width() + 3) + x)];
                const uint32_t exp = want[size_t(y * c.r.width() + x)];
                if (got != exp && wrong++ < 5)
                    ADD_FAILURE() << "canvas (" << c.r.x0 + x << "," << c.r.y0 + y
                                  << "): " << std::hex << got << " instead of " << exp;
            }
        // The words past each row are not the rectangle's: left as they were.
        EXPECT_EQ(out[size_t(c.r.width())], 0x12345678u);
    }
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
        m.shell.scrolls = true;
        paintRuns(m.layers.img, {0, 0, 300, 64}, 1);
        if (c.fill)
            fillRect(m.layers.img.write({64, 64, 300, 200}), {64, 64, 300, 200}, {1, 2, 3, 255});
        if (c.spriteInk) paintRuns(m.layers.img_unko, {0, 0, 10, 10}, 3);
        m.view.canvas_unko();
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
        m.shell.take();
        screen = whole();
        const int steps[][2] = {{190, 95}, {150, 40}, {60, 10}, {61, 9}, {300, 250}, {200, 100}};
        int step = 0;
        for (const auto& s : steps) {
            m.shell.take();
            m.shell.scrolled.clear();
            m.view.panMotion(s[0], s[1]);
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
            for (const auto& [dx, dy] : m.shell.scrolled) {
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
            for (const PixelRect& r : m.shell.damaged) repaint(r);
            EXPECT_EQ(!m.shell.scrolled.empty(), c.firstMove >= 0 && step++ >= c.firstMove)
                << "to " << s[0] << "," << s[1];
            ASSERT_TRUE(next == whole()) << "after the step to " << s[0] << "," << s[1];
            screen = next;
        }
    }
}

TEST(SizeCheck, RefusesWhatCannotBeMade) {
    const uint64_t gib = uint64_t(1) << 30;
    EXPECT_TRUE(pictureSizeFits(1000, 1000, 1, 8 * gib));
    EXPECT_TRUE(pictureSizeFits(50000, 1, 1, 8 * gib));
    EXPECT_FALSE(pictureSizeFits(50001, 1, 1, 8 * gib));
    EXPECT_FALSE(pictureSizeFits(0, 10, 1, 8 * gib));
    EXPECT_FALSE(pictureSizeFits(20000, 20000, 1, 8 * gib));                     // 1.6 GB a layer
    EXPECT_FALSE(pictureSizeFits(50000, 50000, 0, SystemMemory().available()));  // far beyond
                                                                                 // this machine
}

}  // namespace
}  // namespace kb
