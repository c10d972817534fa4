// The view: a pan step with the space bar held (the model's work, and the repaint of the
// visible 1920 x 1000 of the canvas), and making a new picture, on 4000 and 10000 a side.
// Beside them, the straightforward way: full display copies of the picture and the
// checkerboard per pan step, and five full-size layers per picture.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench_model.h"
#include "raster/checkerboard.h"
#include "raster/fill.h"
#include "raster/rgba_image.h"

namespace kb::bench {
namespace {

constexpr Rgba kPaint{230, 180, 90, 255};
// The picture pixels a pan step may show: the origin goes from (100, 100) to (-1100, -500)
// and back, so the 1920 x 1000 view sees picture x < 3020 and y < 1500.
constexpr PixelRect kPannedOver{0, 0, 3100, 1600};

// Pointer positions of a pan: 16 by 8 pixels per motion event, toward the top left and back.
struct PanPath {
    int px = 960, py = 500, dir = -1, steps = 0;
    void next() {
        px += dir * 16;
        py += dir * 8;
        if (++steps == 75) {  // 1200 x 600 pixels each way
            steps = 0;
            dir = -dir;
        }
    }
};

// A side x side picture painted over `painted`, in the view, with the space bar held.
std::unique_ptr<BenchModel> pannable(int side, const PixelRect& painted) {
    auto m = std::make_unique<BenchModel>(side, side);
    fillRect(m->layers.img.write(painted), painted, kPaint);
    m->history->undo_redo_ok();
    m->view.canvas_img();
    m->view.tenohira_oshita();
    m->takeDamage();
    return m;
}

PixelRect paintedArea(int side, bool whole) {
    return whole ? PixelRect{0, 0, side, side} : kPannedOver;
}

// The model's work per pan step: CanvasView::panMotion (a fresh overlay, three placements).
// range(1) = 1 paints the whole picture instead of the part the pan shows.
void BM_PanStepModel(benchmark::State& state) {
    const int side = int(state.range(0));
    auto m = pannable(side, paintedArea(side, state.range(1) != 0));
    PanPath pan;
    CanvasDamage taken;
    for (auto _ : state) {
        pan.next();
        m->view.panMotion(pan.px, pan.py);
        m->view.takeDamage(taken);
        benchmark::DoNotOptimize(taken);
    }
    state.counters["inked_tiles"] = double(m->layers.img.inkedTiles().size());
}

// The repaint after a pan step: the whole visible 1920 x 1000 of the canvas.
void BM_PanRepaint(benchmark::State& state) {
    const int side = int(state.range(0));
    auto m = pannable(side, paintedArea(side, state.range(1) != 0));
    Screen screen;
    PanPath pan;
    const PixelRect visible{0, 0, kViewW, kViewH};
    for (auto _ : state) {
        state.PauseTiming();
        pan.next();
        m->view.panMotion(pan.px, pan.py);
        m->takeDamage();
        state.ResumeTiming();
        screen.repaint(m->view, visible);
    }
    benchmark::DoNotOptimize(screen.px.data());
    state.counters["view_px"] = double(kViewW) * kViewH;
    state.counters["per_view_px"] =
        benchmark::Counter(double(kViewW) * kViewH, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// The straightforward pan step: new display copies of the picture and of the checkerboard
// (two memcpys of w*h*4). With range(1) = 1, the full-size checkerboard is drawn anew too.
void BM_PanLiteral(benchmark::State& state) {
    const int side = int(state.range(0));
    const bool drawChecker = state.range(1) != 0;
    const size_t bytes = size_t(side) * size_t(side) * 4;
    std::vector<uint8_t> picture(bytes, 200), checker(bytes, 255), pictureCopy(bytes, 0),
        checkerCopy(bytes, 0);
    const ImageView cv{checker.data(), side, side, ptrdiff_t(side) * 4};
    for (auto _ : state) {
        if (drawChecker)
            drawCheckerboard(cv, cv.bounds(), {255, 255, 255, 255}, {200, 200, 200, 255});
        std::memcpy(pictureCopy.data(), picture.data(), bytes);
        std::memcpy(checkerCopy.data(), checker.data(), bytes);
        benchmark::DoNotOptimize(pictureCopy.data());
        benchmark::DoNotOptimize(checkerCopy.data());
        benchmark::ClobberMemory();
    }
    state.counters["copied_B"] = 2.0 * double(bytes);
}

// A new side x side picture: Layers::remake (with the checkerboard colours), the undo list's
// reset.
// Resident memory is measured around it on a model that held a 1000 x 1000 picture.
void BM_NewPicture(benchmark::State& state) {
    const int side = int(state.range(0));
    double rssAdded = 0, historyHeld = 0;
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<BenchModel>(1000, 1000);
        m->records.moji_haikei[kPictureWidth] = int64_t(side);
        m->records.moji_haikei[kPictureHeight] = int64_t(side);
        malloc_trim(0);
        const size_t before = residentBytes();
        state.ResumeTiming();
        m->layers.remake(side, side);
        m->history->undo_redo_syokika();
        state.PauseTiming();
        rssAdded += double(residentBytes()) - double(before);
        historyHeld += double(m->history->list().heldBytes());
        ++n;
        m.reset();
        state.ResumeTiming();
    }
    state.counters["rss_added_B"] = rssAdded / double(n);
    state.counters["history_held_B"] = historyHeld / double(n);
    state.counters["five_layers_B"] = 5.0 * double(side) * side * 4;
}

// The straightforward new picture: five full-size layers, allocated and filled.
void BM_NewPictureLiteral(benchmark::State& state) {
    const int side = int(state.range(0));
    for (auto _ : state) {
        std::vector<RgbaImage> layers;
        for (int i = 0; i < 5; ++i) layers.emplace_back(side, side, kBlank);
        benchmark::DoNotOptimize(layers.back().bytes().data());
        benchmark::ClobberMemory();
    }
    state.counters["held_B"] = 5.0 * double(side) * side * 4;
}

BENCHMARK(BM_PanStepModel)
    ->Args({4000, 0})
    ->Args({10000, 0})
    ->Args({4000, 1})
    ->Args({10000, 1})
    ->MinTime(0.2)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanRepaint)
    ->Args({4000, 0})
    ->Args({10000, 0})
    ->Iterations(60)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanLiteral)
    ->Args({4000, 0})
    ->Args({10000, 0})
    ->Args({4000, 1})
    ->Args({10000, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewPicture)->Arg(4000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewPictureLiteral)->Arg(4000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewPictureLiteral)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb::bench
