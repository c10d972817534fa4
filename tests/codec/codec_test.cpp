// The PNG and JPEG codecs: conversions as stored, hostile files, the size check before any
// allocation, rows from and into tiles, and atomic saves.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "codec/image_fixtures.h"
#include "codec/jpeg_codec.h"
#include "codec/layer_rows.h"
#include "codec/picture_file.h"
#include "codec/png_codec.h"

namespace kb {
namespace {

using test::makeJpeg;
using test::makePng;
using test::pngChunkAt;
using test::PngSpec;
using test::withPngChunk;

// Builds PNG and JPEG files in memory, opens them with the decoder and compares the pixels or the
// error with what the file should give. Helpers cut, split or alter a good file, mending lengths
// and checksums where needed, so that a test meets only the damage it is about. The save tests go
// the other way: they paint a tiled layer, write it to a buffer or a file and open the result
// again. Opened pixels are pasted onto this blank, white with alpha 0, which is why translucent
// colours come back changed and fully transparent ones come back as the blank itself.
constexpr Rgba kBlankPx{255, 255, 255, 0};
constexpr uint64_t kGiB = uint64_t(1) << 30;
// The first figure is the memory available, the second what the picture already held takes. 8 GiB
// with nothing held lets through every size here except the absurd ones.
const OpenLimits kRoomy{8 * kGiB, 0};

OpenedImage decode(const std::vector<uint8_t>& bytes, OpenLimits limits = kRoomy) {
    return decodeImage(bytes.data(), bytes.size(), limits);
}

// Takes ints so that the tables can list plain numbers without a cast on each; the values have to
// lie within 0 to 255.
std::vector<uint8_t> bytesOf(std::initializer_list<int> v) {
    return std::vector<uint8_t>(v.begin(), v.end());
}

// Lays the pixels out as a PNG's uncompressed RGBA rows: top to bottom, four bytes a pixel, with
// no padding between rows.
std::vector<uint8_t> rgbaRows(int w, int h, const std::function<Rgba(int, int)>& f) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = f(x, y);
            rows.insert(rows.end(), {c.r, c.g, c.b, c.a});
        }
    return rows;
}

TEST(PngOpen, EveryColourTypeAndDepthConvertsAsStoredThenPastesOntoBlank) {
    struct Case {
        const char* name;
        PngSpec desc;
        std::vector<Rgba> firstRow;  // what the opened picture holds
    };
    // Sets neither height nor interlacing, which keep PngSpec's defaults; the data given to it is
    // one row.
    auto desc = [](int w, int type, int depth, std::vector<uint8_t> rows) {
        PngSpec s;
        s.w = w;
        s.colourType = type;
        s.bitDepth = depth;
        s.rows = std::move(rows);
        return s;
    };
    // The three entries have alpha 0, 255 and 128, so a single row covers transparent, opaque and
    // half-transparent palette colours.
    PngSpec paletteTrns = desc(3, PNG_COLOR_TYPE_PALETTE, 8, bytesOf({0, 1, 2}));
    paletteTrns.palette = {{10, 20, 30}, {40, 50, 60}, {200, 100, 50}};
    paletteTrns.trnsAlpha = {0, 255, 128};
    // 0x1b is 00 01 10 11 in bits, and the leftmost pixel sits in the highest ones, so the row
    // uses entries 0, 1, 2 and 3 in order.
    PngSpec palette2 = desc(4, PNG_COLOR_TYPE_PALETTE, 2, bytesOf({0x1b}));
    palette2.palette = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
    // Grey 7 equals the key and becomes transparent; the neighbouring 8 must stay opaque.
    PngSpec greyKey = desc(2, PNG_COLOR_TYPE_GRAY, 8, bytesOf({7, 8}));
    greyKey.trns = true;
    greyKey.trnsColour.gray = 7;
    // The second pixel differs from the key by one in blue only, so a match has to hold in all
    // three channels.
    PngSpec rgbKey = desc(2, PNG_COLOR_TYPE_RGB, 8, bytesOf({10, 20, 30, 10, 20, 31}));
    rgbKey.trns = true;
    rgbKey.trnsColour.red = 10, rgbKey.trnsColour.green = 20, rgbKey.trnsColour.blue = 30;
    // A gamma this far from the usual would visibly change 10, 20, 30 if it were applied.
    PngSpec gamma = desc(1, PNG_COLOR_TYPE_RGB, 8, bytesOf({10, 20, 30}));
    gamma.gamma = 0.2;

    // A pixel of alpha 128 pasted onto (255,255,255,0): c' = (255*127 + c*128 + 127) / 255,
    // a' = (128*128 + 127) / 255 = 64.
    const Rgba half{227, 177, 152, 64};  // (200, 100, 50, 128)
    // For half's red, (255*127 + 200*128 + 127) / 255 = 227. Sixteen-bit samples are cut to their
    // high byte and not rounded, so the bytes 1, 255 give 1. In grey 1, 0xa0 starts with the bits
    // 1, 0, 1: white, black, white. In grey 4, the 3 of 0x3f is stretched by 17 to 51, which is
    // 0x33, and f to 255.
    const Case cases[] = {
        {"rgba 8",
         desc(3, PNG_COLOR_TYPE_RGBA, 8, bytesOf({200, 100, 50, 128, 10, 20, 30, 255, 1, 2, 3, 0})),
         {half, {10, 20, 30, 255}, kBlankPx}},
        {"rgb 8", desc(1, PNG_COLOR_TYPE_RGB, 8, bytesOf({10, 20, 30})), {{10, 20, 30, 255}}},
        {"rgba 16: high bytes",
         desc(1, PNG_COLOR_TYPE_RGBA, 16,
              bytesOf({0x12, 0x34, 0xab, 0xcd, 0xff, 0x00, 0xff, 0xff})),
         {{0x12, 0xab, 0xff, 255}}},
        {"rgb 16",
         desc(1, PNG_COLOR_TYPE_RGB, 16, bytesOf({1, 255, 2, 0, 3, 128})),
         {{1, 2, 3, 255}}},
        {"grey 1",
         desc(3, PNG_COLOR_TYPE_GRAY, 1, bytesOf({0xa0})),
         {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
        {"grey 4",
         desc(2, PNG_COLOR_TYPE_GRAY, 4, bytesOf({0x3f})),
         {{0x33, 0x33, 0x33, 255}, {255, 255, 255, 255}}},
        {"grey 16",
         desc(1, PNG_COLOR_TYPE_GRAY, 16, bytesOf({0x80, 0x7f})),
         {{0x80, 0x80, 0x80, 255}}},
        {"grey with colour key", greyKey, {kBlankPx, {8, 8, 8, 255}}},
        {"grey alpha 8",
         desc(2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, bytesOf({90, 255, 90, 128})),
         {{90, 90, 90, 255}, {172, 172, 172, 64}}},
        {"grey alpha 16",
         desc(1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, bytesOf({90, 1, 255, 0})),
         {{90, 90, 90, 255}}},
        {"palette with tRNS", paletteTrns, {kBlankPx, {40, 50, 60, 255}, half}},
        {"palette 2 bits",
         palette2,
         {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {4, 4, 4, 255}}},
        {"rgb with colour key", rgbKey, {kBlankPx, {10, 20, 31, 255}}},
        {"gamma chunk ignored", gamma, {{10, 20, 30, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedImage o = decode(makePng(c.desc));
        ASSERT_EQ(o.error, OpenError::None);
        ASSERT_EQ(o.picture.width(), c.desc.w);
        ASSERT_EQ(o.picture.height(), c.desc.h);
        for (size_t x = 0; x < c.firstRow.size(); ++x)
            EXPECT_EQ(o.picture.pixel(int64_t(x), 0), c.firstRow[x]) << "x " << x;
    }
}

TEST(PngOpen, InterlacedMatchesTheSameImageStoredPlain) {
    // 70 x 67: more than one tile each way, every Adam7 pass non-empty, alpha 0, 128 and 255.
    auto colour = [](int x, int y) {
        return Rgba{uint8_t(x * 3), uint8_t(y * 3), uint8_t(x ^ y),
                    uint8_t((x + y) % 3 == 0   ? 255
                            : (x + y) % 3 == 1 ? 128
                                               : 0)};
    };
    PngSpec s;
    s.w = 70, s.h = 67;
    s.rows = rgbaRows(s.w, s.h, colour);
    // Both files come from the same rows, and only the interlaced flag changes between them.
    OpenedImage plain = decode(makePng(s));
    s.interlaced = true;
    OpenedImage interlaced = decode(makePng(s));
    ASSERT_EQ(plain.error, OpenError::None);
    ASSERT_EQ(interlaced.error, OpenError::None);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            ASSERT_EQ(interlaced.picture.pixel(x, y), plain.picture.pixel(x, y)) << x << "," << y;
    // Comparing the two decodes would miss an error common to both, so two pixels are checked
    // against the source. At (2, 0) the sum leaves remainder 2, so alpha is 0 and the blank shows;
    // at (0, 0) it leaves 0, so the colour is opaque and unchanged.
    EXPECT_EQ(plain.picture.pixel(2, 0), kBlankPx);
    EXPECT_EQ(plain.picture.pixel(0, 0), colour(0, 0));
}

TEST(JpegOpen, ColourGreyAndProgressiveOpenOpaqueAndCmykOpens) {
    // `k` is the colour component. A flat colour loses almost nothing in JPEG, so a tolerance of 2
    // is enough below.
    auto flat = [](int, int, int k) { return uint8_t(k == 0 ? 200 : k == 1 ? 30 : 60); };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int w, h;
        Rgba expect;
    } cases[] = {
        {"baseline colour", makeJpeg(640, 480, 3, false, flat), 640, 480, {200, 30, 60, 255}},
        {"progressive colour", makeJpeg(70, 33, 3, true, flat), 70, 33, {200, 30, 60, 255}},
        {"grey",
         makeJpeg(17, 9, 1, false, [](int, int, int) { return uint8_t(128); }),
         17,
         9,
         {128, 128, 128, 255}},
        {"progressive grey",
         makeJpeg(17, 9, 1, true, [](int, int, int) { return uint8_t(40); }),
         17,
         9,
         {40, 40, 40, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedImage o = decode(c.file);
        ASSERT_EQ(o.error, OpenError::None);
        EXPECT_EQ(o.picture.width(), c.w);
        EXPECT_EQ(o.picture.height(), c.h);
        // Two opposite corners and the middle. In the 70 x 33 file the last corner lies in blocks
        // that the picture only partly fills, since neither side is a multiple of 8.
        for (auto [x, y] : {std::pair{0, 0}, {c.w - 1, c.h - 1}, {c.w / 2, c.h / 2}}) {
            const Rgba p = o.picture.pixel(x, y);
            EXPECT_NEAR(p.r, c.expect.r, 2);
            EXPECT_NEAR(p.g, c.expect.g, 2);
            EXPECT_NEAR(p.b, c.expect.b, 2);
            EXPECT_EQ(p.a, 255);
        }
    }
    // CMYK opens (converted as CMYK files are; see CmykAndYcckConvertTheCommonWay).
    OpenedImage cmyk = decode(makeJpeg(8, 8, 4, false, [](int, int, int) { return uint8_t(9); }));
    ASSERT_EQ(cmyk.error, OpenError::None);
    EXPECT_EQ(cmyk.picture.pixel(4, 4).a, 255);
}

// A PNG whose header claims w x h, with almost no pixel data behind it.
std::vector<uint8_t> pngHeaderOnly(uint32_t w, uint32_t h) {
    // The eight signature bytes that begin a PNG file.
    std::vector<uint8_t> f = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) f.push_back(uint8_t(v >> s));
    };
    // Writes length, type, data and checksum. `start` is taken after the length has gone in,
    // because a PNG checksum covers the type and the data but not the length.
    auto chunk = [&](const char* type, std::vector<uint8_t> data) {
        be32(uint32_t(data.size()));
        const size_t start = f.size();
        f.insert(f.end(), type, type + 4);
        f.insert(f.end(), data.begin(), data.end());
        be32(uint32_t(crc32(0, f.data() + start, uInt(f.size() - start))));
    };
    std::vector<uint8_t> ihdr;
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(uint8_t(v >> s));
    // Eight bits a sample, colour type 6 (RGB with alpha), the standard compression and filter
    // methods, no interlacing. The header is thus valid, and only the claimed size is out of the
    // ordinary.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", ihdr);
    chunk("IDAT", {0x78, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});  // an empty zlib stream
    chunk("IEND", {});
    return f;
}

// The JPEG with its frame header's size replaced.
std::vector<uint8_t> withJpegSize(std::vector<uint8_t> f, uint16_t w, uint16_t h) {
    // The search begins after the two-byte start marker and accepts a baseline (0xc0) or a
    // progressive (0xc2) frame header. After the marker come two bytes of length and one of
    // precision, so the height is at +5 and the width at +7, high byte first.
    for (size_t i = 2; i + 9 < f.size(); ++i)
        if (f[i] == 0xff && (f[i + 1] == 0xc0 || f[i + 1] == 0xc2)) {
            f[i + 5] = uint8_t(h >> 8), f[i + 6] = uint8_t(h);
            f[i + 7] = uint8_t(w >> 8), f[i + 8] = uint8_t(w);
            return f;
        }
    ADD_FAILURE() << "no frame header";
    return f;
}

// The PNG with bytes in the middle of its image data changed and the chunk's checksum made
// right again: only the decompressor can see the damage.
std::vector<uint8_t> brokenStream(std::vector<uint8_t> png) {
    // `at` is the offset of the chunk's length field: four bytes of length, four of type, then the
    // data and four bytes of checksum.
    const size_t at = pngChunkAt(png, "IDAT");
    const uint32_t len = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 |
                         uint32_t(png[at + 2]) << 8 | png[at + 3];
    // Starts a third of the way in, so that the stream begins well and fails only while being
    // decompressed. With 300 bytes of data, bytes 100 to 115 are overwritten. The data must be
    // long enough to hold these 16 bytes, or the checksum would be hit instead.
    for (size_t i = at + 8 + len / 3; i < at + 8 + len / 3 + 16; ++i) png[i] = 0xff;
    // The new checksum runs over the type and the data, hence len + 4 bytes from at + 4, and is
    // stored high byte first.
    const uint32_t crc = uint32_t(crc32(0, png.data() + at + 4, uInt(len + 4)));
    for (int i = 0; i < 4; ++i) png[at + 8 + len + i] = uint8_t(crc >> (24 - 8 * i));
    return png;
}

// The offset of the first JPEG marker `code` (the 0xff byte), or 0.
size_t jpegMarkerAt(const std::vector<uint8_t>& f, uint8_t code) {
    // A plain search for the byte pair that begins after the start marker, so a found offset is at
    // least 2 and 0 can stand for none.
    for (size_t i = 2; i + 1 < f.size(); ++i)
        if (f[i] == 0xff && f[i + 1] == code) return i;
    return 0;
}

// The offset of the last JPEG marker `code`, or 0.
size_t lastJpegMarkerAt(const std::vector<uint8_t>& f, uint8_t code) {
    // Here `i` is on the code byte and the marker starts one before it. With 0xda this finds the
    // last scan, so cutting a file there removes that scan whole.
    for (size_t i = f.size() - 1; i > 2; --i)
        if (f[i - 1] == 0xff && f[i] == code) return i - 1;
    return 0;
}

// The offset of the first marker after the segment at `at` and its entropy-coded data (a 0xff
// followed by neither a stuffed 0 nor a restart code), or 0.
size_t nextJpegMarkerAfter(const std::vector<uint8_t>& f, size_t at) {
    // Restart codes 0xd0 to 0xd7 and stuffed zeros belong to the scan's data, so stopping at one
    // would put the cut inside the scan.
    for (size_t i = at + 2; i + 1 < f.size(); ++i)
        if (f[i] == 0xff && f[i + 1] != 0 && (f[i + 1] < 0xd0 || f[i + 1] > 0xd7)) return i;
    return 0;
}

// `png` with its one image chunk split in two, the second holding the data's last `tail` bytes
// (both chunks with right lengths and checksums).
std::vector<uint8_t> withImageDataSplit(const std::vector<uint8_t>& png, size_t tail) {
    const size_t idat = pngChunkAt(png, "IDAT");
    const uint32_t len = uint32_t(png[idat]) << 24 | uint32_t(png[idat + 1]) << 16 |
                         uint32_t(png[idat + 2]) << 8 | png[idat + 3];
    const auto data = png.begin() + std::ptrdiff_t(idat + 8);
    // `tail` may not exceed the data's length, or the first part would get a negative length.
    const std::vector<uint8_t> head(data, data + std::ptrdiff_t(len - tail)),
        rest(data + std::ptrdiff_t(len - tail), data + std::ptrdiff_t(len));
    std::vector<uint8_t> out = png;
    // A chunk takes 12 bytes beside its data: length, type and checksum, four each.
    out.erase(out.begin() + std::ptrdiff_t(idat), out.begin() + std::ptrdiff_t(idat + 12 + len));
    // Both parts go in at the same offset, the second part first. Inserting the head afterwards
    // pushes it back, so the file ends up with the data in the right order.
    out = withPngChunk(out, idat, "IDAT", rest);
    return withPngChunk(out, idat, "IDAT", head);
}

// The JPEG cut in the middle of its scan, with the end marker right after the cut.
std::vector<uint8_t> scanCutByEndMarker(std::vector<uint8_t> jpeg) {
    // The end marker makes the file look finished, so the missing scan data has to be noticed by
    // itself and not by running out of bytes.
    jpeg.resize(jpeg.size() / 2);
    jpeg.insert(jpeg.end(), {0xff, 0xd9});
    return jpeg;
}

// A 64 x 64 PNG of noise (its compressed stream spans several deflate blocks' worth).
std::vector<uint8_t> noisePng() {
    PngSpec noise;
    noise.w = 64, noise.h = 64;
    noise.rows = rgbaRows(64, 64, [](int x, int y) {
        return Rgba{uint8_t(x * 7919 + y * 31), uint8_t(x * y), uint8_t(y * 13), 255};
    });
    return makePng(noise);
}

TEST(OpenHostileFiles, FailWithoutAllocatingTheClaimedSize) {
    const std::vector<uint8_t> png = noisePng();
    const std::vector<uint8_t> jpeg =
        makeJpeg(64, 64, 3, false, [](int x, int y, int k) { return uint8_t(x * y + k * 50); });
    const std::vector<uint8_t> progressive =
        makeJpeg(64, 64, 3, true, [](int x, int y, int k) { return uint8_t(x * y + k * 50); });
    const std::vector<uint8_t> perComponent = makeJpeg(
        64, 64, 3, false, [](int x, int y, int k) { return uint8_t(x * y + k * 50); }, 95,
        JCS_UNKNOWN, true);
    auto cut = [](std::vector<uint8_t> f, size_t n) {
        f.resize(n);
        return f;
    };
    std::vector<uint8_t> flipped = png;
    flipped[flipped.size() / 2] ^= 0x40;  // inside the image data: its checksum fails
    const std::string text = "This is a note, not a picture.\n";
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        OpenError expect;
    } cases[] = {
        {"zero bytes", {}, OpenError::NotAnImage},
        {"text named .png", std::vector<uint8_t>(text.begin(), text.end()), OpenError::NotAnImage},
        {"png signature only", cut(png, 8), OpenError::NotAnImage},
        {"png cut in its image data", cut(png, png.size() / 2), OpenError::NotAnImage},
        {"png with a damaged byte", flipped, OpenError::NotAnImage},
        {"png claiming 100000 x 100000", pngHeaderOnly(100000, 100000), OpenError::TooLarge},
        {"jpeg start marker only", cut(jpeg, 3), OpenError::NotAnImage},
        {"jpeg cut in its scan", cut(jpeg, jpeg.size() / 2), OpenError::NotAnImage},
        {"progressive jpeg cut", cut(progressive, progressive.size() * 2 / 3),
         OpenError::NotAnImage},
        {"jpeg claiming 65000 x 65000", withJpegSize(jpeg, 65000, 65000), OpenError::TooLarge},
        {"png with a damaged image-data stream behind a right checksum", brokenStream(png),
         OpenError::NotAnImage},
        {"jpeg scan cut short by its end marker", scanCutByEndMarker(jpeg), OpenError::NotAnImage},
        {"progressive jpeg cut before its last scan",
         cut(progressive, lastJpegMarkerAt(progressive, 0xda)), OpenError::NotAnImage},
        {"progressive jpeg cut inside its last scan", cut(progressive, progressive.size() - 20),
         OpenError::NotAnImage},
        {"progressive jpeg cut after its first scan",
         cut(progressive, nextJpegMarkerAfter(progressive, jpegMarkerAt(progressive, 0xda))),
         OpenError::NotAnImage},
        {"jpeg of a scan per component cut before its last scan",
         cut(perComponent, lastJpegMarkerAt(perComponent, 0xda)), OpenError::NotAnImage},
        {"jpeg of a scan per component cut inside its last scan",
         cut(perComponent, perComponent.size() - 20), OpenError::NotAnImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(c.file).error, c.expect);
    }
}

TEST(OpenSizeCheck, OnlyMemoryLimitsTheSizeAndTheHeldPictureCounts) {
    // A side over 50000 opens when it fits.
    PngSpec wide;
    // One row of 60000 pixels needs little memory although the side is long, so memory alone has
    // to decide.
    wide.w = 60000, wide.h = 1;
    wide.colourType = PNG_COLOR_TYPE_GRAY;
    wide.rows.assign(60000, 9);
    OpenedImage o = decode(makePng(wide));
    ASSERT_EQ(o.error, OpenError::None);
    EXPECT_EQ(o.picture.width(), 60000);
    EXPECT_EQ(o.picture.pixel(59999, 0), (Rgba{9, 9, 9, 255}));

    // 1000 x 1000: 4 MB a layer, 16 MB for the picture, its two companions and the undo copy.
    // With 28 MB available (21 MB usable) it fits alone but not beside a 10 MB picture.
    const std::vector<uint8_t> png = pngHeaderOnly(1000, 1000);
    const std::vector<uint8_t> jpeg =
        makeJpeg(1000, 1000, 3, false, [](int, int, int) { return uint8_t(1); });
    const std::vector<uint8_t> progressive =
        makeJpeg(1000, 1000, 3, true, [](int, int, int) { return uint8_t(1); });
    const uint64_t mb = uint64_t(1) << 20;
    // The file has no pixel data, so getting past the size check ends in NotAnImage, and being
    // stopped by it in TooLarge. The two errors tell which of the two happened.
    EXPECT_EQ(decode(png, {28 * mb, 0}).error, OpenError::NotAnImage);  // passes the check
    // The 16 MB needed and the 10 MB held make 26, more than the 21 usable.
    EXPECT_EQ(decode(png, {28 * mb, 10 * mb}).error, OpenError::TooLarge);
    EXPECT_EQ(decode(jpeg, {28 * mb, 0}).error, OpenError::None);
    EXPECT_EQ(decode(jpeg, {28 * mb, 10 * mb}).error, OpenError::TooLarge);
    // A progressive file also holds its coefficients: two more copies.
    EXPECT_EQ(decode(progressive, {28 * mb, 0}).error, OpenError::TooLarge);
    // The coefficients raise the need from 16 to 24 MB. That is over the 21 usable of 28 but
    // within the 36 usable of 48, taking the same three quarters.
    EXPECT_EQ(decode(progressive, {48 * mb, 0}).error, OpenError::None);
}

// Compares two layers row by row (untouched tiles as their fill colour).
::testing::AssertionResult samePixels(const TiledLayer& a, const TiledLayer& b) {
    // The sizes are compared first because the row comparison reads a.width() pixels from both
    // layers.
    if (a.width() != b.width() || a.height() != b.height())
        return ::testing::AssertionFailure() << "sizes differ";
    // The readers deliver whole rows out of the tiles, and four bytes a pixel are compared, so a
    // difference in alpha alone counts as well.
    LayerRowReader ra(a), rb(b);
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(ra.row(y), rb.row(y), size_t(a.width()) * 4) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    return ::testing::AssertionSuccess();
}

// Every row is in, so the rows decide: a PNG that lacks only what comes after its last row
// (its image stream's Adler-32, whole or in part, and what follows) opens with exactly the
// pixels of the whole file.
TEST(OpenHostileFiles, APngCutAfterItsLastRowOpensWithItsPixels) {
    const std::vector<uint8_t> png = noisePng();
    // The image stream's last four bytes (its Adler-32) in an image chunk of their own.
    const std::vector<uint8_t> idatSplit = withImageDataSplit(png, 4);
    auto cut = [](std::vector<uint8_t> f, size_t n) {
        f.resize(n);
        return f;
    };
    const OpenedImage whole = decode(png);
    ASSERT_EQ(whole.error, OpenError::None);
    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"cut inside its stream's Adler-32", cut(png, pngChunkAt(png, "IEND") - 6)},
        {"cut inside the checksum of the chunk before the one holding the Adler-32",
         cut(idatSplit, pngChunkAt(idatSplit, "IEND") - 12 - 4 - 2)},
        {"cut before the chunk holding the Adler-32",
         cut(idatSplit, pngChunkAt(idatSplit, "IEND") - 12 - 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedImage o = decode(c.file);
        ASSERT_EQ(o.error, OpenError::None);
        EXPECT_TRUE(samePixels(o.picture, whole.picture));
    }
}

void paint(TiledLayer& l, const PixelRect& r, Rgba c) {
    const WriteView v = l.write(r);
    for (int64_t y = r.y0; y < r.y1; ++y)
        for (int64_t x = r.x0; x < r.x1; ++x) {
            uint8_t* p = v.at(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
}

TEST(PngSave, RoundTripKeepsOpaquePaintAndUntouchedTilesStayUnwritten) {
    // At 64 pixels a tile, 300 across makes five tiles, numbered 0 to 4 in the top row.
    TiledLayer pic(300, 200, kBlankPx);
    paint(pic, {10, 10, 100, 50}, {1, 2, 3, 255});
    paint(pic, {200, 150, 230, 170}, {200, 100, 50, 128});
    paint(pic, {70, 100, 90, 120}, {9, 9, 9, 0});  // erased: colour kept, alpha 0
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // The buffer is opened for writing beforehand, as the writer is handed a device that is ready
    // to use.
    ASSERT_TRUE(writePng(pic, buf));
    OpenedImage o = decode(std::vector<uint8_t>(buf.data().begin(), buf.data().end()));
    ASSERT_EQ(o.error, OpenError::None);
    EXPECT_EQ(o.picture.pixel(10, 10), (Rgba{1, 2, 3, 255}));
    // Pixels on both sides of the painted edge: 99 is the last one painted and 100 the first left
    // blank.
    EXPECT_EQ(o.picture.pixel(99, 49), (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(o.picture.pixel(100, 49), kBlankPx);
    // Alpha 128 does not survive a round trip unchanged, because opening pastes the pixel onto the
    // blank: 200, 100, 50 at 128 becomes 227, 177, 152 at 64.
    EXPECT_EQ(o.picture.pixel(200, 150), (Rgba{227, 177, 152, 64}));
    EXPECT_EQ(o.picture.pixel(80, 110), kBlankPx);  // alpha 0 comes back blank
    EXPECT_EQ(o.picture.pixel(299, 199), kBlankPx);
    // Tiles that came back transparent are not written: the tile at (256, 0) never was.
    EXPECT_FALSE(o.picture.materialised(4));
    EXPECT_TRUE(o.picture.materialised(0));
}

TEST(PngSave, LargeDrawingOpensAgainPixelForPixel) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.png");
    // Held in full this would be 432,000,000 bytes a layer, but most of its tiles are never
    // painted and stand for their fill colour.
    TiledLayer pic(12000, 9000, kBlankPx);
    // All the paint in this test is opaque. Translucent paint would come back changed by the
    // paste, and the exact comparison at the end could not hold.
    paint(pic, {0, 0, 12000, 3}, {255, 0, 0, 255});
    paint(pic, {5000, 4000, 7100, 4100}, {10, 200, 30, 255});
    paint(pic, {11990, 8990, 12000, 9000}, {0, 0, 255, 255});
    // Small squares down the diagonal. A step of 97 does not divide evenly into tiles of 64, so
    // they fall at changing places within the tiles and some cross an edge. The red value wraps at
    // 256: at 291 it is 35.
    for (int i = 0; i < 9000; i += 97) paint(pic, {i, i, i + 5, i + 5}, {uint8_t(i), 7, 7, 255});
    ASSERT_TRUE(savePictureFile(pic, path, SaveFormat::Png));
    OpenedImage o = openImageFile(path, kRoomy);
    ASSERT_EQ(o.error, OpenError::None);
    EXPECT_TRUE(samePixels(o.picture, pic));
}

TEST(JpegSave, DropsAlphaKeepingStoredColoursAndUntouchedAreasAreWhite) {
    TiledLayer pic(128, 64, kBlankPx);
    paint(pic, {0, 0, 64, 64}, {10, 200, 30, 255});
    pic.clear();  // alpha 0, the colours stay
    paint(pic, {64, 0, 80, 64}, {0, 0, 250, 77});
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeJpeg(pic, buf));
    OpenedImage o = decode(std::vector<uint8_t>(buf.data().begin(), buf.data().end()));
    ASSERT_EQ(o.error, OpenError::None);
    // JPEG changes colours slightly, so each channel may be off by 3. Alpha has to be exactly 255,
    // because the format stores none.
    auto near = [](Rgba p, Rgba q) {
        return std::abs(p.r - q.r) <= 3 && std::abs(p.g - q.g) <= 3 && std::abs(p.b - q.b) <= 3 &&
               p.a == 255;
    };
    // This area was erased, yet its green comes back: the colours are written as stored, whatever
    // their alpha.
    EXPECT_TRUE(near(o.picture.pixel(20, 20), {10, 200, 30, 255}));
    // Alpha 77 is dropped and not blended with white, which would give a much paler blue.
    EXPECT_TRUE(near(o.picture.pixel(70, 20), {0, 0, 250, 255}));
    EXPECT_TRUE(near(o.picture.pixel(120, 40), {255, 255, 255, 255}));
    // Full-resolution chroma: a one-pixel blue column beside white keeps its colour.
    TiledLayer stripe(16, 16, kBlankPx);
    // If chroma were stored at half resolution, the column would share it with the white beside
    // it, and its red would rise above the limit checked below.
    paint(stripe, {8, 0, 9, 16}, {0, 0, 255, 255});
    QBuffer b2;
    b2.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeJpeg(stripe, b2));
    o = decode(std::vector<uint8_t>(b2.data().begin(), b2.data().end()));
    ASSERT_EQ(o.error, OpenError::None);
    EXPECT_GT(o.picture.pixel(8, 8).b, 200);
    EXPECT_LT(o.picture.pixel(8, 8).r, 60);
}

// A device that takes `room` bytes and then refuses.
struct FullDevice : QIODevice {
    qint64 room;
    // Opened at once, because a QIODevice refuses writes while it is closed.
    explicit FullDevice(qint64 r) : room(r) { open(QIODevice::WriteOnly); }
    qint64 readData(char*, qint64) override { return -1; }
    // A write is taken whole or not at all: one that exceeds the room left returns -1 and uses
    // none of it. With room 10, a write of 8 bytes succeeds and a following one of 4 fails.
    qint64 writeData(const char*, qint64 n) override {
        if (n > room) return -1;
        room -= n;
        return n;
    }
};

TEST(PictureSave, FailedWritesReportAndSymbolicLinksWriteTheirTarget) {
    TiledLayer pic(100, 100, kBlankPx);
    paint(pic, {0, 0, 50, 50}, {1, 2, 3, 255});
    // The room runs out at different stages. 0 refuses the first byte, 10 holds the eight bytes of
    // a PNG signature but no whole chunk, and 100 lets the writer get past the header.
    for (qint64 room : {0, 10, 100}) {
        FullDevice png(room), jpeg(room);
        EXPECT_FALSE(writePng(pic, png)) << room;
        EXPECT_FALSE(writeJpeg(pic, jpeg)) << room;
    }
    QTemporaryDir dir;
    // The folder is not there and saving is not expected to make it, so the save reports failure.
    EXPECT_FALSE(savePictureFile(pic, dir.filePath("missing/a.png"), SaveFormat::Png));

    const QString target = dir.filePath("target.png"), link = dir.filePath("link.png");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Old contents at the target, which the save through the link has to replace.
        f.write("old");
    }
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(savePictureFile(pic, link, SaveFormat::Png));
    // Renaming a finished file over the path given would turn the link into a plain file and leave
    // the target old. The link must therefore still be one, and the new picture must be found in
    // the target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    OpenedImage o = openImageFile(target, kRoomy);
    ASSERT_EQ(o.error, OpenError::None);
    EXPECT_EQ(o.picture.pixel(10, 10), (Rgba{1, 2, 3, 255}));
}

TEST(Sniffing, ContentDecidesNotTheName) {
    QTemporaryDir dir;
    TiledLayer pic(10, 10, kBlankPx);
    paint(pic, {0, 0, 10, 10}, {5, 6, 7, 255});
    const QString path = dir.filePath("really_png.jpg");
    ASSERT_TRUE(savePictureFile(pic, path, SaveFormat::Png));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first 16 bytes are enough to recognise the kind; the whole file is not needed.
    const QByteArray head = f.read(16);
    EXPECT_EQ(sniffImage(reinterpret_cast<const uint8_t*>(head.data()), size_t(head.size())),
              ImageKind::Png);
    OpenedImage o = openImageFile(path, kRoomy);
    ASSERT_EQ(o.error, OpenError::None);
    EXPECT_EQ(o.picture.pixel(9, 9), (Rgba{5, 6, 7, 255}));
    const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a'};
    // A real image format that the program does not open counts as Other, just like anything
    // unknown.
    EXPECT_EQ(sniffImage(gif, sizeof gif), ImageKind::Other);
}

// Works on a copy, so the good file stays available for comparison.
std::vector<uint8_t> inserted(std::vector<uint8_t> f, size_t at, std::vector<uint8_t> bytes) {
    f.insert(f.begin() + std::ptrdiff_t(at), bytes.begin(), bytes.end());
    return f;
}

// A PNG chunk's data: a zlib stream of `n` bytes of `v`.
std::vector<uint8_t> zlibOf(size_t n, uint8_t v) {
    // compressBound gives the largest size the result can have. `len` goes in as the room
    // available and comes back as the bytes used, and the surplus is then cut off.
    std::vector<uint8_t> raw(n, v), out(compressBound(uLong(n)));
    uLongf len = uLongf(out.size());
    compress(out.data(), &len, raw.data(), uLong(n));
    out.resize(len);
    return out;
}

// `png` with three bytes added after the end of the compressed image stream, inside its one
// IDAT chunk (the chunk's length and checksum made to match).
std::vector<uint8_t> withExtraImageBytes(const std::vector<uint8_t>& png) {
    const size_t idat = pngChunkAt(png, "IDAT");
    const uint32_t len = uint32_t(png[idat]) << 24 | uint32_t(png[idat + 1]) << 16 |
                         uint32_t(png[idat + 2]) << 8 | png[idat + 3];
    std::vector<uint8_t> data(png.begin() + std::ptrdiff_t(idat + 8),
                              png.begin() + std::ptrdiff_t(idat + 8 + len));
    // A zlib stream marks its own end, so these bytes lie beyond it and belong to no pixel. Any
    // three values would do.
    data.insert(data.end(), {9, 8, 7});
    std::vector<uint8_t> rest = png;
    rest.erase(rest.begin() + std::ptrdiff_t(idat), rest.begin() + std::ptrdiff_t(idat + 12 + len));
    // Putting the chunk in anew writes a fitting length and checksum, which leaves the surplus
    // bytes as the only oddity.
    return withPngChunk(rest, idat, "IDAT", data);
}

TEST(OpenHarmlessWarnings, TheDecodedPixelsAreUsed) {
    // Each file is a clean one with one thing a decoder warns about but that leaves the image
    // data whole, or with its ending missing or extra bytes after its last row; it must open
    // with exactly the clean file's pixels.
    PngSpec rgba;
    rgba.w = 70, rgba.h = 3;
    rgba.rows = rgbaRows(70, 3, [](int x, int y) {
        return Rgba{uint8_t(x * 3), uint8_t(y * 50), 90, uint8_t(x % 2 ? 255 : 128)};
    });
    const std::vector<uint8_t> png = makePng(rgba);
    PngSpec pal;
    pal.w = 3;
    pal.colourType = PNG_COLOR_TYPE_PALETTE;
    pal.rows = {0, 1, 0};
    pal.palette = {{10, 20, 30}, {200, 100, 50}};
    const std::vector<uint8_t> palette = makePng(pal);
    // Eight bytes of signature and the 25 of the IHDR chunk: 12 around its 13 bytes of data. A
    // chunk inserted here comes directly after the header.
    const size_t afterHeader = 33;
    std::vector<uint8_t> iccp = {'I', 'C', 'C', 0, 0};  // name, compression method
    // Decompresses without error but holds 200 equal bytes, which make no valid colour profile.
    const std::vector<uint8_t> garbageProfile = zlibOf(200, 0x41);
    iccp.insert(iccp.end(), garbageProfile.begin(), garbageProfile.end());
    const std::vector<uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'};

    const std::vector<uint8_t> jpeg = makeJpeg(
        40, 24, 3, false, [](int x, int y, int k) { return uint8_t(x * 5 + y * 3 + k * 60); });
    const std::vector<uint8_t> progressive = makeJpeg(
        40, 24, 3, true, [](int x, int y, int k) { return uint8_t(x * 5 + y * 3 + k * 60); });
    std::vector<uint8_t> jfif2 = jpeg;
    jfif2[jpegMarkerAt(jpeg, 0xe0) + 11] = 2;  // JFIF major version 2
    // An Adobe marker with a colour transform code no decoder knows.
    const std::vector<uint8_t> adobe = {0xff, 0xee, 0,   14, 'A', 'd', 'o', 'b',
                                        'e',  0,    100, 0,  0,   0,   0,   7};

    const std::vector<uint8_t> perComponent = makeJpeg(
        40, 24, 3, false, [](int x, int y, int k) { return uint8_t(x * 5 + y * 3 + k * 60); }, 95,
        JCS_UNKNOWN, true);
    // The file up to `offset` bytes from where its IEND chunk starts.
    auto upToIend = [](const std::vector<uint8_t>& f, std::ptrdiff_t offset) {
        // IEND directly follows the last image chunk, so a negative offset cuts into that chunk's
        // checksum: -2 leaves two of its four bytes, -4 leaves none. The image data itself stays
        // whole.
        return std::vector<uint8_t>(f.begin(),
                                    f.begin() + std::ptrdiff_t(pngChunkAt(f, "IEND")) + offset);
    };

    // The progressive file's second scan: the first marker after the first scan's data.
    size_t secondScan = 0;
    // A scan may be preceded by its Huffman tables, so a table marker (0xc4) counts as the
    // beginning of the next scan as well as 0xda does.
    for (size_t i = jpegMarkerAt(progressive, 0xda) + 2; i + 1 < progressive.size(); ++i)
        if (progressive[i] == 0xff && (progressive[i + 1] == 0xda || progressive[i + 1] == 0xc4)) {
            secondScan = i;
            break;
        }
    // Zero would mean that the search found nothing, and the stray bytes would then go in at the
    // very start of the file.
    ASSERT_NE(secondScan, 0u);

    // The files cut short here have lost only what comes after the last image data: an end marker,
    // an IEND chunk or part of the last checksum. Cuts that reach into the image data are refused,
    // as OpenHostileFiles checks, so the two tables together fix where the line runs.
    struct Case {
        const char* name;
        std::vector<uint8_t> clean, file;
    } cases[] = {
        {"png: ICC profile libpng calls incorrect", png,
         withPngChunk(png, afterHeader, "iCCP", iccp)},
        {"png: text chunk with a wrong checksum", png,
         withPngChunk(png, afterHeader, "tEXt", text, false)},
        {"png: text chunk after the image data with a wrong checksum", png,
         withPngChunk(png, pngChunkAt(png, "IEND"), "tEXt", text, false)},
        {"png: gamma of zero", png, withPngChunk(png, afterHeader, "gAMA", {0, 0, 0, 0})},
        {"png: sRGB chunk of the wrong length", png,
         withPngChunk(png, afterHeader, "sRGB", {0, 0, 0})},
        {"png: unknown private chunk", png, withPngChunk(png, afterHeader, "prVt", {1, 2, 3})},
        {"png: transparency chunk in a file with alpha", png,
         withPngChunk(png, pngChunkAt(png, "IDAT"), "tRNS", {0, 1, 0, 2, 0, 3})},
        {"png: transparency chunk longer than the palette", palette,
         withPngChunk(palette, pngChunkAt(palette, "IDAT"), "tRNS", {255, 255, 255, 255})},
        {"jpeg: two stray bytes before a marker", jpeg,
         inserted(jpeg, jpegMarkerAt(jpeg, 0xdb), {0x12, 0x34})},
        {"jpeg: stray bytes before the end marker", jpeg,
         inserted(jpeg, jpeg.size() - 2, {0x00, 0x7f, 0x33})},
        {"progressive jpeg: stray bytes between scans", progressive,
         inserted(progressive, secondScan, {0x01, 0x02})},
        {"jpeg: unknown JFIF major version", jpeg, jfif2},
        {"jpeg: end marker missing", jpeg, std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 2)},
        {"progressive jpeg: end marker missing", progressive,
         std::vector<uint8_t>(progressive.begin(), progressive.end() - 2)},
        {"jpeg of a scan per component: end marker missing", perComponent,
         std::vector<uint8_t>(perComponent.begin(), perComponent.end() - 2)},
        {"png: the file ends inside its image chunk's checksum", png, upToIend(png, -2)},
        {"png: the file ends right after its image data", png, upToIend(png, -4)},
        {"png: the file ends inside the last of two image chunks' checksum", png,
         upToIend(withImageDataSplit(png, 4), -1)},
        {"png: no IEND chunk", png,
         std::vector<uint8_t>(png.begin(), png.begin() + std::ptrdiff_t(pngChunkAt(png, "IEND")))},
        {"png: bytes after the image stream inside its chunk", png, withExtraImageBytes(png)},
        {"jpeg: unknown Adobe colour transform", jpeg,
         inserted(jpeg, jpegMarkerAt(jpeg, 0xdb), adobe)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes sure that the change was really made; otherwise the row would compare a file with
        // itself and prove nothing.
        ASSERT_NE(c.file, c.clean);
        OpenedImage want = decode(c.clean);
        ASSERT_EQ(want.error, OpenError::None);
        // libpng and libjpeg print their warnings to standard error unless told otherwise, and
        // opening such a file must not do that.
        testing::internal::CaptureStderr();
        OpenedImage got = decode(c.file);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the decoder's own messages";
        EXPECT_EQ(got.error, OpenError::None);
        // The failure is already recorded, and there is no picture to compare, so the next row
        // goes on.
        if (got.error != OpenError::None) continue;
        ASSERT_EQ(got.picture.width(), want.picture.width());
        for (int y = 0; y < want.picture.height(); ++y)
            for (int x = 0; x < want.picture.width(); ++x)
                ASSERT_EQ(got.picture.pixel(x, y), want.picture.pixel(x, y)) << x << "," << y;
    }
}

// The common CMYK to RGB conversion: R = (255 - C)(255 - K)/255, rounded.
Rgba rgbOfCmyk(int c, int m, int y, int k) {
    // Full black (k = 255) gives 0 in every channel whatever the ink. With v = 0 and k = 30 the
    // result is 255 * 225 / 255 = 225.
    auto ch = [&](int v) { return uint8_t(std::lround((255 - v) * (255 - k) / 255.0)); };
    return {ch(c), ch(m), ch(y), 255};
}

TEST(JpegOpen, CmykAndYcckConvertTheCommonWay) {
    // Source colours in CMYK; Adobe files (every CMYK file libjpeg writes carries the Adobe
    // marker) store each channel inverted, 255 - v.
    auto cmyk = [](int x, int y, int ch) {
        // Over 24 x 16 pixels the four values stay within 0 to 200, so none wraps when it is
        // stored in a byte. Each channel follows its own slope, which makes swapped channels show.
        const int v[4] = {x * 8, y * 12, 200 - x * 4, 30 + y * 6};
        return v[ch];
    };
    // At (0, 0) the ink values 0, 0, 200, 30 are stored as 255, 255, 55, 225. The expected colour
    // is worked out from the values before inversion: 225, 225 and 55 * 225 / 255, rounded to 49.
    auto inverted = [&](int x, int y, int ch) { return uint8_t(255 - cmyk(x, y, ch)); };
    auto expected = [&](int x, int y) {
        return rgbOfCmyk(cmyk(x, y, 0), cmyk(x, y, 1), cmyk(x, y, 2), cmyk(x, y, 3));
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"cmyk", makeJpeg(24, 16, 4, false, inverted)},
        {"ycck", makeJpeg(24, 16, 4, false, inverted, 95, JCS_YCCK)},
        {"progressive cmyk", makeJpeg(24, 16, 4, true, inverted)},
        {"progressive ycck", makeJpeg(24, 16, 4, true, inverted, 95, JCS_YCCK)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedImage o = decode(c.file);
        ASSERT_EQ(o.error, OpenError::None);
        ASSERT_EQ(o.picture.width(), 24);
        ASSERT_EQ(o.picture.height(), 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) {
                const Rgba p = o.picture.pixel(x, y), e = expected(x, y);
                // JPEG loss and the rounding of the conversion add up, so the tolerance is wider
                // than for the flat colours.
                ASSERT_NEAR(p.r, e.r, 4) << x << "," << y;
                ASSERT_NEAR(p.g, e.g, 4) << x << "," << y;
                ASSERT_NEAR(p.b, e.b, 4) << x << "," << y;
                ASSERT_EQ(p.a, 255);
            }
    }
}

TEST(JpegOpen, CmykSizeCheckCountsTheFourComponentRows) {
    // A CMYK file is held to the same memory check as any other.
    const std::vector<uint8_t> cmyk =
        makeJpeg(1000, 1000, 4, false, [](int, int, int) { return uint8_t(1); });
    const uint64_t mb = uint64_t(1) << 20;
    // The opened picture again takes 16 MB, as for the colour JPEG of this size, so it fits the 21
    // usable alone but not beside 10 MB held.
    EXPECT_EQ(decode(cmyk, {28 * mb, 0}).error, OpenError::None);
    EXPECT_EQ(decode(cmyk, {28 * mb, 10 * mb}).error, OpenError::TooLarge);
}

TEST(PngOpen, FaintAlphaIsPastedExactlyInEveryTile) {
    // Three tiles across: the first holds only alpha 1 to 7 (nothing keeps an alpha above 0
    // after the paste), the second mixes faint and opaque pixels, the third is transparent
    // apart from one faint pixel. Every pixel must be the paste of the file's pixel onto
    // (255, 255, 255, 0): c' = (255(255 - a) + c a + 127) / 255, a' = (a a + 127) / 255.
    auto file = [](int x, int y) -> Rgba {
        // Runs from 1 to 7. At 7 the pasted alpha is (49 + 127) / 255 = 0, and it first reaches 1
        // at 12, where 144 + 127 = 271. A tile of such pixels therefore has changed colours but no
        // alpha to reveal it, and must be kept all the same.
        const uint8_t a = uint8_t(1 + (x + y) % 7);
        if (x < 64) return {uint8_t(x * 4), uint8_t(y * 3), 0, a};
        if (x < 128) return {10, 20, 30, uint8_t((x + y) % 2 ? 255 : a)};
        return x == 150 && y == 5 ? Rgba{0, 0, 0, 7} : Rgba{0, 0, 0, 0};
    };
    // Follows the formula above in whole numbers. For black at alpha 7 each channel is (255 * 248
    // + 127) / 255 = 248.
    auto paste = [](Rgba p) {
        auto ch = [&](int c) { return uint8_t((255 * (255 - p.a) + c * p.a + 127) / 255); };
        return p.a == 0 ? kBlankPx
                        : Rgba{ch(p.r), ch(p.g), ch(p.b), uint8_t((p.a * p.a + 127) / 255)};
    };
    // An interlaced file brings a tile's pixels in over several passes, so both ways of filling
    // the tiles are tried with the same image.
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        PngSpec s;
        s.w = 170, s.h = 70;
        s.interlaced = interlaced;
        s.rows = rgbaRows(s.w, s.h, file);
        OpenedImage o = decode(makePng(s));
        ASSERT_EQ(o.error, OpenError::None);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                ASSERT_EQ(o.picture.pixel(x, y), paste(file(x, y))) << x << "," << y;
        // A faint black pixel keeps alpha 0 but is darker than white.
        EXPECT_EQ(o.picture.pixel(150, 5), (Rgba{248, 248, 248, 0}));
    }
}

// ---- files made with common tools (tests/data/make_fixtures.sh) ----------------------------

std::vector<uint8_t> dataFile(const char* name) {
    // KB_TEST_DATA is a string literal set by the build, joined to the slash while compiling.
    QFile f(QStringLiteral(KB_TEST_DATA "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly)) {
        // The failure is recorded here, and the empty result then makes the caller's decode fail
        // as well.
        ADD_FAILURE() << "missing fixture " << name;
        return {};
    }
    const QByteArray b = f.readAll();
    return std::vector<uint8_t>(b.begin(), b.end());
}

TEST(OpenFixtures, OrientationTagIsNotAppliedStrayBytesAndCmykOpen) {
    // Serves as the reference for the turned file and for the one with stray bytes.
    OpenedImage upright = decode(dataFile("upright.jpg"));
    ASSERT_EQ(upright.error, OpenError::None);
    // The phone photo comes in as stored: 8 x 4, red on the left, though the tag says turn it.
    OpenedImage turned = decode(dataFile("orientation-6.jpg"));
    ASSERT_EQ(turned.error, OpenError::None);
    // Applying the tag would swap the sides and give 4 x 8.
    EXPECT_EQ(turned.picture.width(), 8);
    EXPECT_EQ(turned.picture.height(), 4);
    EXPECT_TRUE(samePixels(turned.picture, upright.picture));
    // Bottom left and top right, so that a turned or mirrored picture could not pass as upright.
    const Rgba left = turned.picture.pixel(0, 3), right = turned.picture.pixel(7, 0);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
    // Stray bytes: the same pixels as the file without them.
    OpenedImage stray = decode(dataFile("stray-bytes.jpg"));
    ASSERT_EQ(stray.error, OpenError::None);
    EXPECT_TRUE(samePixels(stray.picture, upright.picture));
    // ImageMagick's CMYK file against ImageMagick's own conversion of it.
    OpenedImage cmyk = decode(dataFile("cmyk.jpg"));
    // The reference is a PNG and so exact; the tolerance of 3 below only has to cover differences
    // in decoding and rounding the JPEG.
    OpenedImage reference = decode(dataFile("cmyk-as-rgb.png"));
    ASSERT_EQ(cmyk.error, OpenError::None);
    ASSERT_EQ(reference.error, OpenError::None);
    ASSERT_EQ(cmyk.picture.width(), reference.picture.width());
    ASSERT_EQ(cmyk.picture.height(), reference.picture.height());
    for (int y = 0; y < cmyk.picture.height(); ++y)
        for (int x = 0; x < cmyk.picture.width(); ++x) {
            const Rgba p = cmyk.picture.pixel(x, y), q = reference.picture.pixel(x, y);
            ASSERT_NEAR(p.r, q.r, 3) << x << "," << y;
            ASSERT_NEAR(p.g, q.g, 3) << x << "," << y;
            ASSERT_NEAR(p.b, q.b, 3) << x << "," << y;
            ASSERT_EQ(p.a, 255);
        }
}

}  // namespace
}  // namespace kb
