// The pixel kernels against plain per-pixel references on small images.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "raster/checkerboard.h"
#include "raster/disc_union.h"
#include "raster/display_blend.h"
#include "raster/fill.h"
#include "raster/image_view.h"
#include "raster/lanczos_resize.h"
#include "raster/mask_paste.h"
#include "raster/rgba_image.h"
#include "raster/rgba_word.h"

namespace kb {

// Readable failures for pixels and rectangles.
void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "[" << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1 << ")";
}

namespace {

constexpr Rgba kBlank{255, 255, 255, 0};

// A pixel as one word is 0xAABBGGRR on every machine, and a constant written that way selects
// the same bytes in memory on every machine (the s390x cross build runs this big-endian).
TEST(RgbaWord, IsTheSameWordOnEveryMachine) {
    const uint8_t px[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    EXPECT_EQ(loadRgbaWord(px), 0x44332211u);
    EXPECT_EQ(loadRgbaWord(px + 4), 0x88776655u);
    uint8_t out[4] = {};
    storeRgbaWord(out, 0xa0b0c0d0u);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{0xd0, 0xc0, 0xb0, 0xa0}));

    uint32_t word;
    std::memcpy(&word, px, 4);
    EXPECT_EQ(word & littleEndian(0xff000000u), littleEndian(0x44000000u)) << "alpha alone";
    uint64_t two;
    std::memcpy(&two, px, 8);
    const uint64_t alphas = two & littleEndian(uint64_t(0xff000000ff000000ull));
    uint8_t kept[8];
    std::memcpy(kept, &alphas, 8);
    EXPECT_EQ(std::vector<uint8_t>(kept, kept + 8),
              (std::vector<uint8_t>{0, 0, 0, 0x44, 0, 0, 0, 0x88}));
}

// The mask-paste rule for one channel, written out independently of the kernels.
unsigned mix(unsigned d, unsigned s, unsigned m) { return (d * (255 - m) + s * m + 127) / 255; }

Rgba mixPixel(Rgba d, Rgba s, unsigned m) {
    return {uint8_t(mix(d.r, s.r, m)), uint8_t(mix(d.g, s.g, m)), uint8_t(mix(d.b, s.b, m)),
            uint8_t(mix(d.a, s.a, m))};
}

// Alphas are drawn so that the edge cases 0 and 255 are common.
Rgba randomPixel(std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
    Rgba c{uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)), 0};
    switch (kind(rng)) {
        case 0:
            c.a = 0;
            break;
        case 1:
            c.a = 255;
            break;
        default:
            c.a = uint8_t(byte(rng));
    }
    return c;
}

RgbaImage randomImage(std::mt19937& rng, int w, int h) {
    RgbaImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, randomPixel(rng));
    return img;
}

bool inside(const PixelRect& r, int64_t x, int64_t y) {
    return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
}

// Pastes srcArea of src onto dstArea of dst (both given inside their images), with srcArea's
// top-left at (dx, dy) relative to dstArea's top-left, pixel by pixel.
void referencePaste(RgbaImage& dst, const PixelRect& dstArea, const RgbaImage& src,
                    const PixelRect& srcArea, int64_t dx, int64_t dy) {
    for (int64_t y = srcArea.y0; y < srcArea.y1; ++y)
        for (int64_t x = srcArea.x0; x < srcArea.x1; ++x) {
            const int64_t tx = dstArea.x0 + dx + (x - srcArea.x0);
            const int64_t ty = dstArea.y0 + dy + (y - srcArea.y0);
            if (!inside(dstArea, tx, ty)) continue;
            const Rgba s = src.pixel(int(x), int(y));
            dst.setPixel(int(tx), int(ty), mixPixel(dst.pixel(int(tx), int(ty)), s, s.a));
        }
}

// ---------------------------------------------------------------------------------------------
// maskPaste

// Every offset from wholly left/above to wholly right/below, with both images being sub-views
// of larger ones (so rows are further apart than their width) whose margins must stay as
// they were.
TEST(MaskPasteTest, MatchesReferenceAtEveryOffset) {
    struct Case {
        int srcW, srcH, dstW, dstH;
    };
    const Case cases[] = {{3, 2, 7, 5}, {5, 4, 4, 3}, {1, 1, 3, 3}, {6, 6, 6, 6}};
    std::mt19937 rng(1234);
    for (const Case& c : cases) {
        const RgbaImage srcCanvas = randomImage(rng, c.srcW + 3, c.srcH + 2);
        const PixelRect srcArea{1, 1, 1 + c.srcW, 1 + c.srcH};
        const ImageView src = srcCanvas.view().sub(srcArea);
        for (int dy = -c.srcH - 1; dy <= c.dstH + 1; ++dy)
            for (int dx = -c.srcW - 1; dx <= c.dstW + 1; ++dx) {
                SCOPED_TRACE(testing::Message()
                             << "src " << c.srcW << "x" << c.srcH << " dst " << c.dstW << "x"
                             << c.dstH << " at (" << dx << "," << dy << ")");
                RgbaImage got = randomImage(rng, c.dstW + 4, c.dstH + 4);
                const PixelRect dstArea{2, 2, 2 + c.dstW, 2 + c.dstH};
                RgbaImage want = got;
                referencePaste(want, dstArea, srcCanvas, srcArea, dx, dy);
                maskPaste(got.view().sub(dstArea), src, dx, dy);
                ASSERT_EQ(got, want);
            }
    }
}

