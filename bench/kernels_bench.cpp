// Pixel kernels on their own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "raster/cmyk_to_rgb.h"
#include "raster/disc_union.h"
#include "raster/mask_paste.h"
#include "raster/rgba_image.h"

namespace {

void BM_DiscUnion41(benchmark::State& state) {
    const double r = double(state.range(0));
    kb::DiscUnion discs;
    std::vector<kb::DabCentre> centres;
    std::vector<kb::Span> spans;
    // Both ends count, so this makes 41 centres, stepping left by 16/41 pixel from x = 1000 to
    // about 984.39 at i = 40.
    for (int i = 0; i <= 40; ++i) centres.push_back({1000 - i * 16.0 / 41, 1000.0});
    for (auto _ : state) {
        discs.rasterize(centres, r, {0, 0, 4000, 4000}, spans);
        benchmark::DoNotOptimize(spans.data());
    }
}
BENCHMARK(BM_DiscUnion41)->Arg(10)->Arg(50)->Arg(200);

void BM_MaskPaste(benchmark::State& state) {
    const int side = int(state.range(0));
    // dst is not reset between iterations, so every paste after the first lands on the previous
    // one's result.
    kb::RgbaImage dst(side, side), src(side, side, {10, 20, 30, 128});
    for (auto _ : state) {
        kb::maskPaste(dst.view(), src.view(), 0, 0);
        benchmark::DoNotOptimize(dst.bytes().data());
    }
    // Counts one image's bytes, not both: 1024 x 1024 x 4 = 4194304 per paste.
    state.SetBytesProcessed(state.iterations() * int64_t(side) * side * 4);
}
BENCHMARK(BM_MaskPaste)->Arg(256)->Arg(1024);

// One row of a 10000-wide CMYK JPEG made RGB, as opening one does for every row.
void BM_CmykToRgba(benchmark::State& state) {
    const bool inverted = state.range(0) != 0;
    std::vector<uint8_t> row(10000 * 4), cmyk(row.size());
    // Multiplies before shifting and keeps the low byte: i = 1 gives 7919 >> 3 = 989, stored as
    // 221.
    for (size_t i = 0; i < cmyk.size(); ++i) cmyk[i] = uint8_t(i * 7919 >> 3);
    for (auto _ : state) {
        // The conversion works in place, so the CMYK input must be restored each time; this copy
        // is timed too.
        std::copy(cmyk.begin(), cmyk.end(), row.begin());
        kb::cmykToRgba(row.data(), 10000, inverted);
        benchmark::DoNotOptimize(row.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(row.size()));
}
BENCHMARK(BM_CmykToRgba)->Arg(0)->Arg(1);

}  // namespace
