#include "raster/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace kb {

namespace {
// cos and sin of an angle in degrees times 2^32: exact where they are 0, +-1/2 or +-1 (whole
// multiples of 30 degrees), otherwise rounded to nearest.
void cosSin(double degrees, int64_t& c, int64_t& s, double& cd, double& sd) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    constexpr int64_t one = int64_t(1) << 32;
    // sin of the multiples of 30 degrees: 0, 1/2 or 1 up to sign.
    auto exact = [](double deg, int64_t& v) {
        if (deg != std::floor(deg) || std::fmod(deg, 30.0) != 0) return false;
        switch (int(deg) / 30 % 12) {
            case 0:
            case 6:
                v = 0;
                return true;
            case 1:
            case 5:
                v = one / 2;
                return true;
            case 3:
                v = one;
                return true;
            case 7:
            case 11:
                v = -one / 2;
                return true;
            case 9:
                v = -one;
                return true;
            default:
                return false;  // +-sqrt(3)/2
        }
    };
    const double rad = d * std::numbers::pi / 180.0;
    sd = std::sin(rad);
    cd = std::cos(rad);
    if (!exact(d, s)) s = std::llround(sd * double(one));
    if (!exact(std::fmod(d + 90.0, 360.0), c)) c = std::llround(cd * double(one));
    sd = double(s) / double(one);
    cd = double(c) / double(one);
}
}  // namespace

SampleMap::SampleMap(int w, int h, const Transform& t)
    : w_(w), h_(h), mirror_(t.mirror), flip_(t.flip) {
    cosSin(t.degrees, cos_, sin_, cosD_, sinD_);
}

namespace {
int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
}  // namespace

// s0 + k ds lies in [lo 2^33, hi 2^33):
//   ds > 0:  k >= ceil((lo 2^33 - s0) / ds)  and  k < ceil((hi 2^33 - s0) / ds)
//   ds < 0:  k <= floor((s0 - lo 2^33) / -ds) and  k > floor((s0 - hi 2^33) / -ds)
//   ds = 0:  every k or none.
void SampleMap::narrow(int64_t s0, int64_t ds, int64_t lo, int64_t hi, int64_t& k0, int64_t& k1) {
    const int64_t L = lo << 33, H = hi << 33;
    if (ds == 0) {
        if (s0 < L || s0 >= H) k1 = k0;
        return;
    }
    int64_t first, end;  // [first, end)
    if (ds > 0) {
        first = -floorDiv(s0 - L, ds);  // ceil((L - s0) / ds)
        end = -floorDiv(s0 - H, ds);
    } else {
        end = floorDiv(s0 - L, -ds) + 1;
        first = floorDiv(s0 - H, -ds) + 1;
    }
    k0 = std::max(k0, first);
    k1 = std::max(k0, std::min(k1, end));
}

// The source box after mirroring and flipping is a box again; the rotation carries its corners
// (x, y) to the destination points w/2 + ex cos t + ey sin t, h/2 - ex sin t + ey cos t
// (ex, ey the corner's offset from the centre): every destination pixel whose centre samples
// the box lies within their bounding box.
PixelRect SampleMap::imageOf(const PixelRect& boxIn) const {
    PixelRect box = boxIn.intersected({0, 0, w_, h_});
    if (box.empty()) return {};
    if (mirror_) box = {w_ - box.x1, box.y0, w_ - box.x0, box.y1};
    if (flip_) box = {box.x0, h_ - box.y1, box.x1, h_ - box.y0};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int64_t cx : {box.x0, box.x1})
        for (int64_t cy : {box.y0, box.y1}) {
            const double ex = double(cx) - w_ / 2.0, ey = double(cy) - h_ / 2.0;
            const double px = w_ / 2.0 + ex * cosD_ + ey * sinD_;
            const double py = h_ / 2.0 - ex * sinD_ + ey * cosD_;
            x0 = std::min(x0, px), x1 = std::max(x1, px);
            y0 = std::min(y0, py), y1 = std::max(y1, py);
        }
    const PixelRect r{int64_t(std::floor(x0)) - 1, int64_t(std::floor(y0)) - 1,
                      int64_t(std::ceil(x1)) + 1, int64_t(std::ceil(y1)) + 1};
    // A copy that lands wholly outside the picture (a turn near a corner, a quarter turn of an
    // oblong picture) reaches nothing: the empty rectangle, never a negative width or height.
    const PixelRect inside = r.intersected({0, 0, w_, h_});
    return inside.empty() ? PixelRect{} : inside;
}

void mirrorImage(const ImageView& src, const ImageView& dst) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) std::memcpy(dst.at(x, y), src.at(src.w - 1 - x, y), 4);
}

void flipImage(const ImageView& src, const ImageView& dst) {
    for (int y = 0; y < src.h; ++y)
        std::memcpy(dst.row(y), src.row(src.h - 1 - y), size_t(src.w) * 4);
}

void transformImage(const ImageView& src, const ImageView& dst, const Transform& t) {
    const SampleMap map(src.w, src.h, t);
    const uint8_t none[4] = {kUncovered.r, kUncovered.g, kUncovered.b, kUncovered.a};
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int64_t sx, sy;
            std::memcpy(dst.at(x, y), map.source(x, y, sx, sy) ? src.at(sx, sy) : none, 4);
        }
}

void rotateImage(const ImageView& src, const ImageView& dst, double degrees) {
    transformImage(src, dst, Transform{false, false, degrees});
}

}  // namespace kb