// Onto a blank layer: alpha 0 leaves it blank, alpha 255 copies, and in between alpha comes
// out as (a * a + 127) / 255 with the colour pulled from white towards the source.
TEST(MaskPasteTest, OntoBlankLayer) {
    for (unsigned a : {0u, 1u, 2u, 64u, 127u, 128u, 200u, 254u, 255u}) {
        SCOPED_TRACE(a);
        RgbaImage src(1, 1, {30, 140, 250, uint8_t(a)});
        RgbaImage dst(3, 2, kBlank);
        maskPaste(dst.view(), src.view(), 1, 1);
        const Rgba want{uint8_t((255 * (255 - a) + 30 * a + 127) / 255),
                        uint8_t((255 * (255 - a) + 140 * a + 127) / 255),
                        uint8_t((255 * (255 - a) + 250 * a + 127) / 255),
                        uint8_t((a * a + 127) / 255)};
        EXPECT_EQ(dst.pixel(1, 1), want);
        if (a == 0) {
            EXPECT_EQ(dst.pixel(1, 1), kBlank);
        }
        if (a == 255) {
            EXPECT_EQ(dst.pixel(1, 1), src.pixel(0, 0));
        }
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                if (x != 1 || y != 1) {
                    EXPECT_EQ(dst.pixel(x, y), kBlank) << x << "," << y;
                }
    }
}

// An image pasted onto itself at an offset gives what pasting a separate copy of it gives:
// every source pixel is read before the paste overwrites it, in every direction.
TEST(MaskPasteTest, SelfPasteReadsBeforeWriting) {
    struct Offset {
        int dx, dy;
    };
    const Offset offsets[] = {{0, 0},  {1, 0},   {3, 0}, {-1, 0},  {-4, 0}, {0, 1},  {0, 2},
                              {0, -1}, {0, -3},  {2, 3}, {-2, -3}, {3, -2}, {-3, 2}, {1, 1},
                              {8, 0},  {-8, -6}, {9, 0}, {0, 7},   {-9, 0}};
    std::mt19937 rng(99);
    for (const Offset& o : offsets) {
        SCOPED_TRACE(testing::Message() << "(" << o.dx << "," << o.dy << ")");
        RgbaImage img = randomImage(rng, 9, 7);
        const RgbaImage copy = img;
        RgbaImage want = img;
        referencePaste(want, {0, 0, 9, 7}, copy, {0, 0, 9, 7}, o.dx, o.dy);
        maskPaste(img.view(), img.view(), o.dx, o.dy);
        EXPECT_EQ(img, want);
    }
}

// Two different but overlapping cut-outs of one image behave like a separate copy too.
TEST(MaskPasteTest, OverlappingCutOutsReadBeforeWriting) {
    struct Case {
        PixelRect src, dst;
    } cases[] = {{{0, 0, 6, 5}, {2, 1, 9, 7}},
                 {{3, 2, 9, 7}, {0, 0, 7, 6}},
                 {{1, 0, 7, 7}, {0, 1, 9, 6}},
                 {{0, 2, 5, 7}, {3, 0, 9, 4}}};
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        RgbaImage img = randomImage(rng, 9, 7);
        const RgbaImage copy = img;
        RgbaImage want = img;
        const ImageView srcView = copy.view().sub(c.src);
        ImageView wantDst = want.view().sub(c.dst);
        maskPaste(wantDst, srcView, 1, 0);
        maskPaste(img.view().sub(c.dst), img.view().sub(c.src), 1, 0);
        EXPECT_EQ(img, want);
    }
}

// Random stroke events (41 evenly spaced dabs, any direction, radius and clip): the spans
// equal the discs drawn one by one, pixel for pixel.
TEST(DiscUnionTest, RandomStrokeEventsMatchTheDiscsDrawnOneByOne) {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> radius(0.1, 25), motion(-70, 70), unit(0, 1);
    DiscUnion discs;
    std::vector<Span> spans;
    for (int event = 0; event < 1500; ++event) {
        const double r = std::round(radius(rng) * 10) / 10;
        const double nx = 100 + std::round(unit(rng) * 20), ny = 100 + std::round(unit(rng) * 20);
        // Whole-pixel motions as the pointer gives, and now and then a fractional one.
        double mx = std::round(motion(rng)), my = std::round(motion(rng));
        if (event % 7 == 0) mx += unit(rng), my -= unit(rng);
        std::vector<DabCentre> centres;
        for (int i = 0; i <= 40; ++i) centres.push_back({nx - i * mx / 41, ny - i * my / 41});
        const PixelRect clip =
            event % 3 == 0 ? PixelRect{70, 80, 140, 125} : PixelRect{0, 0, 240, 240};
        discs.rasterize(centres, r, clip, spans);
        std::vector<uint8_t> got(240 * 240, 0), want(240 * 240, 0);
        for (const Span& s : spans)
            for (int64_t x = s.x0; x < s.x1; ++x) ++got[size_t(s.y) * 240 + size_t(x)];
        for (int64_t y = clip.y0; y < clip.y1; ++y)
            for (int64_t x = clip.x0; x < clip.x1; ++x)
                for (const DabCentre& c : centres)
                    if (discCovers(c.x, c.y, r, x, y)) {
                        want[size_t(y) * 240 + size_t(x)] = 1;
                        break;
                    }
        ASSERT_EQ(got, want) << "event " << event << " r " << r << " motion " << mx << "," << my;
    }
}

