#pragma once
// The model below the window, wired as the application wires it, for the benchmarks: the
// records in a temporary folder, a 1920 x 1000 view (canvas 1920 x 2000, as the window makes
// it), the picture, the canvas view, the undo list and the stroke engine. A benchmark repaints
// exactly what each handler returns as damaged, as the window would.
#include <malloc.h>
#include <unistd.h>

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "picture/canvas_renderer.h"
#include "support/model_fixture.h"

namespace kb::bench {

inline constexpr int kViewW = 1920;  // canvas_w
inline constexpr int kViewH = 1000;  // root_h: the visible height of the canvas
inline constexpr Rgba kBackground{80, 80, 80, 255};

// The model as the tests wire it, in the benchmarks' view, with the normal brush chosen.
struct BenchModel : test::Model {
    // drawingsFolder: where the drawing is kept as it is drawn (empty: nowhere).
    explicit BenchModel(int w, int h, size_t historyBudget = size_t(4) << 30,
                        const QString& drawingsFolder = QString(), const KeepRules& rules = {})
        : Model(w, h, kViewW, kViewH, historyBudget, nullptr, drawingsFolder, rules) {
        setToolIndex(records.moji_haikei, kNormalBrush);
        takeDamage();
    }

    void setBrush(double radius, Rgba c) {
        records.brush[kBrushRadius] = radius;
        records.brush[kBrushRed] = int64_t(c.r);
        records.brush[kBrushGreen] = int64_t(c.g);
        records.brush[kBrushBlue] = int64_t(c.b);
        records.brush[kBrushAlpha] = int64_t(c.a);
    }
};

// Where the window repaints: a buffer of the canvas's size, opaque 0xffRRGGBB pixels.
struct Screen {
    Screen() : px(size_t(kViewW) * 2 * kViewH, 0) {}
    // Repaints canvas rectangle r (clipped to the canvas) as the canvas widget does;
    // returns the pixels converted.
    int64_t repaint(const CanvasView& view, PixelRect r) {
        r = r.intersected({0, 0, kViewW, 2 * kViewH});
        if (r.empty()) return 0;
        renderCanvas(view, r, kBackground, px.data() + r.y0 * kViewW + r.x0, ptrdiff_t(kViewW) * 4);
        return r.width() * r.height();
    }
    int64_t repaint(const CanvasView& view, const std::vector<PixelRect>& rects) {
        int64_t n = 0;
        for (const PixelRect& r : rects) n += repaint(view, r);
        return n;
    }
    // What a handler returned (a pan step's move is left out: benchmarks pan without one).
    int64_t repaint(const CanvasView& view, const CanvasDamage& damage) {
        int64_t n = 0;
        for (const CanvasDamage::Step& s : damage.steps())
            if (!s.isMove()) n += repaint(view, s.rect);
        return n;
    }
    std::vector<uint32_t> px;
};

// Resident memory of the process, in bytes.
inline size_t residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

// A stroke that goes back and forth along a line, 16 pixels per motion event, so that it
// never leaves the overlay however long it runs: picture x from x0 to x1 at picture row y.
// With `brush` set, every pass paints in another colour (as a child's scribble over earlier
// paint does), so each event changes the pixels at the stroke's leading edge; without it the
// later passes would paint pixels that already hold the colour.
struct BackAndForth {
    int x0 = 250, x1 = 750, y = 500, step = 16;
    int x = 250, dir = 1;
    Record* brush = nullptr;
    int next() {
        if (x + dir * step > x1 || x + dir * step < x0) {
            dir = -dir;
            if (brush) (*brush)[kBrushRed] = int64_t(brush->integer(kBrushRed) ^ 0x40);
        }
        x += dir * step;
        return x;
    }
};

}  // namespace kb::bench
