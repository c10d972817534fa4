// One motion event of the eraser and of the upside-down brush through the stroke engine,
// from the pointer to the repainted pixels, on pictures of 1000, 4000 and 10000 a side: the
// same path and radii as the normal brush's BM_StrokeMotion (bench/stroke_bench.cpp), which
// runs in the same executable. Beside them, the upside-down event the straightforward way
// (the whole overlay turned and copied for display at every event).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench_model.h"
#include "core/records.h"
#include "raster/disc_union.h"
#include "raster/fill.h"
#include "raster/mask_paste.h"
#include "raster/rgba_image.h"

namespace kb::bench {
namespace {

constexpr Rgba kInk{20, 60, 200, 255};
constexpr Rgba kPaint{240, 200, 120, 255};

// The eraser going back and forth along picture row 500 over a picture painted all over;
// at every turn the band it erased is painted again (not timed), so each event erases the
// paint at its leading edge as a child's eraser does.
void BM_EraserMotion(benchmark::State& state) {
    const double r = double(state.range(0));
    const int side = int(state.range(1));
    BenchModel m(side, side);
    m.setBrush(r, kInk);
    setToolIndex(m.records.moji_haikei, kEraser);
    m.engine->brush_byoga();
    TiledLayer& pic = m.layers.img;
    fillRect(pic.write(pic.bounds()), pic.bounds(), kPaint);
    m.history->undo_redo_syokika();
    const PixelRect band{0, 500 - int64_t(r) - 1, side, 500 + int64_t(r) + 2};
    Screen screen;
    BackAndForth path;
    const int ox = m.view.cx, oy = m.view.cy;
    screen.repaint(m.view, m.engine->byoga_oshita(ox + path.x, oy + path.y).damage);
    int64_t converted = 0, events = 0;
    for (auto _ : state) {
        const int dir = path.dir;
        const int x = path.next();
        if (path.dir != dir) {
            state.PauseTiming();
            fillRect(pic.write(band), band, kPaint);
            state.ResumeTiming();
        }
        converted +=
            screen.repaint(m.view, m.engine->byoga_ido(ox + x, oy + path.y, true, false).damage);
        ++events;
    }
    benchmark::DoNotOptimize(screen.px.data());
    state.counters["damage_px"] = double(converted) / double(events);
}

// The upside-down brush on the normal brush's path: dabs into the overlay, the changed bands
// turned into the turned overlay and repainted where they show.
void BM_UpsideDownMotion(benchmark::State& state) {
    const double r = double(state.range(0));
    const int side = int(state.range(1));
    BenchModel m(side, side);
    m.setBrush(r, kInk);
    setToolIndex(m.records.moji_haikei, kUpsideDownBrush);
    m.engine->brush_byoga();
    Screen screen;
    // The normal brush's path, moved to the overlay's middle (it is the same path on the
    // 1000 x 1000 overlay): its mirror image then shows on the canvas too.
    BackAndForth path;
    path.brush = &m.records.brush;
    const int mid = m.layers.img3.width() / 2;
    path.x0 = path.x = mid - 250;
    path.x1 = mid + 250;
    path.y = m.layers.img3.height() / 2 - 100;
    const int ox = m.view.cx, oy = m.view.cy;
    screen.repaint(m.view, m.engine->byoga_oshita(ox + path.x, oy + path.y).damage);
    for (int i = 0; i < 80; ++i) {
        screen.repaint(m.view,
                       m.engine->byoga_ido(ox + path.next(), oy + path.y, true, false).damage);
    }
    int64_t converted = 0;
    for (auto _ : state) {
        converted += screen.repaint(
            m.view, m.engine->byoga_ido(ox + path.next(), oy + path.y, true, false).damage);
    }
    benchmark::DoNotOptimize(screen.px.data());
    state.counters["damage_px"] = double(converted) / double(state.iterations());
    state.counters["overlay_px"] = double(m.layers.img3.width()) * m.layers.img3.height();
}

// The straightforward way: a fresh scratch with the 41 dabs, the whole scratch pasted into a
// full overlay image, the whole overlay turned into a second image and that copied for display.
void BM_UpsideDownMotionLiteral(benchmark::State& state) {
    const double r = double(state.range(0));
    const int side = int(state.range(1));
    const int ow = side <= kViewW ? side : kViewW + 600, oh = side <= kViewH ? side : kViewH + 600;
    RgbaImage overlay(ow, oh, kClear), turned(ow, oh), display(ow, oh);
    const int64_t reach = int64_t(std::floor(r)) + 500;
    const int scratchSide = int(2 * reach);
    DiscUnion discs;
    std::vector<Span> spans;
    const ColourSpanPaster paster(kInk);
    BackAndForth path;
    int prev = path.x;
    for (auto _ : state) {
        const int x = path.next();
        RgbaImage scratch(scratchSide, scratchSide, kBlank);
        std::vector<DabCentre> centres;
        const double xx = double(x - prev) / 41.0;
        for (int i = 0; i <= 40; ++i) centres.push_back({double(reach) - i * xx, double(reach)});
        const ImageView sv = scratch.view();
        discs.rasterize(centres, r, sv.bounds(), spans);
        for (const Span& s : spans) paster.paste(sv.at(s.x0, s.y), s.x1 - s.x0);
        maskPaste(overlay.view(), sv, x - reach, path.y - reach);
        const uint32_t* src = reinterpret_cast<const uint32_t*>(overlay.bytes().data());
        uint32_t* dst = reinterpret_cast<uint32_t*>(turned.bytes().data());
        const size_t n = size_t(ow) * size_t(oh);
        for (size_t i = 0; i < n; ++i) dst[n - 1 - i] = src[i];
        std::memcpy(display.bytes().data(), turned.bytes().data(), n * 4);
        benchmark::DoNotOptimize(display.bytes().data());
        benchmark::ClobberMemory();
        prev = x;
    }
    state.counters["overlay_px"] = double(ow) * oh;
}

const std::vector<int64_t> kRadii{10, 50, 200};
const std::vector<int64_t> kSides{1000, 4000, 10000};

BENCHMARK(BM_EraserMotion)
    ->ArgsProduct({kRadii, kSides})
    ->MinTime(0.2)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpsideDownMotion)
    ->ArgsProduct({kRadii, kSides})
    ->MinTime(0.2)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpsideDownMotionLiteral)
    ->ArgsProduct({kRadii, kSides})
    ->MinTime(0.2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb::bench