// The screen's checkerboard words hold the same colours as the RGBA checkerboard.
TEST(CheckerboardTest, OpaqueWordsMatchTheRgbaBoard) {
    const Rgba a{12, 34, 56, 255}, b{200, 150, 100, 255};
    for (const PixelRect r : {PixelRect{0, 0, 37, 29}, PixelRect{13, 7, 58, 44},
                              PixelRect{9, 9, 11, 31}, PixelRect{0, 20, 1, 21}}) {
        RgbaImage rgba(int(r.width()), int(r.height()));
        drawCheckerboard(rgba.view(), r, a, b);
        std::vector<uint32_t> words(size_t(r.width() * r.height()), 0);
        drawCheckerboardOpaque(words.data(), r.width() * 4, r, a, b);
        for (int y = 0; y < rgba.height(); ++y)
            for (int x = 0; x < rgba.width(); ++x)
                ASSERT_EQ(words[size_t(y) * rgba.width() + x], packOpaque(rgba.pixel(x, y)))
                    << x << "," << y;
    }
}

// ---------------------------------------------------------------------------------------------
// ColourSpanPaster

// Every alpha against every destination value, in every channel (each channel's source
// value differs, so a mixed-up table shows).
TEST(ColourSpanPasterTest, EveryAlphaOverEveryDestinationValue) {
    for (unsigned m = 0; m < 256; ++m) {
        const Rgba c{7, 128, 250, uint8_t(m)};
        const ColourSpanPaster paster(c);
        // 256 pixels whose channels run through all values, with a guard pixel each side.
        std::vector<uint8_t> px((256 + 2) * 4, 0x5a);
        for (unsigned v = 0; v < 256; ++v)
            for (int ch = 0; ch < 4; ++ch) px[(v + 1) * 4 + ch] = uint8_t((v + 67 * ch) & 255);
        const std::vector<uint8_t> before = px;
        paster.paste(px.data() + 4, 256);
        const uint8_t s[4] = {c.r, c.g, c.b, c.a};
        for (unsigned v = 0; v < 256; ++v)
            for (int ch = 0; ch < 4; ++ch) {
                const size_t i = (v + 1) * 4 + ch;
                ASSERT_EQ(px[i], mix(before[i], s[ch], m))
                    << "alpha " << m << " channel " << ch << " dst " << int(before[i]);
                if (m == 0) {
                    ASSERT_EQ(px[i], before[i]);
                }
                if (m == 255) {
                    ASSERT_EQ(px[i], s[ch]);
                }
            }
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(px[k], 0x5a) << "wrote before the span, alpha " << m;
            ASSERT_EQ(px[257 * 4 + k], 0x5a) << "wrote after the span, alpha " << m;
        }
    }
}

TEST(ColourSpanPasterTest, EmptySpanTouchesNothing) {
    for (uint8_t a : {uint8_t(0), uint8_t(90), uint8_t(255)}) {
        const ColourSpanPaster paster({1, 2, 3, a});
        std::vector<uint8_t> px(8, 0x77);
        paster.paste(px.data(), 0);
        paster.paste(px.data(), -3);
        EXPECT_EQ(px, std::vector<uint8_t>(8, 0x77));
    }
}

// ---------------------------------------------------------------------------------------------
// fill

TEST(FillTest, ClearAlphaKeepsColourInsideTheViewOnly) {
    std::mt19937 rng(5);
    RgbaImage img = randomImage(rng, 9, 6);
    const RgbaImage before = img;
    const PixelRect area{2, 1, 7, 5};
    clearAlpha(img.view().sub(area));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) {
            Rgba want = before.pixel(x, y);
            if (inside(area, x, y)) want.a = 0;
            EXPECT_EQ(img.pixel(x, y), want) << x << "," << y;
        }
}

// fillRect clips the rectangle to the view, including a view that is part of a larger image.
TEST(FillTest, FillRectClipsToTheView) {
    const PixelRect rects[] = {{1, 1, 3, 4},    {-3, -2, 2, 2},    {4, 3, 20, 20}, {-5, 1, 30, 2},
                               {-9, -9, -1, 5}, {6, 0, 9, 5},      {0, 5, 6, 9},   {2, 2, 2, 5},
                               {3, 3, 1, 1},    {-50, -50, 50, 50}};
    const Rgba c{10, 20, 30, 40};
    const PixelRect area{2, 1, 8, 6};  // the 6 x 5 view inside a 10 x 8 image
    for (const PixelRect& r : rects) {
        SCOPED_TRACE(testing::PrintToString(r));
        RgbaImage img(10, 8, kBlank);
        fillRect(img.view().sub(area), r, c);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool in = inside(area, x, y) && inside(r, x - area.x0, y - area.y0);
                ASSERT_EQ(img.pixel(x, y), in ? c : kBlank) << x << "," << y;
            }
    }
}

// ---------------------------------------------------------------------------------------------
// checkerboard

struct ColourPair {
    Rgba a, b;
};
constexpr ColourPair kCheckerColours[] = {{{255, 255, 255, 255}, {200, 200, 200, 255}},
                                          {{128, 128, 128, 255}, {73, 73, 73, 255}}};

