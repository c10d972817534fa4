#include "raster/gaussian_blur.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace kb {

namespace {

constexpr int kPassReach = 20;             // each of the three passes reaches 20 pixels
constexpr uint32_t kYScale = 512000 / 16;  // along y: sum / 512000, kept in 1/16
constexpr uint32_t kXScale = 512000 * 16;  // along x: back to whole numbers

// One pass of b along a line of lanes: out[i] = 2 sum_{d=-20..20} in[i + 20 + d]
// - in[i] - in[i + 40], for i in [0, n), from n + 40 input values. `step` is the distance of
// neighbouring values (4 for interleaved RGBA, 1 for a plane), `lanes` the values side by
// side that are summed independently (their distance is 1).
template <class In>
void boxPass(const In* in, uint32_t* out, int64_t n, int64_t step, int lanes) {
    for (int c = 0; c < lanes; ++c) {
        uint32_t sum = 0;
        for (int64_t d = 0; d <= 2 * kPassReach; ++d) sum += in[d * step + c];
        for (int64_t i = 0; i < n; ++i) {
            out[i * step + c] = 2 * sum - in[i * step + c] - in[(i + 2 * kPassReach) * step + c];
            if (i + 1 < n) sum += in[(i + 2 * kPassReach + 1) * step + c] - in[i * step + c];
        }
    }
}

// Scratch kept between calls, so that a stroke's steps allocate nothing once warmed up.
struct Buffers {
    std::vector<uint8_t> rows;  // source rows of one column block, clamped
    std::vector<uint32_t> p1, p2, p3;
    std::vector<uint16_t> vert;  // the vertical result, 1/16 units, rows of out x columns
    std::vector<uint32_t> line, h1, h2, h3;
};
thread_local Buffers buffers;

}  // namespace

void gaussianBlur20Taps(int64_t taps[2 * kBlurReach + 1]) {
    int64_t b[2 * kPassReach + 1];
    for (int i = 0; i <= 2 * kPassReach; ++i) b[i] = (i == 0 || i == 2 * kPassReach) ? 1 : 2;
    int64_t bb[4 * kPassReach + 1] = {};
    for (int i = 0; i <= 2 * kPassReach; ++i)
        for (int j = 0; j <= 2 * kPassReach; ++j) bb[i + j] += b[i] * b[j];
    std::fill(taps, taps + 2 * kBlurReach + 1, 0);
    for (int i = 0; i <= 4 * kPassReach; ++i)
        for (int j = 0; j <= 2 * kPassReach; ++j) taps[i + j] += bb[i] * b[j];
}

// Along y, a block of columns at a time (their RGBA values side by side are the lanes): the
// source rows out.y0 - 60 .. out.y1 + 60 (clamped) pass three times, each pass shrinking the
// range by 20 rows at either end. Along x, row by row: the vertical result of columns
// out.x0 - 60 .. out.x1 + 60 (clamped) passes three times the same way.
void gaussianBlur20(const ImageView& src, const PixelRect& outRect, const ImageView& dst) {
    const PixelRect out = outRect.intersected(src.bounds());
    if (out.empty()) return;
    Buffers& b = buffers;
    const int64_t outW = out.width(), outH = out.height();
    // Columns whose vertical blur the horizontal passes read.
    const int64_t colX0 = std::max<int64_t>(0, out.x0 - kBlurReach);
    const int64_t colX1 = std::min<int64_t>(src.w, out.x1 + kBlurReach);
    const int64_t cols = colX1 - colX0;
    b.vert.resize(size_t(cols * 4 * outH));

    constexpr int64_t kBlock = 32;  // columns per vertical block: 128 lanes
    const int64_t rowsIn = outH + 6 * kPassReach;
    for (int64_t bx = colX0; bx < colX1; bx += kBlock) {
        const int64_t bw = std::min(kBlock, colX1 - bx);
        const int lanes = int(bw * 4);
        b.rows.resize(size_t(rowsIn * lanes));
        for (int64_t i = 0; i < rowsIn; ++i) {
            const int64_t y = std::clamp<int64_t>(out.y0 - kBlurReach + i, 0, src.h - 1);
            std::copy_n(src.at(bx, y), lanes, b.rows.data() + i * lanes);
        }
        b.p1.resize(size_t((outH + 4 * kPassReach) * lanes));
        b.p2.resize(size_t((outH + 2 * kPassReach) * lanes));
        b.p3.resize(size_t(outH * lanes));
        // Each pass over all lanes of a row at once: the running sums are rows of lanes.
        auto pass = [&](const auto* in, uint32_t* o, int64_t n) {
            using In = std::remove_cvref_t<decltype(*in)>;
            std::vector<uint32_t>& sum = b.line;
            sum.assign(size_t(lanes), 0);
            for (int64_t d = 0; d <= 2 * kPassReach; ++d)
                for (int c = 0; c < lanes; ++c) sum[c] += in[d * lanes + c];
            for (int64_t i = 0; i < n; ++i) {
                const In* lo = in + i * lanes;
                const In* hi = in + (i + 2 * kPassReach) * lanes;
                uint32_t* row = o + i * lanes;
                for (int c = 0; c < lanes; ++c) row[c] = 2 * sum[c] - lo[c] - hi[c];
                if (i + 1 < n) {
                    const In* next = in + (i + 2 * kPassReach + 1) * lanes;
                    for (int c = 0; c < lanes; ++c) sum[c] += uint32_t(next[c]) - lo[c];
                }
            }
        };
        pass(b.rows.data(), b.p1.data(), outH + 4 * kPassReach);
        pass(static_cast<const uint32_t*>(b.p1.data()), b.p2.data(), outH + 2 * kPassReach);
        pass(static_cast<const uint32_t*>(b.p2.data()), b.p3.data(), outH);
        for (int64_t y = 0; y < outH; ++y)
            for (int c = 0; c < lanes; ++c)
                b.vert[size_t(y * cols * 4 + (bx - colX0) * 4 + c)] =
                    uint16_t((b.p3[size_t(y * lanes + c)] + kYScale / 2) / kYScale);
    }

    const int64_t lineW = outW + 6 * kPassReach;
    b.line.resize(size_t(lineW * 4));
    b.h1.resize(size_t((outW + 4 * kPassReach) * 4));
    b.h2.resize(size_t((outW + 2 * kPassReach) * 4));
    b.h3.resize(size_t(outW * 4));
    for (int64_t y = 0; y < outH; ++y) {
        const uint16_t* v = b.vert.data() + y * cols * 4;
        for (int64_t i = 0; i < lineW; ++i) {
            const int64_t x = std::clamp<int64_t>(out.x0 - kBlurReach + i, colX0, colX1 - 1);
            std::copy_n(v + (x - colX0) * 4, 4, b.line.data() + i * 4);
        }
        boxPass(b.line.data(), b.h1.data(), outW + 4 * kPassReach, 4, 4);
        boxPass(b.h1.data(), b.h2.data(), outW + 2 * kPassReach, 4, 4);
        boxPass(b.h2.data(), b.h3.data(), outW, 4, 4);
        uint8_t* d = dst.row(y);
        for (int64_t i = 0; i < outW * 4; ++i) d[i] = uint8_t((b.h3[i] + kXScale / 2) / kXScale);
    }
}

}  // namespace kb
