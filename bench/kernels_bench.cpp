// Pixel kernels on their own.
#include <benchmark/benchmark.h>

#include "raster/disc_union.h"
#include "raster/mask_paste.h"
#include "raster/rgba_image.h"

namespace {

void BM_DiscUnion41(benchmark::State& state) {
    const double r = double(state.range(0));
    kb::DiscUnion discs;
    std::vector<kb::DabCentre> centres;
    std::vector<kb::Span> spans;
    for (int i = 0; i <= 40; ++i) centres.push_back({1000 - i * 16.0 / 41, 1000.0});
    for (auto _ : state) {
        discs.rasterize(centres, r, {0, 0, 4000, 4000}, spans);
        benchmark::DoNotOptimize(spans.data());
    }
}
BENCHMARK(BM_DiscUnion41)->Arg(10)->Arg(50)->Arg(200);

void BM_MaskPaste(benchmark::State& state) {
    const int side = int(state.range(0));
    kb::RgbaImage dst(side, side), src(side, side, {10, 20, 30, 128});
    for (auto _ : state) {
        kb::maskPaste(dst.view(), src.view(), 0, 0);
        benchmark::DoNotOptimize(dst.bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(side) * side * 4);
}
BENCHMARK(BM_MaskPaste)->Arg(256)->Arg(1024);

}  // namespace