// The board built as one would with a paint program: the four 10 x 10 squares of one 20 x 20
// cell as inclusive rectangles (both corners included, the later ones winning on the shared
// lines), then the image pasted onto itself every 20 pixels across and then down.
RgbaImage paintedCheckerboard(int w, int h, Rgba a, Rgba b) {
    RgbaImage img(w, h, kBlank);
    const ImageView v = img.view();
    fillRect(v, {0, 0, 11, 11}, a);
    fillRect(v, {10, 0, 21, 11}, b);
    fillRect(v, {0, 10, 11, 21}, b);
    fillRect(v, {10, 10, 21, 21}, a);
    for (int i = 0; i < w; i += 20) maskPaste(v, v, i, 0);
    for (int i = 0; i < h; i += 20) maskPaste(v, v, 0, i);
    return img;
}

TEST(CheckerboardTest, PaintedConstructionMatchesDrawnBoard) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{25, 15}, Size{5, 5}, Size{41, 23}, Size{100, 7}})
        for (const ColourPair& cp : kCheckerColours) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
            const RgbaImage painted = paintedCheckerboard(s.w, s.h, cp.a, cp.b);
            RgbaImage drawn(s.w, s.h, kBlank);
            drawCheckerboard(drawn.view(), {0, 0, s.w, s.h}, cp.a, cp.b);
            EXPECT_EQ(drawn, painted);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) {
                    ASSERT_EQ(painted.pixel(x, y), checkerColour(x, y, cp.a, cp.b))
                        << x << "," << y;
                    ASSERT_EQ(painted.pixel(x, y).a, 255);
                }
        }
}

TEST(CheckerboardTest, LayoutOfSmallBoards) {
    const ColourPair& cp = kCheckerColours[0];
    RgbaImage want(25, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 25; ++x) {
            const bool firstBand = y < 10;
            const bool a = x < 10 || x >= 20 ? firstBand : !firstBand;
            want.setPixel(x, y, a ? cp.a : cp.b);
        }
    RgbaImage drawn(25, 15);
    drawCheckerboard(drawn.view(), {0, 0, 25, 15}, cp.a, cp.b);
    EXPECT_EQ(drawn, want);
    EXPECT_EQ(paintedCheckerboard(25, 15, cp.a, cp.b), want);

    RgbaImage small(5, 5);
    drawCheckerboard(small.view(), {0, 0, 5, 5}, cp.a, cp.b);
    EXPECT_EQ(small, RgbaImage(5, 5, cp.a));
}

// Drawing any part of the board on its own gives that part of the whole board, written
// through a view narrower than its image; alpha is made 255 whatever the colours carry.
TEST(CheckerboardTest, PartOfTheBoardMatchesTheWholeBoard) {
    const Rgba a{128, 128, 128, 17}, b{73, 73, 73, 0};
    RgbaImage full(130, 70);
    drawCheckerboard(full.view(), {0, 0, 130, 70}, a, b);
    const PixelRect parts[] = {{0, 0, 25, 15},   {7, 3, 33, 29},    {10, 10, 20, 20},
                               {19, 0, 21, 1},   {95, 41, 117, 60}, {0, 9, 1, 11},
                               {29, 39, 30, 40}, {3, 58, 129, 70}};
    for (const PixelRect& r : parts) {
        SCOPED_TRACE(testing::PrintToString(r));
        const int w = int(r.width()), h = int(r.height());
        RgbaImage out(w + 3, h + 2, kBlank);
        const PixelRect area{1, 1, 1 + w, 1 + h};
        drawCheckerboard(out.view().sub(area), r, a, b);
        for (int y = 0; y < h + 2; ++y)
            for (int x = 0; x < w + 3; ++x) {
                if (!inside(area, x, y)) {
                    ASSERT_EQ(out.pixel(x, y), kBlank) << "outside the view " << x << "," << y;
                    continue;
                }
                const int64_t px = r.x0 + x - 1, py = r.y0 + y - 1;
                Rgba want = checkerColour(px, py, a, b);
                want.a = 255;
                ASSERT_EQ(out.pixel(x, y), want) << px << "," << py;
                ASSERT_EQ(out.pixel(x, y), full.pixel(int(px), int(py)));
            }
    }
}

// ---------------------------------------------------------------------------------------------
// DiscUnion

struct Point {
    double x, y;
};

// The dabs of one stroke segment: 41 centres from the new point back towards the previous
// one, the previous point itself excluded (it was drawn with the segment before).
std::vector<DabCentre> segment(Point previous, Point next) {
    std::vector<DabCentre> out;
    for (int i = 0; i < 41; ++i)
        out.push_back(
            {next.x + (previous.x - next.x) * i / 41.0, next.y + (previous.y - next.y) * i / 41.0});
    return out;
}

