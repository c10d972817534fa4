// Canvas size on large pictures: the whole command below the window (new layers, the paste of
// the old picture at the offset, the undo push) against one memcpy of the picture.
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_model.h"
#include "raster/fill.h"

namespace kb {
namespace {

// Every tile painted (opaque), the worst case: the paste copies the whole picture.
std::unique_ptr<bench::BenchModel> paintedModel(int n) {
    auto m = std::make_unique<bench::BenchModel>(n, n);
    const PixelRect all{0, 0, n, n};
    fillRect(m->layers.img.write(all), all, Rgba{240, 200, 120, 255});
    m->history->undo_redo_ok();
    return m;
}

// Grows the picture by 100 pixels each way: the content moves by (50, 50), across tiles.
void BM_CanvasSize(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto m = paintedModel(n);
        state.ResumeTiming();
        m->canvasSize->canvas_size_go(n + 100, n + 100);
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.counters["picture_B"] = double(n) * n * 4;
}
BENCHMARK(BM_CanvasSize)->Arg(4000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// One memcpy of the picture into memory already written.
void BM_CanvasSizeMemcpyPeer(benchmark::State& state) {
    const int n = int(state.range(0));
    const size_t bytes = size_t(n) * n * 4;
    std::vector<uint8_t> from(bytes, 7), to(bytes, 1);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CanvasSizeMemcpyPeer)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The least a command that makes a new picture pays: one memset of the picture into new
// memory (asked for with large pages, as the new picture's layer asks), the kernel zeroing and
// mapping each page on first touch. Canvas size writes the new picture once, so this is its
// floor on this machine beside the memcpy above.
void BM_CanvasSizeNewMemoryPeer(benchmark::State& state) {
    const int n = int(state.range(0));
    const size_t bytes = size_t(n) * n * 4;
    for (auto _ : state) {
        std::unique_ptr<uint8_t[]> px(new uint8_t[bytes]);
        const uintptr_t a = (uintptr_t(px.get()) + 4095) & ~uintptr_t(4095);
        const uintptr_t e = (uintptr_t(px.get()) + bytes) & ~uintptr_t(4095);
        if (e > a) madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
        std::memset(px.get(), 7, bytes);
        benchmark::DoNotOptimize(px.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CanvasSizeNewMemoryPeer)
    ->Arg(4000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb
