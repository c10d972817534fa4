// The canvas composed from its placements: the layers at the origin, frozen display copies,
// and the row-by-row composition against the pixel-by-pixel one.
#include "picture/canvas_renderer.h"

#include <gtest/gtest.h>

#include <array>

#include "picture/canvas_changes.h"
#include "picture/tool_layer.h"
#include "raster/checkerboard.h"
#include "raster/display_blend.h"
#include "raster/fill.h"
#include "support/model_fixture.h"
#include "support/paint_runs.h"

namespace kb {
namespace {

using test::Model;
using test::paintRuns;

TEST(Render, ShowsTheCheckerboardPictureAndOverlayAtTheOrigin) {
    Model m(40, 30, 200, 100);
    m.layers.img.write({0, 0, 1, 1});
    const WriteView v = m.layers.img.write({0, 0, 1, 1});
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
    ToolLayer sprites(m.layers, ToolLayer::Remade::AtPictureSize);
    const WriteView v = sprites.layer.write({0, 0, 1, 1});
    v.at(0, 0)[0] = 0, v.at(0, 0)[1] = 0, v.at(0, 0)[2] = 255, v.at(0, 0)[3] = 255;
    RgbaImage frame(2, 1, {0, 255, 0, 255});
    auto showFrame = [&](const PixelRect& at) {
        CanvasChanges changed;
        changed.frozen(LayerId::Sprite, FrozenImage{&frame, at, {}}, &sprites.layer);
        m.view.show(changed);
    };
    m.view.canvas_unko(sprites.layer);
    m.takeDamage();
    showFrame({5, 6, 7, 7});
    EXPECT_EQ(m.view.damage().bounds(), (PixelRect{105, 106, 107, 107}));
    std::vector<uint32_t> out(200 * 200);
    renderCanvas(m.view, {0, 0, 200, 200}, {0, 0, 0, 255}, out.data(), 200 * 4);
    EXPECT_EQ(out[106 * 200 + 105], 0xff00ff00u);
    EXPECT_EQ(out[106 * 200 + 106], 0xff00ff00u);
    EXPECT_EQ(out[100 * 200 + 100], 0xffffffffu);  // the live layer's pixel does not show
    // The next frame elsewhere: the old and the new rectangle are repainted.
    m.takeDamage();
    showFrame({20, 10, 22, 11});
    EXPECT_EQ(m.takeDamage(), (std::vector<PixelRect>{{105, 106, 122, 111}}));
    // Back to the live layer with nothing changed in it: the frozen frame goes away.
    m.view.canvas_unko(sprites.layer, PixelRect{});
    EXPECT_EQ(m.view.damage().bounds(), (PixelRect{120, 110, 122, 111}));
    renderCanvas(m.view, {0, 0, 200, 200}, {0, 0, 0, 255}, out.data(), 200 * 4);
    EXPECT_EQ(out[110 * 200 + 120], 0xffc8c8c8u);  // checkerboard colour B again
    EXPECT_EQ(out[100 * 200 + 100], 0xff0000ffu);
}

// The canvas composed pixel by pixel: the background, then every placement in stacking order,
// each pixel over what lies under it: (s * a + d * (255 - a) + 127) / 255.
std::vector<uint32_t> composedPixelByPixel(const CanvasView& view, const TiledLayer& sprites,
                                           const PixelRect& r, Rgba background) {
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
                                                                     : sprites;
                if (lx < layer.width() && ly < layer.height()) d = over(d, layer.pixel(lx, ly));
            }
    return out;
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
        ToolLayer sprites(m.layers, ToolLayer::Remade::AtPictureSize);
        if (c.fill.a) m.layers.img.reset(c.fill);
        // Tiles of every kind: written all over (opaque runs and holes), partly written, and
        // never written; the sprite and the overlay hold paint too.
        paintRuns(m.layers.img, {0, 0, 300, 64}, 1);
        fillRect(m.layers.img.write({64, 64, 192, 128}), {64, 64, 192, 128}, {9, 8, 7, 255});
        paintRuns(m.layers.img, {70, 130, 250, 190}, 2);
        paintRuns(sprites.layer, {0, 0, 300, 200}, 3);
        paintRuns(m.layers.img3, {30, 20, 90, 180}, 4);
        m.view.cx = c.cx;
        m.view.cy = c.cy;
        if (c.spriteBelow) m.view.canvas_unko(sprites.layer);
        m.view.canvas_ichimatsu();
        m.view.canvas_img();
        m.view.canvas_byoga();
        if (!c.spriteBelow) m.view.canvas_unko(sprites.layer);
        // Rows wider than the rectangle, as in a window's backing store.
        const ptrdiff_t stride = (c.r.width() + 3) * 4;
        std::vector<uint32_t> out(size_t(c.r.height() * (c.r.width() + 3)), 0x12345678u);
        renderCanvas(m.view, c.r, {0, 0, 40, 255}, out.data(), stride);
        const std::vector<uint32_t> want =
            composedPixelByPixel(m.view, sprites.layer, c.r, {0, 0, 40, 255});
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

}  // namespace
}  // namespace kb