// Checks the spans of the discs against drawing every disc on its own, pixel by pixel, over
// the pixels of `world` (which holds the clip): each pixel inside the clip is painted exactly
// once when some disc covers it and never otherwise; spans are non-empty, inside the clip and
// in order; the box is the covered pixels' bounding box. Returns how many pixels are covered.
size_t expectUnionOfDiscs(DiscUnion& discs, const std::vector<DabCentre>& centres, double r,
                          const PixelRect& clip, const PixelRect& world) {
    const int64_t w = world.width();
    auto cell = [&](int64_t x, int64_t y) { return size_t((y - world.y0) * w + (x - world.x0)); };
    std::vector<int> want(size_t(w * world.height()), 0);
    PixelRect wantBox;
    size_t covered = 0;
    for (int64_t y = world.y0; y < world.y1; ++y)
        for (int64_t x = world.x0; x < world.x1; ++x) {
            if (!inside(clip, x, y)) continue;
            for (const DabCentre& c : centres)
                if (discCovers(c.x, c.y, r, x, y)) {
                    want[cell(x, y)] = 1;
                    wantBox = wantBox.united({x, y, x + 1, y + 1});
                    ++covered;
                    break;
                }
        }

    std::vector<Span> spans{{1, 2, 3}, {4, 5, 6}};  // replaced, not appended to
    const PixelRect box = discs.rasterize(centres, r, clip, spans);
    std::vector<int> got(want.size(), 0);
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        EXPECT_LT(s.x0, s.x1) << "empty span " << i;
        EXPECT_TRUE(s.y >= clip.y0 && s.y < clip.y1 && s.x0 >= clip.x0 && s.x1 <= clip.x1)
            << "span " << i << " leaves the clip: row " << s.y << " " << s.x0 << ".." << s.x1;
        if (i > 0) {
            const Span& p = spans[i - 1];
            EXPECT_TRUE(p.y < s.y || (p.y == s.y && p.x1 <= s.x0))
                << "spans " << i - 1 << " and " << i << " overlap or are out of order";
        }
        for (int64_t x = std::max(s.x0, world.x0); x < std::min(s.x1, world.x1); ++x)
            if (s.y >= world.y0 && s.y < world.y1) ++got[cell(x, s.y)];
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(box, wantBox);
    return covered;
}

// Radii from sub-pixel to large; strokes that stand still, run along a row, a diagonal,
// between fractional points or far beyond the clip; clip rectangles that cut through the
// discs at the image's edges. One DiscUnion serves every case, so that what it keeps between
// calls is exercised too.
TEST(DiscUnionTest, SpansAreTheUnionOfTheDiscs) {
    const PixelRect image{0, 0, 64, 48};
    struct Motion {
        const char* name;
        Point previous, next;
    };
    const Motion motions[] = {{"none", {30, 20}, {30, 20}},
                              {"none, fractional", {30.5, 19.75}, {30.5, 19.75}},
                              {"horizontal", {5, 24}, {46, 24}},
                              {"diagonal", {2, 3}, {43, 44}},
                              {"fractional", {10.3, 12.7}, {37.85, 29.15}},
                              {"along the bottom edge", {-3, 46.5}, {66.2, 47.9}},
                              {"long, beyond the clip", {-300.4, -50.2}, {400.6, 90.3}}};
    const double radii[] = {0.1, 0.5, 1, 2.5, 7.3, 20};
    const PixelRect clips[] = {
        image, {3, 5, 41, 31}, {31, 0, 64, 25}, {0, 20, 17, 48}, {20, 23, 21, 25}};
    DiscUnion discs;
    size_t covered = 0;
    for (const Motion& m : motions)
        for (double r : radii)
            for (const PixelRect& clip : clips) {
                SCOPED_TRACE(testing::Message() << m.name << ", radius " << r << ", clip "
                                                << testing::PrintToString(clip));
                covered += expectUnionOfDiscs(discs, segment(m.previous, m.next), r, clip, image);
                if (HasFailure()) return;
            }
    EXPECT_GT(covered, 10000u);
}

// Pixels at exactly the radius in real numbers, where sqrt(r^2 - dy^2) rounds the other way
// than the covering test does, so that a row's ends computed from the square root alone are
// one pixel off:
//   - radius 20 about (10.72, 10.04): (-8, 3) is covered, but the square root falls short
//     of it;
//   - radius 1 about (10.2, 10.4): (11, 11) is not covered, but the square root reaches it.
// Each centre also mirrored, for the other end of the row.
TEST(DiscUnionTest, PixelsExactlyOnTheCircle) {
    struct Case {
        double cx, cy, r;
        int64_t x, y;  // the pixel on the circle
        bool covered;
    };
    const Case cases[] = {{10.720000000000001, 10.039999999999999, 20, -8, 3, true},
                          {-10.720000000000001, 10.039999999999999, 20, 8, 3, true},
                          {10.2, 10.4, 1, 11, 11, false},
                          {-10.2, 10.4, 1, -11, 11, false}};
    DiscUnion discs;
    const PixelRect world{-40, -15, 40, 35};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.r << " about " << c.cx);
        ASSERT_EQ(discCovers(c.cx, c.cy, c.r, c.x, c.y), c.covered);
        expectUnionOfDiscs(discs, {{c.cx, c.cy}}, c.r, world, world);
    }
}

