#include "raster/mask_paste.h"

#include <cstring>

namespace kb {

namespace {
void blendPixel(uint8_t* dp, const uint8_t* sp) {
    const unsigned m = sp[3];
    const uint8_t s[4] = {sp[0], sp[1], sp[2], sp[3]};
    for (int c = 0; c < 4; ++c) dp[c] = blendChannel(dp[c], s[c], m);
}

// One row of n pixels. Forwards, runs of opaque source pixels are copied whole and runs of
// transparent ones skipped; backwards (overlapping source after destination) pixel by pixel.
void pasteRow(uint8_t* d, const uint8_t* s, int64_t n, bool backwards) {
    if (backwards) {
        for (int64_t i = n - 1; i >= 0; --i) {
            const unsigned m = s[i * 4 + 3];
            if (m == 255)
                std::memmove(d + i * 4, s + i * 4, 4);
            else if (m != 0)
                blendPixel(d + i * 4, s + i * 4);
        }
        return;
    }
    int64_t i = 0;
    while (i < n) {
        const unsigned m = s[i * 4 + 3];
        int64_t j = i + 1;
        if (m == 255) {
            while (j < n && s[j * 4 + 3] == 255) ++j;
            std::memmove(d + i * 4, s + i * 4, size_t(j - i) * 4);
        } else if (m == 0) {
            while (j < n && s[j * 4 + 3] == 0) ++j;
        } else {
            blendPixel(d + i * 4, s + i * 4);
        }
        i = j;
    }
}
}  // namespace

void maskPaste(const ImageView& dst, const ImageView& src, int64_t dx, int64_t dy) {
    PixelRect target = PixelRect{dx, dy, dx + src.w, dy + src.h}.intersected(dst.bounds());
    if (target.empty()) return;
    const int64_t n = target.width();
    const int64_t sx0 = target.x0 - dx;
    // src and dst may share pixels (a self-paste at an offset): as memmove does, walk from
    // the end when the destination lies after the source in memory, so that every source
    // pixel is read before the paste overwrites it.
    const uint8_t* firstSrc = src.at(sx0, target.y0 - dy);
    const uint8_t* firstDst = dst.at(target.x0, target.y0);
    const bool backwards = firstDst > firstSrc;
    for (int64_t k = 0; k < target.height(); ++k) {
        const int64_t y = backwards ? target.y1 - 1 - k : target.y0 + k;
        pasteRow(dst.at(target.x0, y), src.at(sx0, y - dy), n, backwards);
    }
}

ColourSpanPaster::ColourSpanPaster(Rgba c) : c_(c) {
    const uint8_t s[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(&packed_, s, 4);
    if (c.a == 255 || c.a == 0) return;  // copies or keeps: no table needed
    for (int ch = 0; ch < 4; ++ch)
        for (unsigned v = 0; v < 256; ++v) lut_[ch][v] = blendChannel(v, s[ch], c.a);
}

void ColourSpanPaster::paste(uint8_t* d, int64_t n) const {
    if (n <= 0 || c_.a == 0) return;
    if (c_.a == 255) {
        for (int64_t i = 0; i < n; ++i) std::memcpy(d + i * 4, &packed_, 4);
        return;
    }
    for (int64_t i = 0; i < n; ++i) {
        uint8_t* p = d + i * 4;
        p[0] = lut_[0][p[0]];
        p[1] = lut_[1][p[1]];
        p[2] = lut_[2][p[2]];
        p[3] = lut_[3][p[3]];
    }
}

std::pair<int64_t, int64_t> ColourSpanPaster::pasteChanged(uint8_t* d, int64_t n) const {
    if (n <= 0 || c_.a == 0) return {0, 0};
    if (c_.a != 255) {
        paste(d, n);
        return {0, n};
    }
    auto same = [&](int64_t i) {
        uint32_t v;
        std::memcpy(&v, d + i * 4, 4);
        return v == packed_;
    };
    int64_t first = 0, last = n;
    while (first < n && same(first)) ++first;
    if (first == n) return {0, 0};
    while (last > first && same(last - 1)) --last;
    paste(d + first * 4, last - first);
    return {first, last};
}

}  // namespace kb
