#include "raster/gaussian_blur.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace kb {

namespace {

constexpr int kPassReach = 20;             // each of the three passes reaches 20 pixels
constexpr uint32_t kYScale = 512000 / 16;  // along y: sum / 512000, kept in 1/16
constexpr uint32_t kXScale = 512000 * 16;  // along x: back to whole numbers

// One pass of b over lines of `lanes` values side by side, each lane on its own:
//   out[i] = 2 sum_{d=0..40} in[i + d] - in[i] - in[i + 40],  i in [0, n),
// from n + 40 input lines (a running sum per lane; the lanes make the inner loop). Lines are
// inStride and outStride values apart.
template <class In>
void pass(const In* __restrict in, int64_t inStride, uint32_t* __restrict out, int64_t outStride,
          uint32_t* __restrict sum, int64_t n, int64_t lanes) {
    for (int64_t c = 0; c < lanes; ++c) sum[c] = 0;
    for (int64_t d = 0; d <= 2 * kPassReach; ++d)
        for (int64_t c = 0; c < lanes; ++c) sum[c] += in[d * inStride + c];
    for (int64_t i = 0; i < n; ++i) {
        const In* __restrict lo = in + i * inStride;
        const In* __restrict hi = in + (i + 2 * kPassReach) * inStride;
        uint32_t* __restrict row = out + i * outStride;
        for (int64_t c = 0; c < lanes; ++c) row[c] = 2 * sum[c] - lo[c] - hi[c];
        if (i + 1 < n) {
            const In* __restrict next = hi + inStride;
            for (int64_t c = 0; c < lanes; ++c) sum[c] += uint32_t(next[c]) - lo[c];
        }
    }
}

// Scratch kept between calls, so that a stroke's steps allocate nothing once warmed up.
struct Buffers {
    std::vector<uint8_t> rows;  // source rows of one column block, clamped
    std::vector<uint32_t> p1, p2, p3, sum;
    // The vertical result, a line per column (out.x0 - 60 .. out.x1 + 60, clamped) holding the
    // column's RGBA values for rows out.y0 .. out.y1 in 1/16 units: the horizontal passes then
    // run over lines as the vertical ones do.
    std::vector<uint16_t> cols;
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
// range by 20 rows at either end; the result is stored a line per column. Along x the same,
// over those column lines (the lanes now the rows' RGBA values), and stored back as rows.
void gaussianBlur20(const ImageView& src, const PixelRect& outRect, const ImageView& dst) {
    const PixelRect out = outRect.intersected(src.bounds());
    if (out.empty()) return;
    Buffers& b = buffers;
    const int64_t outW = out.width(), outH = out.height();
    // Columns whose vertical blur the horizontal passes read.
    const int64_t colX0 = std::max<int64_t>(0, out.x0 - kBlurReach);
    const int64_t colX1 = std::min<int64_t>(src.w, out.x1 + kBlurReach);
    const int64_t lineW = outW + 6 * kPassReach;  // column lines, clamped columns repeated
    const int64_t lineLanes = outH * 4;
    b.cols.resize(size_t(lineW * lineLanes));
    auto line = [&](int64_t x) {  // the line of column x (colX0 <= x < colX1)
        return b.cols.data() + (x - (out.x0 - kBlurReach)) * lineLanes;
    };

    constexpr int64_t kBlock = 32;  // columns per vertical block: 128 lanes
    const int64_t rowsIn = outH + 6 * kPassReach;
    for (int64_t bx = colX0; bx < colX1; bx += kBlock) {
        const int64_t bw = std::min(kBlock, colX1 - bx);
        const int64_t lanes = bw * 4;
        b.rows.resize(size_t(rowsIn * lanes));
        for (int64_t i = 0; i < rowsIn; ++i) {
            const int64_t y = std::clamp<int64_t>(out.y0 - kBlurReach + i, 0, src.h - 1);
            std::copy_n(src.at(bx, y), lanes, b.rows.data() + i * lanes);
        }
        b.p1.resize(size_t((outH + 4 * kPassReach) * lanes));
        b.p2.resize(size_t((outH + 2 * kPassReach) * lanes));
        b.p3.resize(size_t(outH * lanes));
        b.sum.resize(size_t(lanes));
        pass(b.rows.data(), lanes, b.p1.data(), lanes, b.sum.data(), outH + 4 * kPassReach, lanes);
        pass(b.p1.data(), lanes, b.p2.data(), lanes, b.sum.data(), outH + 2 * kPassReach, lanes);
        pass(b.p2.data(), lanes, b.p3.data(), lanes, b.sum.data(), outH, lanes);
        const uint32_t* __restrict p3 = b.p3.data();
        for (int64_t k = 0; k < bw; ++k) {
            uint16_t* __restrict l = line(bx + k);
            for (int64_t y = 0; y < outH; ++y)
                for (int c = 0; c < 4; ++c)
                    l[y * 4 + c] = uint16_t((p3[y * lanes + k * 4 + c] + kYScale / 2) / kYScale);
        }
    }
    // Columns beyond the image's edge repeat the edge column.
    for (int64_t x = out.x0 - kBlurReach; x < colX0; ++x)
        std::copy_n(line(colX0), lineLanes,
                    b.cols.data() + (x - (out.x0 - kBlurReach)) * lineLanes);
    for (int64_t x = colX1; x < out.x1 + kBlurReach; ++x)
        std::copy_n(line(colX1 - 1), lineLanes,
                    b.cols.data() + (x - (out.x0 - kBlurReach)) * lineLanes);

    // Along x, a block of rows at a time.
    constexpr int64_t kRowBlock = 32;
    for (int64_t by = 0; by < outH; by += kRowBlock) {
        const int64_t bh = std::min(kRowBlock, outH - by);
        const int64_t lanes = bh * 4;
        b.p1.resize(size_t((outW + 4 * kPassReach) * lanes));
        b.p2.resize(size_t((outW + 2 * kPassReach) * lanes));
        b.p3.resize(size_t(outW * lanes));
        b.sum.resize(size_t(lanes));
        pass(b.cols.data() + by * 4, lineLanes, b.p1.data(), lanes, b.sum.data(),
             outW + 4 * kPassReach, lanes);
        pass(b.p1.data(), lanes, b.p2.data(), lanes, b.sum.data(), outW + 2 * kPassReach, lanes);
        pass(b.p2.data(), lanes, b.p3.data(), lanes, b.sum.data(), outW, lanes);
        const uint32_t* __restrict p3 = b.p3.data();
        for (int64_t k = 0; k < bh; ++k) {
            uint8_t* __restrict d = dst.row(by + k);
            for (int64_t x = 0; x < outW; ++x)
                for (int c = 0; c < 4; ++c)
                    d[x * 4 + c] = uint8_t((p3[x * lanes + k * 4 + c] + kXScale / 2) / kXScale);
        }
    }
}

}  // namespace kb