// Known shapes: radius 1 dabs at x = 41, 40, ..., 1 on row 0, and one dab of radius 2.5.
TEST(DiscUnionTest, KnownShapes) {
    DiscUnion discs;
    std::vector<Span> spans;
    const PixelRect clip{-100, -100, 100, 100};

    const std::vector<DabCentre> line = segment({0, 0}, {41, 0});
    ASSERT_EQ(line.front().x, 41);
    ASSERT_EQ(line.back().x, 1);
    PixelRect box = discs.rasterize(line, 1, clip, spans);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ((std::vector<int64_t>{spans[0].y, spans[0].x0, spans[0].x1}),
              (std::vector<int64_t>{-1, 1, 42}));
    EXPECT_EQ((std::vector<int64_t>{spans[1].y, spans[1].x0, spans[1].x1}),
              (std::vector<int64_t>{0, 0, 43}));
    EXPECT_EQ((std::vector<int64_t>{spans[2].y, spans[2].x0, spans[2].x1}),
              (std::vector<int64_t>{1, 1, 42}));
    EXPECT_EQ(box, (PixelRect{0, -1, 43, 2}));

    box = discs.rasterize({{10, 10}}, 2.5, clip, spans);
    EXPECT_EQ(box, (PixelRect{8, 8, 13, 13}));
    for (const Span& s : spans)
        if (s.y == 10) {
            EXPECT_TRUE(s.x0 == 8 && s.x1 == 13) << s.x0 << ".." << s.x1;
        }
    // Rows 8 and 12 cover x = 9..11 (|dx| <= 1.5 there), rows 9 to 11 cover x = 8..12.
    size_t pixels = 0;
    for (const Span& s : spans) pixels += size_t(s.x1 - s.x0);
    EXPECT_EQ(pixels, 21u);  // 3 + 5 + 5 + 5 + 3
}

// A dab always covers the pixel nearest its centre (ties toward the smaller coordinate), also
// when no pixel centre lies within r of it.
TEST(DiscUnionTest, TinyDiscsCoverTheNearestPixel) {
    struct Case {
        double cx, cy, r;
        PixelRect covered;
    };
    const Case cases[] = {{2.3, 3.2, 0.1, {2, 3, 3, 4}}, {2.6, 3.4, 0.1, {3, 3, 4, 4}},
                          {2.5, 3.5, 0.1, {2, 3, 3, 4}}, {-2.5, -3.5, 0.1, {-3, -4, -2, -3}},
                          {2.5, 3, 0.5, {2, 3, 4, 4}},   {2.45, 3.45, 0.6, {2, 3, 3, 4}},
                          {2.0, 3.0, 0.05, {2, 3, 3, 4}}};
    DiscUnion discs;
    std::vector<Span> spans;
    const PixelRect world{-10, -10, 10, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.r << " about " << c.cx << "," << c.cy);
        EXPECT_EQ(discs.rasterize({{c.cx, c.cy}}, c.r, world, spans), c.covered);
        size_t pixels = 0;
        for (const Span& sp : spans) pixels += size_t(sp.x1 - sp.x0);
        EXPECT_EQ(pixels, size_t(c.covered.width() * c.covered.height()));
        expectUnionOfDiscs(discs, {{c.cx, c.cy}}, c.r, world, world);
    }
}

// A stroke of the smallest brush is one 8-connected line for every motion of up to 41 pixels
// on each axis; a longer one leaves gaps between its dabs.
TEST(DiscUnionTest, TinyBrushStrokesAreConnected) {
    const PixelRect world{0, 0, 400, 400};
    auto connected = [&](const std::vector<uint8_t>& px) {
        std::vector<uint8_t> seen(px.size(), 0);
        std::vector<size_t> todo;
        size_t total = 0, reached = 0;
        for (size_t i = 0; i < px.size(); ++i)
            if (px[i]) {
                ++total;
                if (todo.empty() && !reached) todo.push_back(i), seen[i] = 1, reached = 1;
            }
        while (!todo.empty()) {
            const size_t i = todo.back();
            todo.pop_back();
            const int64_t x = int64_t(i % 400), y = int64_t(i / 400);
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dx = -1; dx <= 1; ++dx) {
                    const int64_t nx = x + dx, ny = y + dy;
                    if (!inside(world, nx, ny)) continue;
                    const size_t j = size_t(ny * 400 + nx);
                    if (px[j] && !seen[j]) seen[j] = 1, ++reached, todo.push_back(j);
                }
        }
        return total > 0 && reached == total;
    };
    struct Path {
        const char* name;
        std::vector<Point> points;
        bool connected;
    };
    const Path paths[] = {
        {"slow horizontal", {{100, 100}, {101, 100}, {103, 100}, {108, 100}, {120, 100}}, true},
        {"slow diagonal", {{100, 100}, {101, 101}, {104, 103}, {110, 111}, {117, 113}}, true},
        {"41 px on both axes", {{100, 100}, {141, 141}, {100, 182}, {59, 141}, {100, 100}}, true},
        {"steep and shallow", {{100, 100}, {107, 141}, {141, 134}, {138, 93}, {98, 99}}, true},
        {"one long motion", {{100, 100}, {200, 100}}, false},
    };
    DiscUnion discs;
    std::vector<Span> spans;
    for (const double r : {0.1, 0.3}) {
        for (const Path& p : paths) {
            SCOPED_TRACE(testing::Message() << p.name << ", radius " << r);
            std::vector<uint8_t> px(400 * 400, 0);
            auto paint = [&](const std::vector<DabCentre>& centres) {
                discs.rasterize(centres, r, world, spans);
                for (const Span& s : spans)
                    for (int64_t x = s.x0; x < s.x1; ++x) px[size_t(s.y * 400 + x)] = 1;
            };
            paint({{p.points[0].x, p.points[0].y}});  // the press: all 41 dabs on one point
            for (size_t i = 1; i < p.points.size(); ++i)
                paint(segment(p.points[i - 1], p.points[i]));
            EXPECT_EQ(connected(px), p.connected);
        }
    }
}

