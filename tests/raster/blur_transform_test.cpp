// The Gaussian blur and the whole-image transforms against plain per-pixel references.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "raster/gaussian_blur.h"
#include "raster/rgba_image.h"
#include "raster/transform.h"

namespace kb {

void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace {

RgbaImage randomImage(std::mt19937& rng, int w, int h) {
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 2);
    RgbaImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int k = kind(rng);
            img.setPixel(x, y,
                         {uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)),
                          uint8_t(k == 0   ? 0
                                  : k == 1 ? 255
                                           : byte(rng))});
        }
    return img;
}

uint8_t channel(const Rgba& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

RgbaImage blurWhole(const RgbaImage& src) {
    RgbaImage out(src.width(), src.height());
    gaussianBlur20(src.view(), src.view().bounds(), out.view());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Gaussian blur

// The kernel has the variance of a Gaussian of standard deviation 20 (to 0.5) and follows its
// curve to within 6.5 % of the peak (three boxes make the top a little flatter).
TEST(GaussianBlurTest, KernelIsCloseToAGaussianOfDeviation20) {
    int64_t taps[2 * kBlurReach + 1];
    gaussianBlur20Taps(taps);
    int64_t sum = 0;
    double variance = 0;
    for (int i = -kBlurReach; i <= kBlurReach; ++i) {
        EXPECT_EQ(taps[kBlurReach + i], taps[kBlurReach - i]);
        sum += taps[kBlurReach + i];
        variance += double(i) * i * double(taps[kBlurReach + i]);
    }
    EXPECT_EQ(sum, 512000);
    EXPECT_DOUBLE_EQ(variance / sum, 400.5);
    const double peak = 1 / (20 * std::sqrt(2 * std::numbers::pi));
    for (int i = -kBlurReach; i <= kBlurReach; ++i) {
        const double g = peak * std::exp(-double(i) * i / 800.0);
        EXPECT_NEAR(double(taps[kBlurReach + i]) / sum, g, 0.065 * peak) << i;
    }
}

// Every channel, alpha and the colour of transparent pixels included, is the clamped
// convolution with the kernel in both axes, to within one step of rounding: on an image
// smaller than the kernel (every pixel meets an edge) against the direct 2D sum, and on a
// larger one against the exact separable sum.
TEST(GaussianBlurTest, MatchesTheClampedConvolution) {
    int64_t taps[2 * kBlurReach + 1];
    gaussianBlur20Taps(taps);
    std::mt19937 rng(5);
    auto clampTo = [](int v, int n) { return std::clamp(v, 0, n - 1); };
    {
        const RgbaImage src = randomImage(rng, 17, 9);
        const RgbaImage got = blurWhole(src);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 17; ++x)
                for (int c = 0; c < 4; ++c) {
                    double s = 0;
                    for (int j = -kBlurReach; j <= kBlurReach; ++j)
                        for (int i = -kBlurReach; i <= kBlurReach; ++i)
                            s += double(taps[kBlurReach + i]) * double(taps[kBlurReach + j]) *
                                 channel(src.pixel(clampTo(x + i, 17), clampTo(y + j, 9)), c);
                    s /= 512000.0 * 512000.0;
                    ASSERT_NEAR(channel(got.pixel(x, y), c), s, 1.0)
                        << x << "," << y << " channel " << c;
                }
    }
    {
        const int w = 190, h = 140;
        const RgbaImage src = randomImage(rng, w, h);
        const RgbaImage got = blurWhole(src);
        std::vector<double> vert(size_t(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    double s = 0;
                    for (int j = -kBlurReach; j <= kBlurReach; ++j)
                        s += double(taps[kBlurReach + j]) *
                             channel(src.pixel(x, clampTo(y + j, h)), c);
                    vert[size_t((y * w + x) * 4 + c)] = s / 512000.0;
                }
        int offByOne = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    double s = 0;
                    for (int i = -kBlurReach; i <= kBlurReach; ++i)
                        s += double(taps[kBlurReach + i]) *
                             vert[size_t((y * w + clampTo(x + i, w)) * 4 + c)];
                    s /= 512000.0;
                    const int v = channel(got.pixel(x, y), c);
                    ASSERT_LE(std::abs(v - s), 1.0) << x << "," << y << " channel " << c;
                    offByOne += std::abs(v - std::lround(s)) > 0;
                }
        // Rounding to 1/16 between the axes only rarely changes the nearest whole number.
        EXPECT_LT(offByOne, w * h * 4 / 50);
    }
}

// A uniform image stays exactly as it is, transparent colours included.
TEST(GaussianBlurTest, UniformImageIsUnchanged) {
    for (Rgba c : {Rgba{255, 255, 255, 0}, Rgba{0, 0, 0, 0}, Rgba{12, 200, 99, 157}}) {
        const RgbaImage src(130, 70, c);
        EXPECT_EQ(blurWhole(src), src);
    }
}

// The blur of a rectangle, from a copy of only the source within the blur's reach of it (as a
// tool gathers it from a tiled layer), equals the whole image's blur cropped there: inside,
// at every edge and corner, one pixel, and the whole image.
TEST(GaussianBlurTest, RectangleFromItsReachEqualsTheWholeBlurCropped) {
    std::mt19937 rng(17);
    const int w = 230, h = 170;
    const RgbaImage src = randomImage(rng, w, h);
    const RgbaImage whole = blurWhole(src);
    const PixelRect rects[] = {{80, 60, 120, 90}, {0, 0, 30, 20},     {200, 150, 230, 170},
                               {0, 70, 230, 71},  {100, 0, 101, 170}, {5, 5, 6, 6},
                               {0, 0, 230, 170},  {61, 61, 169, 109}, {150, 10, 229, 169}};
    for (const PixelRect& r : rects) {
        const PixelRect from =
            PixelRect{r.x0 - kBlurReach, r.y0 - kBlurReach, r.x1 + kBlurReach, r.y1 + kBlurReach}
                .intersected({0, 0, w, h});
        RgbaImage part(int(from.width()), int(from.height()));
        for (int64_t y = from.y0; y < from.y1; ++y)
            for (int64_t x = from.x0; x < from.x1; ++x)
                part.setPixel(int(x - from.x0), int(y - from.y0), src.pixel(int(x), int(y)));
        RgbaImage got(int(r.width()), int(r.height()));
        gaussianBlur20(part.view(), r.translated(-from.x0, -from.y0), got.view());
        for (int64_t y = r.y0; y < r.y1; ++y)
            for (int64_t x = r.x0; x < r.x1; ++x)
                ASSERT_EQ(got.pixel(int(x - r.x0), int(y - r.y0)), whole.pixel(int(x), int(y)))
                    << x << "," << y;
    }
}

// ---------------------------------------------------------------------------------------------
// Transforms

RgbaImage transformed(const RgbaImage& src, const Transform& t) {
    RgbaImage out(src.width(), src.height(), {1, 2, 3, 4});
    transformImage(src.view(), out.view(), t);
    return out;
}

// 180 degrees is the exact point reflection on every size; 90 and 270 are exact on squares;
// 0 and 360 leave the image as it is; mirror and flip swap sides.
TEST(TransformTest, RightAnglesMirrorAndFlipAreExact) {
    std::mt19937 rng(3);
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {5, 4}, {7, 7}, {6, 6}, {9, 2}, {64, 31}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const RgbaImage src = randomImage(rng, w, h);
        const RgbaImage r180 = transformed(src, {false, false, 180});
        const RgbaImage rm180 = transformed(src, {false, false, -180});
        const RgbaImage id = transformed(src, {false, false, 0});
        const RgbaImage r360 = transformed(src, {false, false, 360});
        RgbaImage mirrored(w, h), flipped(w, h);
        mirrorImage(src.view(), mirrored.view());
        flipImage(src.view(), flipped.view());
        const RgbaImage mirrorFlip = transformed(src, {true, true, 0});
        EXPECT_EQ(transformed(src, {true, false, 0}), mirrored);
        EXPECT_EQ(transformed(src, {false, true, 0}), flipped);
        EXPECT_EQ(id, src);
        EXPECT_EQ(r360, src);
        EXPECT_EQ(rm180, r180);
        EXPECT_EQ(mirrorFlip, r180);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(r180.pixel(x, y), src.pixel(w - 1 - x, h - 1 - y));
                ASSERT_EQ(mirrored.pixel(x, y), src.pixel(w - 1 - x, y));
                ASSERT_EQ(flipped.pixel(x, y), src.pixel(x, h - 1 - y));
            }
        if (w != h) continue;
        const RgbaImage r90 = transformed(src, {false, false, 90});
        const RgbaImage r270 = transformed(src, {false, false, 270});
        EXPECT_EQ(transformed(src, {false, false, -90}), r270);
        EXPECT_EQ(transformed(src, {false, false, -270}), r90);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Counter-clockwise: the right edge's pixels come to the top edge.
                ASSERT_EQ(r90.pixel(x, y), src.pixel(w - 1 - y, x));
                ASSERT_EQ(r270.pixel(x, y), src.pixel(y, h - 1 - x));
            }
    }
}

