// The magic brush's glow and finish and the poop brush's mischief, on layers, each beside the
// literal whole-image way (or a full-size memcpy) in the same run.
//   - glow: one step's discs (maru 50, a 16-pixel motion) pasted, blurred where they can
//     show, the overlay cleared; beside it the literal blur of the whole overlay;
//   - finish: the copies of each of the six finishes of a 300 x 300 stroke, the merge into the
//     picture and the clear; beside it one memcpy of a full-size layer;
//   - mischief: the grid of self-pastes of a 300-pixel stroke in the overlay of a 4000² picture
//     (2520 x 1600 in the 1920 x 1000 view); beside it the literal self-pastes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "raster/disc_union.h"
#include "raster/gaussian_blur.h"
#include "raster/layer_region.h"
#include "raster/mask_paste.h"
#include "raster/rgba_image.h"
#include "raster/self_paste_grid.h"
#include "tools/magic_finish.h"
#include "tools/magic_glow.h"

namespace kb {
namespace {

constexpr Rgba kWhite0{255, 255, 255, 0};
constexpr Rgba kInk{200, 40, 120, 255};
constexpr int kViewW = 1920, kViewH = 1000;

int overlaySide(int side, int view) { return side <= view ? side : view + 600; }

// ---- glow ---------------------------------------------------------------------------------

void BM_GlowStep(benchmark::State& state) {
    const int side = int(state.range(0));
    const int ow = overlaySide(side, kViewW), oh = overlaySide(side, kViewH);
    TiledLayer overlay(ow, oh, side == ow && side == oh ? kWhite0 : Rgba{0, 0, 0, 0});
    MagicGlow glow;
    int x = 300;
    int64_t px = 0;
    for (auto _ : state) {
        x = x >= 700 ? 300 : x + 16;
        const Glow& g = glow.step(overlay, {x, 400}, dabStep(0, 0, 16, 0), 510, 50, kInk);
        px = g.rect.width() * g.rect.height();
        benchmark::DoNotOptimize(g.px.bytes().data());
    }
    state.counters["glow_px"] = double(px);
    state.counters["overlay_px"] = double(ow) * oh;
}
BENCHMARK(BM_GlowStep)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_GlowLiteralWholeOverlayBlur(benchmark::State& state) {
    const int side = int(state.range(0));
    const int ow = overlaySide(side, kViewW), oh = overlaySide(side, kViewH);
    RgbaImage overlay(ow, oh, kWhite0), out(ow, oh);
    for (int y = 350; y < 450; ++y)
        for (int x = 250; x < 350; ++x) overlay.setPixel(x, y, {200, 40, 120, 157});
    for (auto _ : state) {
        gaussianBlur20(overlay.view(), overlay.view().bounds(), out.view());
        benchmark::DoNotOptimize(out.bytes().data());
    }
    state.counters["overlay_px"] = double(ow) * oh;
}
BENCHMARK(BM_GlowLiteralWholeOverlayBlur)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// ---- finish -------------------------------------------------------------------------------

// A scribble filling a 300 x 300 square whose corner is at (x0, y0): ten lines, radius 10.
void drawScribble(TiledLayer& magic, int64_t x0, int64_t y0) {
    DiscUnion discs;
    std::vector<Span> spans;
    std::vector<DabCentre> centres;
    for (int line = 0; line < 10; ++line) {
        centres.clear();
        for (int i = 0; i <= 280; i += 4)
            centres.push_back({double(x0 + 10 + i), double(y0 + 10 + line * 31)});
        setDiscs(magic, centres, 10, kInk, discs, spans);
    }
}

void BM_MagicFinish(benchmark::State& state) {
    const int side = int(state.range(0));
    const int yuki_hana = int(state.range(1));
    auto picture = std::make_unique<TiledLayer>(side, side, kWhite0);
    auto magic = std::make_unique<TiledLayer>(side, side, kWhite0);
    int64_t heldPx = 0;
    uint64_t working = 0;
    for (auto _ : state) {
        state.PauseTiming();
        drawScribble(*magic, side / 5, side / 3);
        heldPx = magic->inkBounds().width() * magic->inkBounds().height();
        working = magicFinishBytes(*magic, yuki_hana);
        state.ResumeTiming();
        pasteMagicCopies(*magic, *picture, yuki_hana);
        pasteLayer(*picture, *magic, 0, 0);
        magic->clear();
    }
    state.counters["held_px"] = double(heldPx);
    state.counters["working_B"] = double(working);
    state.SetLabel(magicFinish(yuki_hana)->name);
}
BENCHMARK(BM_MagicFinish)
    ->ArgsProduct({{4000, 10000}, {1, 2, 3, 4, 5, 6}})
    ->Unit(benchmark::kMillisecond);

void BM_FullLayerMemcpy(benchmark::State& state) {
    const int side = int(state.range(0));
    const size_t bytes = size_t(side) * side * 4;
    std::unique_ptr<uint8_t[]> a(new uint8_t[bytes]), b(new uint8_t[bytes]);
    std::memset(a.get(), 1, bytes);
    std::memset(b.get(), 2, bytes);
    for (auto _ : state) {
        std::memcpy(b.get(), a.get(), bytes);
        benchmark::DoNotOptimize(b.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_FullLayerMemcpy)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- mischief -----------------------------------------------------------------------------

// The overlay of a 4000² picture in the view, holding a 300-pixel stroke (radius 10, alpha
// `alpha`) drawn as the normal brush draws it, and the common sprite's 64 x 64 grid.
constexpr int kPicture = 4000, kSprite = 64;
// v: a plain view of the whole overlay, or the write of the part the stroke covers.
template <class View>
void drawStroke(const View& v, const PixelRect& clip, int64_t x0, int64_t y0, uint8_t alpha) {
    DiscUnion discs;
    std::vector<Span> spans;
    std::vector<DabCentre> centres;
    const ColourSpanPaster paster({20, 60, 200, alpha});
    for (int e = 0; e < 19; ++e) {
        centres.clear();
        const double x = x0 + 16 * e, y = y0 + 8 * e;
        for (int i = 0; i <= 40; ++i) centres.push_back({x - i * 16 / 41.0, y - i * 8 / 41.0});
        discs.rasterize(centres, 10, clip, spans);
        for (const Span& s : spans) paster.paste(v.at(s.x0, s.y), s.x1 - s.x0);
    }
}

void BM_Mischief(benchmark::State& state) {
    const uint8_t alpha = uint8_t(state.range(0));
    const int ow = kViewW + 600, oh = kViewH + 600;
    for (auto _ : state) {
        state.PauseTiming();
        TiledLayer overlay(ow, oh, Rgba{0, 0, 0, 0});
        const PixelRect part{500, 400, 900, 700};
        drawStroke(overlay.write(part), part, 600, 500, alpha);
        state.ResumeTiming();
        selfPasteGrid(overlay, 3 * kSprite, kPicture, 3 * kSprite, kPicture);
        benchmark::DoNotOptimize(overlay.inkBounds());
    }
    state.counters["overlay_px"] = double(ow) * oh;
}
BENCHMARK(BM_Mischief)->Arg(255)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_MischiefLiteral(benchmark::State& state) {
    const uint8_t alpha = uint8_t(state.range(0));
    const int ow = kViewW + 600, oh = kViewH + 600;
    for (auto _ : state) {
        state.PauseTiming();
        RgbaImage overlay(ow, oh, Rgba{0, 0, 0, 0});
        drawStroke(overlay.view(), overlay.view().bounds(), 600, 500, alpha);
        state.ResumeTiming();
        selfPasteGridLiteral(overlay.view(), 3 * kSprite, kPicture, 3 * kSprite, kPicture);
        benchmark::DoNotOptimize(overlay.bytes().data());
    }
    state.counters["pastes"] = 2.0 * (double((kPicture - 1) / (3 * kSprite) + 1) * 2);
}
BENCHMARK(BM_MischiefLiteral)->Arg(255)->Arg(128)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb
