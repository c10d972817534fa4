// Drawing: one motion event of a stroke (41 dabs over a 16-pixel move) from the pointer to
// the repainted pixels, on pictures of 1000, 4000 and 10000 a side, and the release (commit
// into the picture and the undo push). Beside it, on the same dabs:
//   - libmypaint's fixed tiled surface drawing the same 41 hard round dabs;
//   - the straightforward way: a fresh scratch image per event, the discs drawn into it,
//     the whole scratch mask-pasted into a full overlay image, then a full display copy
//     of the overlay;
//   - a plain memcpy of the damaged rectangle's bytes, the bandwidth floor.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench_model.h"
#include "raster/disc_union.h"
#include "raster/mask_paste.h"
#include "raster/rgba_image.h"

#ifdef KB_HAVE_MYPAINT
#include <libmypaint/mypaint-brush.h>
#include <libmypaint/mypaint-fixed-tiled-surface.h>
#endif

namespace kb::bench {
namespace {

constexpr Rgba kInk{20, 60, 200, 255};

// The 41 dab centres of one motion event from picture x `prev` to `x` on row y, as the
// stroke engine places them (the newest point first, stepping back toward the previous one).
std::vector<DabCentre> eventCentres(int prev, int x, int y) {
    const double xx = double(x - prev) / 41.0;
    std::vector<DabCentre> c;
    for (int i = 0; i <= 40; ++i) c.push_back({x - i * xx, double(y)});
    return c;
}

// One representative event at radius r: the pixels its dabs cover and their bounding box.
struct EventShape {
    int64_t dabPixels = 0;
    PixelRect box;
};
EventShape eventShape(double r) {
    DiscUnion discs;
    std::vector<Span> spans;
    EventShape s;
    s.box = discs.rasterize(eventCentres(500, 516, 500), r, {0, 0, 100000, 100000}, spans);
    for (const Span& sp : spans) s.dabPixels += sp.x1 - sp.x0;
    return s;
}

// The overlay's size on a side x side picture in the 1920 x 1000 view.
int overlayW(int side) { return side <= kViewW ? side : kViewW + 600; }
int overlayH(int side) { return side <= kViewH ? side : kViewH + 600; }

// ---- ours ---------------------------------------------------------------------------------

// byoga_ido for one motion event, then the repaint of the damage it reported.
void BM_StrokeMotion(benchmark::State& state) {
    const double r = double(state.range(0));
    const int side = int(state.range(1));
    BenchModel m(side, side);
    m.setBrush(r, kInk);
    Screen screen;
    BackAndForth path;
    path.brush = &m.records.brush;
    const int ox = m.view.cx, oy = m.view.cy;
    screen.repaint(m.view, m.engine->byoga_oshita(ox + path.x, oy + path.y).damage);
    // Two passes along the line first: every tile the stroke meets is materialised.
    for (int i = 0; i < 80; ++i) {
        screen.repaint(m.view,
                       m.engine->byoga_ido(ox + path.next(), oy + path.y, true, false).damage);
    }
    if (m.view.cxx_cyy != OverlayPlacement::PictureCornerInView)
        state.SkipWithError("the view is not in placement 1");
    int64_t converted = 0;
    for (auto _ : state) {
        converted += screen.repaint(
            m.view, m.engine->byoga_ido(ox + path.next(), oy + path.y, true, false).damage);
    }
    benchmark::DoNotOptimize(screen.px.data());
    const EventShape shape = eventShape(r);
    const double events = double(state.iterations());
    state.counters["dab_px"] = double(shape.dabPixels);
    state.counters["damage_px"] = double(converted) / events;
    state.counters["converted_B"] = 4.0 * double(converted) / events;
    state.counters["overlay_px"] = double(m.layers.img3.width()) * m.layers.img3.height();
}

// The model's part alone: byoga_ido, without the repaint (where the time of an event goes).
void BM_StrokeMotionModelOnly(benchmark::State& state) {
    const double r = double(state.range(0));
    const int side = int(state.range(1));
    BenchModel m(side, side);
    m.setBrush(r, kInk);
    BackAndForth path;
    path.brush = &m.records.brush;
    const int ox = m.view.cx, oy = m.view.cy;
    m.engine->byoga_oshita(ox + path.x, oy + path.y);
    for (int i = 0; i < 80; ++i) m.engine->byoga_ido(ox + path.next(), oy + path.y, true, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.engine->byoga_ido(ox + path.next(), oy + path.y, true, false));
    }
}

// The same event late in a long stroke that has already scribbled over the whole overlay
// (2520 x 1600 on a 4000 x 4000 picture): what the overlay's many inked tiles cost an event.
void BM_StrokeMotionAfterScribble(benchmark::State& state) {
    const double r = double(state.range(0));
    const int side = 4000;
    BenchModel m(side, side);
    m.setBrush(r, kInk);
    Screen screen;
    const int ox = m.view.cx, oy = m.view.cy;
    const int ow = m.layers.img3.width(), oh = m.layers.img3.height();
    // One stroke: rows 80 pixels apart, 200 pixels per motion event, left to right and back.
    m.engine->byoga_oshita(ox + 10, oy + 10);
    bool rightward = true;
    for (int y = 10; y < oh; y += 80) {
        for (int k = 0; k <= (ow - 20) / 200; ++k) {
            const int x = rightward ? 10 + 200 * k : ow - 10 - 200 * k;
            m.engine->byoga_ido(ox + x, oy + y, true, false);
        }
        rightward = !rightward;
    }
    BackAndForth path;
    path.brush = &m.records.brush;
    m.engine->byoga_ido(ox + path.x, oy + path.y, true, false);
    for (int i = 0; i < 80; ++i) m.engine->byoga_ido(ox + path.next(), oy + path.y, true, false);
    m.takeDamage();
    int64_t converted = 0;
    for (auto _ : state) {
        converted += screen.repaint(
            m.view, m.engine->byoga_ido(ox + path.next(), oy + path.y, true, false).damage);
    }
    benchmark::DoNotOptimize(screen.px.data());
    state.counters["overlay_inked_tiles"] = double(m.layers.img3.inkedTiles().size());
    state.counters["damage_px"] = double(converted) / double(state.iterations());
}

// Release after a 1500-pixel stroke at radius 50 on a 4000 x 4000 picture: the commit into the
// picture and the undo push (byoga_hanashita). With repaint = 1, also the repaint of the canvas
// damage the release reports.
void BM_StrokeRelease(benchmark::State& state) {
    const bool repaint = state.range(0) != 0;
    const int side = 4000;
    BenchModel m(side, side);
    m.setBrush(50.0, kInk);
    Screen screen;
    const int ox = m.view.cx, oy = m.view.cy;
    int64_t k = 0, tiles = 0, damaged = 0;
    size_t heldBefore = 0, heldAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Press, then 95 motion events of 16 pixels: picture x 100 to 1620 on a row that
        // moves down the picture from stroke to stroke.
        const int y = 300 + int(k % 10) * 100;
        m.engine->byoga_oshita(ox + 100, oy + y);
        for (int i = 1; i <= 95; ++i) m.engine->byoga_ido(ox + 100 + 16 * i, oy + y, true, false);
        m.takeDamage();
        tiles += int64_t(m.layers.img3.inkedTiles().size());
        heldBefore = m.history->list().heldBytes();
        state.ResumeTiming();
        const PointerResult released = m.engine->byoga_hanashita();
        if (repaint) damaged += screen.repaint(m.view, released.damage);
        state.PauseTiming();
        heldAfter = m.history->list().heldBytes();
        if (!repaint) damaged += screen.repaint(m.view, released.damage);  // not timed
        ++k;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(screen.px.data());
    state.counters["overlay_tiles"] = double(tiles) / double(k);
    state.counters["damage_px"] = double(damaged) / double(k);
    state.counters["push_B"] = double(heldAfter - heldBefore);
    state.counters["undo_entries"] = double(m.history->size());
}

// ---- the straightforward way -------------------------------------------------------------

void BM_StrokeMotionLiteral(benchmark::State& state) {
    const double r = double(state.range(0));
    const int side = int(state.range(1));
    const int ow = overlayW(side), oh = overlayH(side);
    RgbaImage overlay(ow, oh, (ow == side && oh == side) ? kBlank : kClear);
    RgbaImage display(ow, oh);
    const size_t overlayBytes = size_t(ow) * size_t(oh) * 4;
    const int64_t reach = int64_t(std::floor(r)) + 500;
    const int scratchSide = int(2 * reach);
    DiscUnion discs;
    std::vector<Span> spans;
    const ColourSpanPaster paster(kInk);
    BackAndForth path;
    int prev = path.x;
    for (auto _ : state) {
        const int x = path.next();
        // A fresh scratch about the newest point, blank.
        RgbaImage scratch(scratchSide, scratchSide, kBlank);
        std::vector<DabCentre> centres = eventCentres(prev, x, path.y);
        for (DabCentre& c : centres) {
            c.x -= double(x - reach);
            c.y -= double(path.y - reach);
        }
        const ImageView sv = scratch.view();
        discs.rasterize(centres, r, sv.bounds(), spans);
        for (const Span& s : spans) paster.paste(sv.at(s.x0, s.y), s.x1 - s.x0);
        // The whole scratch onto the overlay, then the overlay's display copy.
        maskPaste(overlay.view(), sv, x - reach, path.y - reach);
        std::memcpy(display.bytes().data(), overlay.bytes().data(), overlayBytes);
        benchmark::DoNotOptimize(display.bytes().data());
        benchmark::ClobberMemory();
        prev = x;
    }
    state.counters["scratch_px"] = double(scratchSide) * scratchSide;
    state.counters["display_copy_B"] = double(overlayBytes);
}

// ---- the bandwidth floor ------------------------------------------------------------------

// A memcpy of the damaged rectangle's rows (as many bytes as our repaint converts), between
// two canvas-sized buffers.
void BM_StrokeMotionMemcpy(benchmark::State& state) {
    const double r = double(state.range(0));
    const EventShape shape = eventShape(r);
    const int64_t bw = shape.box.width(), bh = shape.box.height();
    const ptrdiff_t stride = ptrdiff_t(kViewW) * 4;
    std::vector<uint8_t> src(size_t(stride) * 2 * kViewH, 7), dst(src.size(), 0);
    const size_t x0 = 300 * 4;
    for (auto _ : state) {
        for (int64_t y = 0; y < bh; ++y)
            std::memcpy(dst.data() + (100 + y) * stride + x0, src.data() + (100 + y) * stride + x0,
                        size_t(bw) * 4);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["copied_B"] = double(bw * bh * 4);
}

// ---- libmypaint -----------------------------------------------------------------------------

#ifdef KB_HAVE_MYPAINT
// libmypaint processes a surface's dirty tiles with OpenMP; its thread count for this run.
void setOpenMpThreads(int n) {
    using SetThreads = void (*)(int);
    if (auto f = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) f(n);
}

// The same 41 dabs per event, hard (hardness 1), opaque, radius r, onto a fixed tiled surface
// of the picture's size, between begin_atomic and end_atomic.
void BM_StrokeMotionMyPaint(benchmark::State& state) {
    const float r = float(state.range(0));
    const int side = int(state.range(1));
    const int threads = int(state.range(2));
    setOpenMpThreads(threads);
    MyPaintFixedTiledSurface* fixed = mypaint_fixed_tiled_surface_new(side, side);
    if (!fixed) {
        state.SkipWithError("libmypaint could not make a surface of this size");
        return;
    }
    MyPaintSurface* surface = mypaint_fixed_tiled_surface_interface(fixed);
    const float cr = kInk.r / 255.f, cg = kInk.g / 255.f, cb = kInk.b / 255.f;
    BackAndForth path;
    int prev = path.x;
    auto event = [&] {
        const int x = path.next();
        const std::vector<DabCentre> centres = eventCentres(prev, x, path.y);
        mypaint_surface_begin_atomic(surface);
        for (const DabCentre& c : centres)
            mypaint_surface_draw_dab(surface, float(c.x), float(c.y), r, cr, cg, cb,
                                     /*opaque*/ 1.f, /*hardness*/ 1.f, /*alpha_eraser*/ 1.f,
                                     /*aspect_ratio*/ 1.f, /*angle*/ 0.f, /*lock_alpha*/ 0.f,
                                     /*colorize*/ 0.f);
        MyPaintRectangle roi;
        mypaint_surface_end_atomic(surface, &roi);
        prev = x;
    };
    for (int i = 0; i < 80; ++i) event();
    for (auto _ : state) event();
    mypaint_surface_unref(surface);
    setOpenMpThreads(2);
    state.counters["surface_B"] = double(side) * side * 8;  // 16-bit RGBA
}
#endif

// ---- registration -------------------------------------------------------------------------

const std::vector<int64_t> kRadii{10, 50, 200};
const std::vector<int64_t> kSides{1000, 4000, 10000};

// The figures that decide a target run three times; the tables report the median.
BENCHMARK(BM_StrokeMotion)
    ->ArgsProduct({kRadii, kSides})
    ->MinTime(0.2)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeMotionAfterScribble)
    ->ArgsProduct({kRadii})
    ->MinTime(0.2)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeMotionModelOnly)
    ->ArgsProduct({kRadii, {4000}})
    ->MinTime(0.2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeMotionLiteral)
    ->ArgsProduct({kRadii, kSides})
    ->MinTime(0.2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeMotionMemcpy)
    ->ArgsProduct({kRadii})
    ->MinTime(0.2)
    ->Unit(benchmark::kMicrosecond);
#ifdef KB_HAVE_MYPAINT
// Third argument: libmypaint's threads (one, as ours; then two at one size).
BENCHMARK(BM_StrokeMotionMyPaint)
    ->ArgsProduct({kRadii, kSides, {1}})
    ->Args({50, 4000, 2})
    ->MinTime(0.3)
    ->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(BM_StrokeRelease)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(40)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb::bench
