// The brush outline's cost through the canvas widget, painted as Qt paints it offscreen: a
// brush motion with the outline against the same motion without it, at radius 10 to 500; and
// a pointer motion with no button held (the outline alone moves), against the same motion
// with the outline off, whose event costs nothing to paint.
#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <memory>

#include "bench_model.h"
#include "offscreen_app.h"
#include "raster/brush_outline.h"
#include "raster/fill.h"
#include "ui/canvas_widget.h"

namespace kb::bench {
namespace {

// Counts the canvas's paints, so that a benchmark knows each step was painted.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// A 3000 x 2000 picture painted all over, the normal brush of radius r, and the canvas widget
// showing the view's visible 1920 x 1000, the outline on or off.
struct OutlineCanvas {
    OutlineCanvas(double r, bool outline) : m(3000, 2000) {
        ensureApplication();
        const PixelRect all{0, 0, 3000, 2000};
        fillRect(m.layers.img.write(all), all, {230, 180, 90, 255});
        m.history->undo_redo_ok();
        m.view.canvas_img();
        m.setBrush(r, {40, 90, 200, 255});
        canvas = std::make_unique<CanvasWidget>(m.view, *m.engine, Qt::black, nullptr);
        canvas->resize(kViewW, kViewH);
        canvas->setOutlineShown(outline);
        canvas->show();
        canvas->installEventFilter(&counter);
        paint();
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF p(at);
        QMouseEvent e(type, p, canvas->mapToGlobal(p), button, held, {});
        QApplication::sendEvent(canvas.get(), &e);
    }
    // What the events changed went to the canvas with them; Qt paints what waits to be
    // painted.
    void paint() {
        m.takeDamage();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    BenchModel m;
    std::unique_ptr<CanvasWidget> canvas;
    PaintCounter counter;
};

// One motion of a stroke, 16 pixels along a row and back, and its paint. range(0): the radius;
// range(1): 1 with the outline.
void BM_BrushMotionPainted(benchmark::State& state) {
    OutlineCanvas c(double(state.range(0)), state.range(1) != 0);
    BackAndForth path;
    path.brush = &c.m.records.brush;
    const int y = path.y + c.m.view.cy;
    c.send(QEvent::MouseButtonPress, {path.x + c.m.view.cx, y}, Qt::LeftButton, Qt::LeftButton);
    c.paint();
    const int before = c.counter.paints;
    for (auto _ : state) {
        c.send(QEvent::MouseMove, {path.next() + c.m.view.cx, y}, Qt::NoButton, Qt::LeftButton);
        c.paint();
    }
    if (c.counter.paints - before != int(state.iterations()))
        state.SkipWithError("a motion was not painted");
    c.send(QEvent::MouseButtonRelease, {path.x + c.m.view.cx, y}, Qt::LeftButton, Qt::NoButton);
}

// One motion with no button held, 16 by 8 pixels along a diagonal and back, and its paint.
void BM_HoverMotionPainted(benchmark::State& state) {
    const bool outline = state.range(1) != 0;
    OutlineCanvas c(double(state.range(0)), outline);
    int x = 600, y = 300, dir = 1, steps = 0;
    const int before = c.counter.paints;
    for (auto _ : state) {
        x += 16 * dir;
        y += 8 * dir;
        if (++steps == 40) steps = 0, dir = -dir;
        c.send(QEvent::MouseMove, {x, y}, Qt::NoButton, Qt::NoButton);
        c.paint();
    }
    if (outline && c.counter.paints - before != int(state.iterations()))
        state.SkipWithError("a motion was not painted");
}

void radii(benchmark::internal::Benchmark* b) {
    for (int r : {10, 50, 200, 500})
        for (int outline : {0, 1}) b->Args({r, outline});
}

BENCHMARK(BM_BrushMotionPainted)
    ->Apply(radii)
    ->MinTime(0.3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverMotionPainted)
    ->Apply(radii)
    ->MinTime(0.3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb::bench

namespace kb::bench {
namespace {

// The outline's own geometry at radius range(0): its device pixels row by row, and the canvas
// pixels that must be repainted for it (at 100 %).
void BM_OutlineRows(benchmark::State& state) {
    const double r = double(state.range(0));
    for (auto _ : state) {
        OutlinePixels rows({960.0, 500.0, r, 4});
        benchmark::DoNotOptimize(rows.rows().data());
    }
}
void BM_OutlineCover(benchmark::State& state) {
    const double r = double(state.range(0));
    std::vector<PixelRect> cover;
    int64_t pixels = 0;
    for (auto _ : state) {
        outlineCover(960, 500, r, OutlineForm::Ring, 1.0, 4, 1, 0, cover);
        benchmark::DoNotOptimize(cover.data());
    }
    for (const PixelRect& c : cover) pixels += c.width() * c.height();
    state.counters["rects"] = double(cover.size());
    state.counters["pixels"] = double(pixels);
}
BENCHMARK(BM_OutlineRows)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutlineCover)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb::bench
