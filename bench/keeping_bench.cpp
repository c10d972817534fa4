// Keeping every drawing, beside the same events with keeping off (the floor):
//   - a stroke's release, a pointer motion and a fill of the whole picture, with the drawing
//     kept in a temporary folder and written as soon as it changes (so a write runs beside
//     nearly every event), and without;
//   - how long a change takes to be on the disk (the keeper's own wait included), and how long
//     quit waits for a change just made (the flush), at 1000², 4000² and 10000².
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "bench_model.h"
#include "raster/fill.h"

namespace kb::bench {
namespace {

constexpr Rgba kInk{30, 60, 200, 255};

// Rules under which the keeper writes as soon as anything changes: with changes coming all
// the while, a write runs beside nearly every event (the most it can get in the way).
KeepRules writingAllTheWhile() {
    KeepRules r;
    r.settle = r.longest = std::chrono::milliseconds(0);
    return r;
}

// A model of side x side, its drawing kept in `folder` when keeping is on.
struct KeptModel {
    KeptModel(int side, bool keeping, const KeepRules& rules = writingAllTheWhile())
        : m(side, side, size_t(4) << 30, keeping ? folder.path() : QString(), rules) {
        m.setBrush(20.0, kInk);
    }
    QTemporaryDir folder;
    BenchModel m;
};

// Press and 20 motions (not timed), then the release: the push, and with keeping on the
// change handed to the keeper.
void BM_KeepingRelease(benchmark::State& state) {
    const int side = int(state.range(0));
    KeptModel k(side, state.range(1) != 0);
    BenchModel& m = k.m;
    const int ox = m.view.cx, oy = m.view.cy;
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int y = 100 + int(n % 8) * 100;
        m.engine->byoga_oshita(ox + 100, oy + y);
        for (int i = 1; i <= 20; ++i) m.engine->byoga_ido(ox + 100 + 16 * i, oy + y, true, false);
        m.takeDamage();
        state.ResumeTiming();
        benchmark::DoNotOptimize(m.engine->byoga_hanashita());
        ++n;
    }
    if (m.keeper) state.counters["writes"] = double(m.keeper->writesDone());
}

// A motion of a stroke that is released every 40 motions, so that the keeper writes
// all the while (with keeping on).
void BM_KeepingMotion(benchmark::State& state) {
    const int side = int(state.range(0));
    KeptModel k(side, state.range(1) != 0);
    BenchModel& m = k.m;
    const int ox = m.view.cx, oy = m.view.cy;
    BackAndForth path;
    path.brush = &m.records.brush;
    int64_t n = 0;
    m.engine->byoga_oshita(ox + path.x, oy + path.y);
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.engine->byoga_ido(ox + path.next(), oy + path.y, true, false));
        if (++n % 40 == 0) {
            state.PauseTiming();
            m.engine->byoga_hanashita();
            m.engine->byoga_oshita(ox + path.x, oy + path.y);
            state.ResumeTiming();
        }
    }
    m.engine->byoga_hanashita();
    if (m.keeper) state.counters["writes"] = double(m.keeper->writesDone());
}

// A fill of the whole picture in the brush colour, a colour of its own each time.
void BM_KeepingFill(benchmark::State& state) {
    const int side = int(state.range(0));
    KeptModel k(side, state.range(1) != 0);
    BenchModel& m = k.m;
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.setBrush(20.0, {uint8_t(n), uint8_t(n >> 8), 90, 255});
        state.ResumeTiming();
        m.fillAndClear->nuritsubushi_ok();
        ++n;
    }
    if (m.keeper) state.counters["writes"] = double(m.keeper->writesDone());
}

// A picture painted all over (a photo-like load for zlib), then one change: the time until
// its kept file is on the disk, as the keeper times it by itself (its wait for the picture to
// be still included).
void paintAllOver(BenchModel& m);

// A model of side x side painted all over, its drawing kept and on the disk.
struct PaintedAndKept : KeptModel {
    explicit PaintedAndKept(int side) : KeptModel(side, true, KeepRules()) {
        paintAllOver(m);
        m.keeper->flush();
    }
};

void paintAllOver(BenchModel& m) {
    const PixelRect all = m.layers.img.bounds();
    const WriteView v = m.layers.img.write(all);
    for (int y = 0; y < m.layers.h; ++y)
        for (int x = 0; x < m.layers.w; ++x) {
            uint8_t* p = v.at(x, y);
            p[0] = uint8_t(x * 3 + y), p[1] = uint8_t(x ^ y), p[2] = uint8_t(y * 5), p[3] = 255;
        }
    m.history->undo_redo_ok();
}

// A change of the corner, in a colour of its own each time, pushed.
void changeCorner(BenchModel& m, int64_t n) {
    const PixelRect r{0, 0, 64, 64};
    fillRect(m.layers.img.write(r), r, {uint8_t(n), 1, 2, 255});
    m.history->undo_redo_ok();
}

void BM_KeepingChangeToDisk(benchmark::State& state) {
    PaintedAndKept k(int(state.range(0)));
    BenchModel& m = k.m;
    int64_t n = 0;
    for (auto _ : state) {
        const uint64_t before = m.keeper->writesDone();
        const auto start = std::chrono::steady_clock::now();
        changeCorner(m, n++);
        while (m.keeper->writesDone() == before)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        m.keeper->collect();
    }
}

// Quit right after a change: how long the process waits for its write (the window is
// already gone).
void BM_KeepingQuitFlush(benchmark::State& state) {
    PaintedAndKept k(int(state.range(0)));
    BenchModel& m = k.m;
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        changeCorner(m, n++);
        state.ResumeTiming();
        m.keeper->flush();
    }
}

void sizesOnOff(benchmark::internal::Benchmark* b) {
    for (int side : {1000, 4000, 10000})
        for (int keeping : {0, 1}) b->Args({side, keeping});
}

BENCHMARK(BM_KeepingRelease)
    ->Apply(sizesOnOff)
    ->Iterations(60)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepingMotion)
    ->Apply(sizesOnOff)
    ->Iterations(2000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepingFill)
    ->Apply(sizesOnOff)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepingChangeToDisk)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeepingQuitFlush)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb::bench
