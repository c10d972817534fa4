// The upside-down brush: where its paint lands, that the preview is what the release commits,
// the turned overlay kept in step event by event, and which turned overlay a release commits.
#include <gtest/gtest.h>

#include <vector>

#include "core/records.h"
#include "picture/canvas_renderer.h"
#include "support/model_fixture.h"

namespace kb {
namespace {

using test::Model;

constexpr Rgba kInk{200, 30, 90, 255};

void useUpsideDown(Model& m, double r = 1.0) {
    setToolIndex(m.records.moji_haikei, kUpsideDownBrush);
    m.engine->brush_byoga();
    setBrushRadius(m.records.brush, r);
    setBrushRgb(m.records.brush, kInk.r, kInk.g, kInk.b);
}

// A click lands at the point reflection through the centre of the overlay's rectangle:
// (2 img3_x + W - 1 - px, 2 img3_y + H - 1 - py), in every placement code.
TEST(UpsideDown, AClickLandsMirroredThroughTheOverlaysCentre) {
    struct Case {
        const char* name;
        int w, h, cx, cy;  // picture size and view origin (view 1920 x 1000)
        int ex, ey;        // the click, canvas coordinates
        int lx, ly;        // where it lands, picture coordinates
    } cases[] = {
        {"fitsInTheView", 1000, 1000, 100, 100, 200, 300, 899, 799},
        {"fitsCentre", 1000, 1000, 100, 100, 599, 599, 500, 500},
        {"fitsCorner", 1000, 1000, 100, 100, 100, 100, 999, 999},
        {"pannedBothWays", 3000, 2000, -500, -300, 100, 50, 2899, 1949},
        {"pannedUp", 1000, 3000, 100, -500, 300, 100, 799, 2899},
        {"pannedLeft", 3000, 1000, -700, 100, 50, 150, 2949, 949},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m(c.w, c.h);
        m.view.cx = c.cx;
        m.view.cy = c.cy;
        m.view.tenohira_ok();
        useUpsideDown(m);
        m.engine->byoga_oshita(c.ex, c.ey);
        m.engine->byoga_hanashita();
        EXPECT_EQ(m.pic(c.lx, c.ly), kInk);
        EXPECT_EQ(m.pic(c.lx - 1, c.ly), kInk);  // radius 1: the four neighbours too
        EXPECT_EQ(m.pic(c.lx - 1, c.ly - 1).a, 0);
        const int px = c.ex - c.cx, py = c.ey - c.cy;
        if (px != c.lx || py != c.ly) {
            EXPECT_EQ(m.pic(px, py).a, 0);
        }
        EXPECT_EQ(m.history->size(), 2u);
    }
}

// Mirrored paint that falls outside the picture is dropped at the commit: a 1000 x 1000
// picture in an 800 x 600 view gets a 1400 x 1200 overlay, larger than the picture.
TEST(UpsideDown, PaintMirroredOffThePictureIsDropped) {
    Model m(1000, 1000, 800, 600);
    useUpsideDown(m, 4.0);
    ASSERT_EQ(m.layers.img3.width(), 1400);
    m.engine->byoga_oshita(100 + 10, 100 + 10);  // lands at (1389, 1189): off the picture
    m.engine->byoga_hanashita();
    EXPECT_TRUE(m.layers.img.inkedTiles().empty());
    m.engine->byoga_oshita(100 + 700, 100 + 700);  // lands at (699, 499)
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.pic(699, 499), kInk);
    EXPECT_EQ(m.history->size(), 3u);
}

// The canvas as the widget would show it after repainting only the rectangles each handler
// returned as damaged, against a full render: what the preview shows, and that the damage
// covers it.
struct Screen {
    explicit Screen(Model& m) : m(m), px(size_t(m.view.canvasWidth()) * m.view.canvasHeight()) {
        render(px, {0, 0, m.view.canvasWidth(), m.view.canvasHeight()});
        m.takeDamage();
    }
    // What a handler returned, to repaint at the next upToDate.
    void shown(const PointerResult& r) {
        for (const PixelRect& rect : r.damage.rects()) damaged.push_back(rect);
    }
    std::vector<PixelRect> damaged;
    void render(std::vector<uint32_t>& out, const PixelRect& r) {
        const PixelRect c = r.intersected({0, 0, m.view.canvasWidth(), m.view.canvasHeight()});
        if (c.empty()) return;
        renderCanvas(m.view, c, {80, 80, 80, 255}, out.data() + c.y0 * m.view.canvasWidth() + c.x0,
                     ptrdiff_t(m.view.canvasWidth()) * 4);
    }
    // Repaints what was damaged since the last call; true when that equals a full render.
    bool upToDate() {
        for (const PixelRect& r : m.takeDamage()) damaged.push_back(r);
        for (const PixelRect& r : damaged) render(px, r);
        damaged.clear();
        std::vector<uint32_t> full(px.size());
        render(full, {0, 0, m.view.canvasWidth(), m.view.canvasHeight()});
        return full == px;
    }
    Model& m;
    std::vector<uint32_t> px;
};

// During the stroke the canvas shows the turned overlay, never the overlay itself; after the
// release it shows the committed picture, which looks exactly as the preview did.
TEST(UpsideDown, ThePreviewIsWhatTheReleaseCommits) {
    Model m(1000, 1000);
    useUpsideDown(m, 6.0);
    Screen screen(m);
    screen.shown(m.engine->byoga_oshita(100 + 200, 100 + 300));
    for (int i = 1; i <= 12; ++i) {
        screen.shown(m.engine->byoga_ido(100 + 200 + 17 * i, 100 + 300 + 5 * i, true, false));
        ASSERT_TRUE(screen.upToDate()) << "event " << i;
    }
    EXPECT_EQ(&m.view.overlayShown(), &m.img3_r());
    const std::vector<uint32_t> preview = screen.px;
    // The stroke as drawn does not show; its mirror image does.
    const uint32_t inkOnScreen = 0xff000000u | (kInk.r << 16) | (kInk.g << 8) | kInk.b;
    EXPECT_NE(preview[size_t(100 + 300) * m.view.canvasWidth() + 100 + 200], inkOnScreen);
    EXPECT_EQ(preview[size_t(100 + 699) * m.view.canvasWidth() + 100 + 799], inkOnScreen);

    screen.shown(m.engine->byoga_hanashita());
    ASSERT_TRUE(screen.upToDate());
    EXPECT_EQ(&m.view.overlayShown(), &m.layers.img3);
    EXPECT_EQ(screen.px, preview);
    EXPECT_EQ(m.pic(799, 699), kInk);
}

// Whether the turned overlay is the exact half turn of the overlay wherever the overlay holds
// alpha (and transparent elsewhere).
::testing::AssertionResult turnedIsInStep(const Model& m) {
    const TiledLayer& o = m.layers.img3;
    const TiledLayer& t = m.img3_r();
    if (t.width() != o.width() || t.height() != o.height())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < o.height(); ++y)
        for (int x = 0; x < o.width(); ++x) {
            const Rgba want = o.pixel(x, y), got = t.pixel(o.width() - 1 - x, o.height() - 1 - y);
            if (want.a ? got != want : got.a != 0)
                return ::testing::AssertionFailure()
                       << "differs for overlay pixel " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

// Kept in step part by part through a stroke that switches tools by key mid-stroke (the
// normal brush paints into the overlay behind its back), changes colour and crosses tiles.
TEST(UpsideDown, TheTurnedOverlayStaysInStepThroughSwitches) {
    Model m(300, 200);
    useUpsideDown(m, 9.0);
    m.engine->byoga_oshita(100 + 20, 100 + 30);
    ASSERT_TRUE(turnedIsInStep(m));
    const int tools[] = {3, 3, 1, 1, 3, 3, 3, 1, 3};
    for (int i = 0; i < int(std::size(tools)); ++i) {
        setToolIndex(m.records.moji_haikei, tools[i]);
        m.engine->brush_byoga();
        setBrushRgb(m.records.brush, 20 * i, 255 - 20 * i, 7);
        m.engine->byoga_ido(100 + 20 + 29 * i, 100 + 30 + 13 * i, true, false);
        if (tools[i] == kUpsideDownBrush) {
            ASSERT_TRUE(turnedIsInStep(m)) << "event " << i;
        }
    }
    // The release commits the turn of everything the overlay holds, the normal dabs too.
    RgbaImage expected(300, 200, kBlank);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (m.img3_r().pixel(x, y).a) expected.setPixel(x, y, m.img3_r().pixel(x, y));
    m.engine->byoga_hanashita();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_EQ(m.pic(x, y), expected.pixel(x, y)) << x << "," << y;
}

// A release commits only a turned overlay made during its own stroke: after an upside-down
// stroke is undone, a stroke begun with the normal brush and released with the upside-down
// brush chosen by key commits nothing (the turned overlay still holds the earlier stroke).
TEST(UpsideDown, AReleaseCommitsOnlyATurnedOverlayOfItsOwnStroke) {
    Model m(1000, 1000);
    useUpsideDown(m, 3.0);
    m.engine->byoga_oshita(100 + 100, 100 + 200);
    m.engine->byoga_hanashita();
    ASSERT_EQ(m.pic(899, 799), kInk);
    m.history->motonimodosu_ok();
    ASSERT_EQ(m.pic(899, 799).a, 0);

    setToolIndex(m.records.moji_haikei, kNormalBrush);
    m.engine->brush_byoga();
    m.engine->byoga_oshita(100 + 400, 100 + 400);
    setToolIndex(m.records.moji_haikei, kUpsideDownBrush);
    m.engine->brush_byoga();
    m.engine->byoga_hanashita();
    EXPECT_EQ(m.pic(899, 799).a, 0);  // the earlier stroke's turn
    EXPECT_EQ(m.pic(400, 400).a, 0);  // this stroke's dabs
    EXPECT_EQ(m.pic(599, 599).a, 0);  // and their mirror image
    EXPECT_EQ(m.history->size(), 2u);
}

}  // namespace
}  // namespace kb
