/*
 * Resamples an image with a separable windowed-sinc filter. Weights are worked out once per output
 * column and once per output row; a horizontal pass then writes alpha-weighted sums into a buffer
 * of doubles, and a vertical pass reduces it, divides the alpha out of the colours and rounds.
 * Nothing is rounded between the passes.
 */
#include "raster/lanczos_resize.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kb {

namespace {
constexpr double kSupport = 3.0;

double lanczos(double x) {
    x = std::abs(x);
    // The formula below is 0/0 at zero, where its limit is 1.
    if (x < 1e-12) return 1.0;
    if (x >= kSupport) return 0.0;
    const double px = M_PI * x;
    return kSupport * std::sin(px) * std::sin(px / kSupport) / (px * px);
}

struct Taps {
    int first = 0;
    std::vector<double> k;  // normalised weights
};

std::vector<Taps> makeTaps(int in, int out) {
    std::vector<Taps> taps(out);
    const double scale = double(in) / out;
    // Shrinking 100 pixels to 25 gives scale 4 and a support of 12 source pixels on either side;
    // enlarging keeps the support at 3.
    const double filterScale = std::max(1.0, scale);
    const double support = kSupport * filterScale;
    for (int i = 0; i < out; ++i) {
        const double centre = (i + 0.5) * scale;
        int lo = std::max(0, int(std::floor(centre - support)));
        int hi = std::min(in, int(std::ceil(centre + support)));
        Taps& t = taps[i];
        t.first = lo;
        double sum = 0;
        for (int j = lo; j < hi; ++j) {
            double v = lanczos((j + 0.5 - centre) / filterScale);
            t.k.push_back(v);
            sum += v;
        }
        // The window is cut off at the image's edges; scaling the weights to sum to 1 keeps a flat
        // image flat there too.
        if (sum != 0)
            for (double& v : t.k) v /= sum;
    }
    return taps;
}

// The filter's negative lobes can push a sum below 0 or above 255.
uint8_t clampByte(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

RgbaImage lanczosResize(const ImageView& src, int w, int h) {
    RgbaImage out(w, h, {0, 0, 0, 0});
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return out;
    // Premultiplied, as (a*r, a*g, a*b, a) in doubles; horizontal pass then vertical pass.
    const std::vector<Taps> tx = makeTaps(src.w, w), ty = makeTaps(src.h, h);
    std::vector<double> mid(size_t(w) * src.h * 4, 0.0);
    for (int y = 0; y < src.h; ++y) {
        const uint8_t* row = src.row(y);
        for (int x = 0; x < w; ++x) {
            double acc[4] = {0, 0, 0, 0};
            const Taps& t = tx[x];
            for (size_t j = 0; j < t.k.size(); ++j) {
                const uint8_t* p = row + (t.first + j) * 4;
                const double a = p[3];
                acc[0] += t.k[j] * p[0] * a;
                acc[1] += t.k[j] * p[1] * a;
                acc[2] += t.k[j] * p[2] * a;
                acc[3] += t.k[j] * a;
            }
            std::copy(acc, acc + 4, &mid[(size_t(y) * w + x) * 4]);
        }
    }
    for (int y = 0; y < h; ++y) {
        const Taps& t = ty[y];
        for (int x = 0; x < w; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (size_t j = 0; j < t.k.size(); ++j) {
                const double* p = &mid[(size_t(t.first + j) * w + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += t.k[j] * p[c];
            }
            const uint8_t a = clampByte(acc[3]);
            if (a == 0) continue;  // stays (0, 0, 0, 0)
            // An alpha of at least 1 means acc[3] is 0.5 or more, so these divisions are never by
            // zero. Equal weights on red 200 at alpha 255 and on a transparent pixel give 25500 /
            // 127.5 = 200.
            out.setPixel(x, y,
                         {clampByte(acc[0] / acc[3]), clampByte(acc[1] / acc[3]),
                          clampByte(acc[2] / acc[3]), a});
        }
    }
    return out;
}

}  // namespace kb