TEST(DiscUnionTest, NothingToDraw) {
    DiscUnion discs;
    std::vector<Span> spans{{0, 0, 1}};
    EXPECT_TRUE(discs.rasterize({}, 5, {0, 0, 10, 10}, spans).empty());
    EXPECT_TRUE(spans.empty());
    spans = {{0, 0, 1}};
    EXPECT_TRUE(discs.rasterize({{5, 5}}, -1, {0, 0, 10, 10}, spans).empty());
    EXPECT_TRUE(spans.empty());
    spans = {{0, 0, 1}};
    EXPECT_TRUE(discs.rasterize({{5, 5}}, 3, {4, 4, 4, 9}, spans).empty());
    EXPECT_TRUE(spans.empty());
    // A disc wholly outside the clip.
    EXPECT_TRUE(discs.rasterize({{50, 5}}, 3, {0, 0, 10, 10}, spans).empty());
    EXPECT_TRUE(spans.empty());
}

// ---------------------------------------------------------------------------------------------
// lanczosResize

struct Resize {
    int srcW, srcH, w, h;
};
constexpr Resize kResizes[] = {{6, 4, 3, 2},   {6, 4, 13, 9}, {5, 5, 1, 1},  {1, 1, 4, 3},
                               {17, 3, 5, 11}, {8, 8, 8, 8},  {40, 30, 7, 4}};

TEST(LanczosResizeTest, TransparentStaysTransparentBlack) {
    for (const Resize& z : kResizes) {
        SCOPED_TRACE(testing::Message() << z.srcW << "x" << z.srcH << " to " << z.w << "x" << z.h);
        const RgbaImage src(z.srcW, z.srcH, kBlank);
        EXPECT_EQ(lanczosResize(src.view(), z.w, z.h), RgbaImage(z.w, z.h, {0, 0, 0, 0}));
    }
}

bool near(Rgba got, Rgba want) {
    auto close = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
    return close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) &&
           close(got.a, want.a);
}

// A uniform colour stays that colour, translucent ones included; transparent white beside an
// opaque colour lends it nothing (colour is weighted by alpha).
TEST(LanczosResizeTest, UniformColourStays) {
    for (const Resize& z : kResizes)
        for (const Rgba c : {Rgba{10, 200, 77, 255}, Rgba{255, 0, 128, 255}, Rgba{40, 90, 160, 128},
                             Rgba{0, 0, 0, 255}}) {
            SCOPED_TRACE(testing::Message() << z.srcW << "x" << z.srcH << " to " << z.w << "x"
                                            << z.h << " colour " << testing::PrintToString(c));
            const RgbaImage out = lanczosResize(RgbaImage(z.srcW, z.srcH, c).view(), z.w, z.h);
            ASSERT_EQ(out.width(), z.w);
            ASSERT_EQ(out.height(), z.h);
            for (int y = 0; y < z.h; ++y)
                for (int x = 0; x < z.w; ++x)
                    ASSERT_PRED2(near, out.pixel(x, y), c) << x << "," << y;
            if (z.w == z.srcW && z.h == z.srcH) {
                EXPECT_EQ(out, RgbaImage(z.w, z.h, c));
            }

            // Left half transparent white, right half the colour, made opaque.
            Rgba opaque = c;
            opaque.a = 255;
            RgbaImage half(z.srcW, z.srcH, kBlank);
            fillRect(half.view(), {z.srcW / 2, 0, z.srcW, z.srcH}, opaque);
            const RgbaImage mixed = lanczosResize(half.view(), z.w, z.h);
            for (int y = 0; y < z.h; ++y)
                for (int x = 0; x < z.w; ++x) {
                    Rgba got = mixed.pixel(x, y);
                    if (got.a == 0) {
                        ASSERT_EQ(got, (Rgba{0, 0, 0, 0})) << x << "," << y;
                        continue;
                    }
                    got.a = 255;
                    ASSERT_PRED2(near, got, opaque) << x << "," << y;
                }
        }
}

// At the same size the filter samples only each pixel's own centre: the image comes back
// unchanged, except that fully transparent pixels become (0, 0, 0, 0).
TEST(LanczosResizeTest, SameSizeIsIdentity) {
    std::mt19937 rng(77);
    const RgbaImage src = randomImage(rng, 11, 9);
    const RgbaImage out = lanczosResize(src.view().sub({0, 0, 11, 9}), 11, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) {
            const Rgba s = src.pixel(x, y);
            const Rgba want = s.a == 0 ? Rgba{0, 0, 0, 0} : s;
            ASSERT_PRED2(near, out.pixel(x, y), want) << x << "," << y;
        }
}

