// The eraser, the upside-down brush's half turn, fill and clear, beside their peers:
//   - the eraser's event the straightforward way (several full-size images per event) and a
//     memset of the bytes its dabs cover;
//   - fill and clear of the whole picture against a memset of the picture's bytes, with what
//     each adds to the undo history against a full copy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "history/tile_history.h"
#include "raster/disc_union.h"
#include "raster/erase_spans.h"
#include "raster/fill.h"
#include "raster/half_turn.h"
#include "raster/rgba_image.h"
#include "support/literal_eraser.h"

namespace kb::bench {
namespace {

constexpr Rgba kPaint{240, 200, 120, 255};
constexpr size_t kNoBudget = ~size_t(0);

void paint(TiledLayer& layer, const PixelRect& r, Rgba c) { fillRect(layer.write(r), r, c); }

// The eraser's path: back and forth along picture row 500, x 250 to 750, 16 pixels per event.
struct Path {
    int x = 250, dir = 1;
    // Returns whether the stroke turned (a pass ended).
    bool next() {
        bool turned = false;
        if (x + dir * 16 > 750 || x + dir * 16 < 250) {
            dir = -dir;
            turned = true;
        }
        x += dir * 16;
        return turned;
    }
};

// The event's 41 dab centres, the newest at (x, 500), stepping back toward the previous point.
std::vector<DabCentre> centresFor(int prev, int x) {
    std::vector<DabCentre> c;
    const double xx = double(x - prev) / 41.0;
    for (int i = 0; i <= 40; ++i) c.push_back({x - i * xx, 500.0});
    return c;
}

// The eraser kernel alone: the dab union clipped to the scratch's reach, then alpha to 0 under
// it, on a side x side picture painted all over. After each pass the erased band is painted
// again (not timed), so every pass erases paint.
void BM_EraserKernel(benchmark::State& state) {
    const double r = double(state.range(0));
    const int side = int(state.range(1));
    TiledLayer pic(side, side, Rgba{255, 255, 255, 0});
    paint(pic, pic.bounds(), kPaint);
    const PixelRect band{0, 500 - int64_t(r) - 1, side, 500 + int64_t(r) + 2};
    DiscUnion discs;
    std::vector<Span> spans;
    DamageBands damage;
    SpanEraser eraser;
    Path path;
    int64_t changedPx = 0, events = 0;
    for (auto _ : state) {
        const int prev = path.x;
        if (path.next()) {
            state.PauseTiming();
            paint(pic, band, kPaint);
            state.ResumeTiming();
        }
        const int64_t reach = int64_t(std::floor(r)) + 500;
        const PixelRect scratch{path.x - reach, 500 - reach, path.x + reach, 500 + reach};
        const PixelRect box =
            discs.rasterize(centresFor(prev, path.x), r, scratch.intersected(pic.bounds()), spans);
        damage.start(box);
        eraser.erase(pic, spans, damage);
        for (const PixelRect& b : damage.bands()) changedPx += b.width() * b.height();
        ++events;
    }
    state.counters["damage_px"] = double(changedPx) / double(events);
}

// The same events the straightforward way.
void BM_EraserLiteral(benchmark::State& state) {
    const double r = double(state.range(0));
    const int side = int(state.range(1));
    RgbaImage pic(side, side, kPaint), display;
    Path path;
    for (auto _ : state) {
        const int prev = path.x;
        path.next();
        test::literalEraserEvent(pic, display, path.x, 500, double(path.x - prev) / 41.0, 0, r);
        benchmark::DoNotOptimize(display.bytes().data());
    }
    state.counters["full_images_B"] = double(side) * side * (4 + 4 + 4 + 1 + 4);
}

// The bandwidth floor: a memset of the bytes of the rectangle round one event's dabs.
void BM_EraserMemset(benchmark::State& state) {
    const double r = double(state.range(0));
    DiscUnion discs;
    std::vector<Span> spans;
    const PixelRect box = discs.rasterize(centresFor(500, 516), r, {0, 0, 4000, 4000}, spans);
    const ptrdiff_t stride = 4000 * 4;
    std::vector<uint8_t> px(size_t(stride) * 1000, 7);
    for (auto _ : state) {
        for (int64_t y = 0; y < box.height(); ++y)
            std::memset(px.data() + (100 + y) * stride + 400 * 4, 0, size_t(box.width()) * 4);
        benchmark::DoNotOptimize(px.data());
        benchmark::ClobberMemory();
    }
    state.counters["set_B"] = double(box.width() * box.height() * 4);
}

// The half turn of one changed band (8 rows x 600 pixels) of a 2520 x 1600 overlay into its
// turned layer: what the upside-down brush adds to an event.
void BM_HalfTurnBand(benchmark::State& state) {
    TiledLayer src(2520, 1600, Rgba{0, 0, 0, 0}), dst(2520, 1600, Rgba{0, 0, 0, 0});
    paint(src, {0, 0, 2520, 1600}, kPaint);
    halfTurnInked(src, dst);
    int k = 0;
    for (auto _ : state) {
        const int64_t y = 400 + (k++ % 50) * 8;
        halfTurnRect(src, {900, y, 1500, y + 8}, dst);
        benchmark::DoNotOptimize(dst.tilePixels(0));
    }
}

// Whole-picture operations on a side x side picture, painted all over (painted = 1) or not
// painted at all: the operation on the picture, then the undo push. The painting between
// iterations is not timed.
enum class Whole { Fill, Clear };

void wholePicture(benchmark::State& state, Whole op) {
    const int side = int(state.range(0));
    const bool painted = state.range(1) != 0;
    TiledLayer pic(side, side, Rgba{255, 255, 255, 0});
    TileHistory history(kNoBudget);
    int k = 0;
    size_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pic.reset(Rgba{255, 255, 255, 0});
        if (painted) paint(pic, pic.bounds(), Rgba{uint8_t(k), 90, 40, 255});
        history.reset(pic);
        const size_t before = history.heldBytes();
        state.ResumeTiming();
        if (op == Whole::Fill)
            pic.reset(Rgba{10, uint8_t(k), 200, 255});
        else
            pic.clear();
        history.push(pic);
        state.PauseTiming();
        added += history.heldBytes() - before;
        ++k;
        state.ResumeTiming();
    }
    state.counters["history_tiles_B"] = double(added) / double(k);
    // Each entry also holds one 16-byte tile pointer per tile.
    state.counters["history_index_B"] = double(pic.tileCount()) * 16;
    state.counters["full_copy_B"] = double(side) * side * 4;
}
void BM_FillWhole(benchmark::State& state) { wholePicture(state, Whole::Fill); }
void BM_ClearWhole(benchmark::State& state) { wholePicture(state, Whole::Clear); }

// The peer: a memset of the picture's bytes (into memory already touched).
void BM_MemsetWhole(benchmark::State& state) {
    const size_t bytes = size_t(state.range(0)) * size_t(state.range(0)) * 4;
    std::vector<uint8_t> px(bytes, 1);
    int k = 0;
    for (auto _ : state) {
        std::memset(px.data(), k++, bytes);
        benchmark::DoNotOptimize(px.data());
        benchmark::ClobberMemory();
    }
    state.counters["set_B"] = double(bytes);
}

const std::vector<int64_t> kRadii{10, 50, 200};
const std::vector<int64_t> kSides{1000, 4000, 10000};

BENCHMARK(BM_EraserKernel)
    ->ArgsProduct({kRadii, kSides})
    ->MinTime(0.2)
    ->Unit(benchmark::kMicrosecond);
// Seconds per event at 10000 x 10000: two events each.
BENCHMARK(BM_EraserLiteral)
    ->ArgsProduct({kRadii, kSides})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EraserMemset)->ArgsProduct({kRadii})->MinTime(0.2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HalfTurnBand)->MinTime(0.2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillWhole)
    ->ArgsProduct({{10000}, {0, 1}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearWhole)
    ->ArgsProduct({{10000}, {0, 1}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetWhole)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb::bench