// 90 degrees on a picture that is not square: the turned picture, as wide as the source is
// high, sits centred, and the columns it does not reach are uncovered. Where w + h is odd the
// sample points fall on pixel edges and take the pixel right of / below the edge.
TEST(TransformTest, QuarterTurnOfAWidePictureKeepsTheMiddle) {
    std::mt19937 rng(8);
    {
        const RgbaImage src = randomImage(rng, 6, 4);
        const RgbaImage r90 = transformed(src, {false, false, 90});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                if (x >= 1 && x <= 4)
                    ASSERT_EQ(r90.pixel(x, y), src.pixel(4 - y, x - 1)) << x << "," << y;
                else
                    ASSERT_EQ(r90.pixel(x, y), kUncovered) << x << "," << y;
            }
    }
    {
        const RgbaImage src = randomImage(rng, 5, 4);
        const RgbaImage r90 = transformed(src, {false, false, 90});
        // The turned centre of (x, y) is (4 - y, x), a corner of four pixels: it takes the
        // pixel right of and below it, and column 4 falls below the picture.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                if (x <= 3)
                    ASSERT_EQ(r90.pixel(x, y), src.pixel(4 - y, x)) << x << "," << y;
                else
                    ASSERT_EQ(r90.pixel(x, y), kUncovered) << x << "," << y;
            }
    }
}

// Any angle: each pixel takes the source pixel under its turned centre (the direct formula in
// doubles), except where that point lies within rounding of a pixel edge.
TEST(TransformTest, AnyAngleSamplesTheTurnedPixelCentre) {
    std::mt19937 rng(11);
    const RgbaImage src = randomImage(rng, 31, 23);
    for (double deg : {1.0, 37.5, 60.0, -60.0, 120.0, -120.0, 200.25, 333.3, -721.0}) {
        SCOPED_TRACE(deg);
        for (bool mirror : {false, true}) {
            const RgbaImage got = transformed(src, {mirror, false, deg});
            const double t = deg * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < 31; ++x) {
                    const double dx = x + 0.5 - 15.5, dy = y + 0.5 - 11.5;
                    const double sx = 15.5 + dx * c - dy * s, sy = 11.5 + dx * s + dy * c;
                    auto nearEdge = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
                    if (nearEdge(sx) || nearEdge(sy)) continue;
                    const int i = int(std::floor(sx)), j = int(std::floor(sy));
                    const bool inside = i >= 0 && j >= 0 && i < 31 && j < 23;
                    const Rgba want = inside ? src.pixel(mirror ? 30 - i : i, j) : kUncovered;
                    ASSERT_EQ(got.pixel(x, y), want) << x << "," << y;
                }
        }
    }
}

// imageOf: every destination pixel whose source lies in the box is inside the rectangle
// imageOf gives; rowWithin visits exactly those pixels of a row, with their sources; for the
// transforms of the magic finishes and a few more.
TEST(TransformTest, ImageOfABoxHoldsEveryPixelSampledFromIt) {
    const Transform transforms[] = {{true, false, 0},    {false, true, 0},    {true, true, 0},
                                    {false, false, 90},  {false, false, 270}, {false, false, 180},
                                    {true, false, -120}, {false, false, 120}, {false, false, -120},
                                    {true, false, 120},  {false, false, 60},  {false, false, -60},
                                    {false, false, 17.5}};
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> coord(0, 40);
    for (auto [w, h] : {std::pair{41, 41}, std::pair{41, 23}, std::pair{20, 37}})
        for (const Transform& t : transforms) {
            const SampleMap map(w, h, t);
            for (int trial = 0; trial < 20; ++trial) {
                int x0 = coord(rng) % w, x1 = coord(rng) % w, y0 = coord(rng) % h,
                    y1 = coord(rng) % h;
                if (x0 > x1) std::swap(x0, x1);
                if (y0 > y1) std::swap(y0, y1);
                const PixelRect box{x0, y0, x1 + 1, y1 + 1};
                const PixelRect image = map.imageOf(box);
                for (int y = 0; y < h; ++y) {
                    std::vector<std::array<int64_t, 3>> want, got;
                    map.row(-3, y, w + 6, [&](int64_t k, int64_t sx, int64_t sy) {
                        if (sx >= box.x0 && sx < box.x1 && sy >= box.y0 && sy < box.y1)
                            want.push_back({k, sx, sy});
                    });
                    map.rowWithin(-3, y, w + 6, box, [&](int64_t k, int64_t sx, int64_t sy) {
                        got.push_back({k, sx, sy});
                    });
                    ASSERT_EQ(got, want) << "row " << y << " deg " << t.degrees;
                }
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        int64_t sx, sy;
                        if (!map.source(x, y, sx, sy)) continue;
                        if (sx < box.x0 || sx >= box.x1 || sy < box.y0 || sy >= box.y1) continue;
                        ASSERT_TRUE(x >= image.x0 && x < image.x1 && y >= image.y0 && y < image.y1)
                            << w << "x" << h << " deg " << t.degrees << " pixel " << x << "," << y;
                    }
            }
        }
}

}  // namespace
}  // namespace kb