// Weights of every source column (or row) for output column i, straight from the
// definition: Lanczos-3 about the output pixel's centre mapped into the source, widened by
// the scale factor when shrinking, normalised to sum 1.
std::vector<double> lanczosWeights(int in, int out, int i) {
    auto sinc = [](double x) {
        return x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    };
    const double scale = double(in) / out, widen = std::max(1.0, scale);
    const double centre = (i + 0.5) * scale;
    std::vector<double> k(static_cast<size_t>(in));
    double sum = 0;
    for (int j = 0; j < in; ++j) {
        const double x = (j + 0.5 - centre) / widen;
        k[size_t(j)] = std::abs(x) < 3 ? sinc(x) * sinc(x / 3) : 0.0;
        sum += k[size_t(j)];
    }
    for (double& v : k) v /= sum;
    return k;
}

// A byte is right when it is the exact value rounded: within half a step (and a hair, for
// values that land on a half).
bool roundsTo(int got, double exact) {
    return std::abs(got - std::clamp(exact, 0.0, 255.0)) <= 0.5 + 1e-6;
}

// The resize against a direct sum over all source pixels of each output pixel, on images
// with mixed alpha, shrinking and enlarging by whole and fractional factors.
TEST(LanczosResizeTest, MatchesDirectSum) {
    std::mt19937 rng(8);
    for (const Resize& z : kResizes) {
        SCOPED_TRACE(testing::Message() << z.srcW << "x" << z.srcH << " to " << z.w << "x" << z.h);
        const RgbaImage src = randomImage(rng, z.srcW, z.srcH);
        const RgbaImage out = lanczosResize(src.view(), z.w, z.h);
        ASSERT_EQ(out.width(), z.w);
        ASSERT_EQ(out.height(), z.h);
        for (int y = 0; y < z.h; ++y) {
            const std::vector<double> ky = lanczosWeights(z.srcH, z.h, y);
            for (int x = 0; x < z.w; ++x) {
                const std::vector<double> kx = lanczosWeights(z.srcW, z.w, x);
                double a = 0, rgb[3] = {0, 0, 0};
                for (int sy = 0; sy < z.srcH; ++sy)
                    for (int sx = 0; sx < z.srcW; ++sx) {
                        const Rgba p = src.pixel(sx, sy);
                        const double ka = kx[size_t(sx)] * ky[size_t(sy)] * p.a;
                        a += ka;
                        rgb[0] += ka * p.r;
                        rgb[1] += ka * p.g;
                        rgb[2] += ka * p.b;
                    }
                const Rgba got = out.pixel(x, y);
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y << " got "
                                                << testing::PrintToString(got) << " alpha " << a);
                ASSERT_TRUE(roundsTo(got.a, a));
                if (got.a == 0) {
                    ASSERT_EQ(got, (Rgba{0, 0, 0, 0}));
                    continue;
                }
                ASSERT_TRUE(roundsTo(got.r, rgb[0] / a)) << rgb[0] / a;
                ASSERT_TRUE(roundsTo(got.g, rgb[1] / a)) << rgb[1] / a;
                ASSERT_TRUE(roundsTo(got.b, rgb[2] / a)) << rgb[2] / a;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// display blending

uint32_t referenceOver(uint32_t d, Rgba s) {
    auto ch = [&](int shift, unsigned sv) {
        const unsigned dv = (d >> shift) & 0xff;
        return uint32_t((sv * s.a + dv * (255 - s.a) + 127) / 255) << shift;
    };
    return 0xff000000u | ch(16, s.r) | ch(8, s.g) | ch(0, s.b);
}

TEST(DisplayBlendTest, RowOverMatchesFormula) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<uint32_t> rgb(0, 0xffffff);
    constexpr int n = 2000;
    std::vector<uint32_t> dst(n + 2);
    for (uint32_t& d : dst) d = 0xff000000u | rgb(rng);
    const std::vector<uint32_t> before = dst;
    const RgbaImage src = randomImage(rng, n, 1);
    blendRowOver(dst.data() + 1, src.bytes().data(), n);
    EXPECT_EQ(dst[0], before[0]);
    EXPECT_EQ(dst[n + 1], before[n + 1]);
    for (int i = 0; i < n; ++i) {
        const Rgba s = src.pixel(i, 0);
        ASSERT_EQ(dst[i + 1], referenceOver(before[i + 1], s)) << i;
        if (s.a == 0) {
            ASSERT_EQ(dst[i + 1], before[i + 1]);
        }
        if (s.a == 255) {
            ASSERT_EQ(dst[i + 1], packOpaque(s));
        }
    }
}

TEST(DisplayBlendTest, ColourOverMatchesFormulaForEveryAlpha) {
    std::mt19937 rng(4);
    std::uniform_int_distribution<uint32_t> rgb(0, 0xffffff);
    std::vector<uint32_t> start(64);
    for (uint32_t& d : start) d = 0xff000000u | rgb(rng);
    start[0] = 0xff000000u;
    start[1] = 0xffffffffu;
    for (unsigned a = 0; a < 256; ++a) {
        const Rgba c{250, 3, 131, uint8_t(a)};
        std::vector<uint32_t> dst = start;
        dst.push_back(0x12345678u);  // past the end: untouched
        blendColourOver(dst.data(), c, int64_t(start.size()));
        for (size_t i = 0; i < start.size(); ++i)
            ASSERT_EQ(dst[i], referenceOver(start[i], c)) << "alpha " << a << " pixel " << i;
        ASSERT_EQ(dst.back(), 0x12345678u);
    }
    EXPECT_EQ(packOpaque({1, 2, 3, 0}), 0xff010203u);
}

}  // namespace
}  // namespace kb
