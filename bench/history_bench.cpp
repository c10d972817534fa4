// The undo list: what one stroke costs to push, undo and redo on large pictures, against
// keeping a full copy of the picture per entry.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "history/tile_history.h"
#include "raster/fill.h"

namespace kb {
namespace {

constexpr size_t kNoBudget = std::numeric_limits<size_t>::max();
constexpr int kStroke = 300;

void paint(TiledLayer& pic, const PixelRect& r, Rgba c) { fillRect(pic.write(r), r, c); }

// A picture with every tile written, as after painting over the whole of it.
TiledLayer paintedPicture(int n) {
    TiledLayer pic(n, n, Rgba{});
    paint(pic, pic.bounds(), Rgba{240, 230, 200, 255});
    return pic;
}

// The k-th stroke's square, spread over the picture and not aligned to tiles.
PixelRect strokeRect(int n, int k) {
    const int64_t x = (int64_t(k) * 997 + 13) % (n - kStroke);
    const int64_t y = (int64_t(k) * 1499 + 29) % (n - kStroke);
    return {x, y, x + kStroke, y + kStroke};
}

Rgba strokeColour(int k) { return {uint8_t(k * 7), uint8_t(k * 13), uint8_t(k * 29), 255}; }

size_t residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

// Paint a 300 x 300 square, push. The painting is not timed.
void BM_PushAfterStroke(benchmark::State& state) {
    const int n = int(state.range(0));
    TiledLayer pic = paintedPicture(n);
    TileHistory history(kNoBudget);
    history.reset(pic);
    const size_t heldAtStart = history.heldBytes();
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        paint(pic, strokeRect(n, k), strokeColour(k));
        ++k;
        state.ResumeTiming();
        history.push(pic);
    }
    state.counters["bytes_per_push"] = double(history.heldBytes() - heldAtStart) / k;
    state.counters["picture_bytes"] = double(n) * n * 4;
}
BENCHMARK(BM_PushAfterStroke)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// The same entry kept as a full copy of the picture's pixels: a new buffer per push.
void BM_FullCopyPerPush(benchmark::State& state) {
    const size_t bytes = size_t(state.range(0)) * size_t(state.range(0)) * 4;
    std::vector<uint8_t> picture(bytes, 200);
    for (auto _ : state) {
        std::vector<uint8_t> entry(picture);
        benchmark::DoNotOptimize(entry.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes_per_push"] = double(bytes);
}
BENCHMARK(BM_FullCopyPerPush)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);

// Undo then redo between two entries of a 10000 x 10000 picture that differ in a few tiles.
void BM_UndoRedo(benchmark::State& state) {
    const int n = 10000;
    TiledLayer pic = paintedPicture(n);
    TileHistory history(kNoBudget);
    history.reset(pic);
    paint(pic, {10, 10, 20, 20}, Rgba{255, 0, 0, 255});
    paint(pic, {5000, 5000, 5100, 5010}, Rgba{0, 255, 0, 255});
    paint(pic, {9990, 9990, 10000, 10000}, Rgba{0, 0, 255, 255});
    const size_t changed = pic.changedTiles().size();
    history.push(pic);
    for (auto _ : state) {
        history.restore(0, pic);
        history.restore(1, pic);
    }
    state.counters["differing_tiles"] = double(changed);
    state.counters["tiles"] = double(pic.tileCount());
}
BENCHMARK(BM_UndoRedo)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// What 100 strokes of 300 x 300 on a 4000 x 4000 picture keep resident, against 100 full
// copies (computed, not allocated).
void BM_MemoryAfter100Strokes(benchmark::State& state) {
    const int n = 4000, strokes = 100;
    for (auto _ : state) {
        state.PauseTiming();
        TiledLayer pic = paintedPicture(n);
        TileHistory history(kNoBudget);
        history.reset(pic);
        const size_t heldBefore = history.heldBytes();
        // Hand freed heap pages (earlier benchmarks') back, so new tiles cannot hide in them.
        malloc_trim(0);
        const size_t rssBefore = residentBytes();
        state.ResumeTiming();
        for (int k = 0; k < strokes; ++k) {
            paint(pic, strokeRect(n, k), strokeColour(k));
            history.push(pic);
        }
        state.PauseTiming();
        state.counters["rss_added_bytes"] = double(residentBytes() - rssBefore);
        state.counters["held_added_bytes"] = double(history.heldBytes() - heldBefore);
        state.counters["full_copies_bytes"] = double(strokes) * n * n * 4;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemoryAfter100Strokes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb
