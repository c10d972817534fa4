// The magic and poop brushes' events through the stroke engine, with the repaint of what they
// report, on pictures of 1000, 4000 and 10000 a side in the 1920 x 1000 view:
//   - a magic step (glow and dabs) over a 16-pixel motion, random values fixed (maru 50,
//     yuki_hana 1, trail offsets 0);
//   - a poop step without a hit, beside a normal brush event on the same path;
//   - a poop step with a hit (the mischief) on a 4000² picture, after a 300-pixel stroke.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_model.h"
#include "core/random_source.h"

namespace kb::bench {
namespace {

constexpr Rgba kInk{20, 60, 200, 255};

// Answers each draw by its range, always the same: the magic step's maru (10..100) and
// yuki_hana (1..6), the poop step's unko_size (1..20) and unko_x (0..w - sprite width); every
// range about 0 (the trail's offsets, the sprite's drift) gets 0.
struct FixedRandom : RandomSource {
    int maru = 50, yuki_hana = 1, unko_size = 5, unko_x = 900;
    int uniform(int lo, int hi) override {
        if (lo == 10 && hi == 100) return maru;
        if (lo == 1 && hi == 6) return yuki_hana;
        if (lo == 1 && hi == 20) return unko_size;
        if (lo == 0) return unko_x < hi ? unko_x : hi;
        return 0;
    }
};

struct ToolModel : test::Model {
    ToolModel(int side, int tool, RandomSource& random)
        : Model(side, side, kViewW, kViewH, size_t(4) << 30, &random) {
        setToolIndex(records.moji_haikei, tool);
        engine->brush_byoga();
        takeDamage();
    }
    void setBrush(double r) {
        setBrushRadius(records.brush, r);
        setBrushRgb(records.brush, kInk.r, kInk.g, kInk.b);
    }
};

// One motion event of `tool` along the back-and-forth path, after two passes to warm up.
void runEvents(benchmark::State& state, int tool, int row = 500) {
    const double r = double(state.range(0));
    const int side = int(state.range(1));
    FixedRandom random;
    ToolModel m(side, tool, random);
    m.setBrush(r);
    Screen screen;
    BackAndForth path;
    path.y = row;
    path.brush = &m.records.brush;  // a new colour every pass, as a scribble does
    const int ox = m.view.cx, oy = m.view.cy;
    m.engine->byoga_oshita(ox + path.x, oy + path.y);
    for (int i = 0; i < 80; ++i) {
        screen.repaint(m.view,
                       m.engine->byoga_ido(ox + path.next(), oy + path.y, true, false).damage);
    }
    int64_t converted = 0;
    for (auto _ : state) {
        converted += screen.repaint(
            m.view, m.engine->byoga_ido(ox + path.next(), oy + path.y, true, false).damage);
    }
    state.counters["damage_px"] = double(converted) / double(state.iterations());
}

void BM_MagicStep(benchmark::State& state) { runEvents(state, kMagicBrush); }
BENCHMARK(BM_MagicStep)
    ->ArgsProduct({{10, 50}, {1000, 4000, 10000}})
    ->Unit(benchmark::kMicrosecond);

// The sprite starts at x = 900 and drifts by 0: it never meets the path (x 250..750).
void BM_PoopStep(benchmark::State& state) { runEvents(state, kPoopBrush); }
BENCHMARK(BM_PoopStep)->ArgsProduct({{10, 50}, {1000, 4000, 10000}})->Unit(benchmark::kMicrosecond);

void BM_NormalEventPeer(benchmark::State& state) { runEvents(state, kNormalBrush); }
BENCHMARK(BM_NormalEventPeer)
    ->ArgsProduct({{10, 50}, {1000, 4000, 10000}})
    ->Unit(benchmark::kMicrosecond);

// A hit: a 300-pixel stroke (radius 10) drawn toward the falling sprite on a 4000² picture,
// whose last event touches it. Timed: that event, the mischief with it, and its repaint.
void BM_PoopHit(benchmark::State& state) {
    int64_t converted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // unko_size 5, unko_x 600, no drift: the sprite falls at x 600..664, 5 px per step.
        FixedRandom random;
        random.unko_x = 600;
        auto m = std::make_unique<ToolModel>(4000, kPoopBrush, random);
        m->setBrush(10);
        Screen screen;
        const int ox = m->view.cx, oy = m->view.cy;
        CanvasDamage stroke = m->engine->byoga_oshita(ox + 300, oy + 60).damage;
        for (int i = 1; i < 19; ++i)
            stroke.append(m->engine->byoga_ido(ox + 300 + 16 * i, oy + 60, true, false).damage);
        screen.repaint(m->view, stroke);
        state.ResumeTiming();
        converted += screen.repaint(m->view, m->engine->byoga_ido(ox + 610, oy + 60, true, false)
                                                 .damage);  // the sprite's rows are 36..100
        state.PauseTiming();
        if (m->layers.img3.pixel(610 + 192, 60) != kInk) state.SkipWithError("no mischief");
        m.reset();
        state.ResumeTiming();
    }
    state.counters["damage_px"] = double(converted) / double(state.iterations());
}
BENCHMARK(BM_PoopHit)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb::bench
