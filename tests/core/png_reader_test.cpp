// The shared PNG reader on its own: the 16-bit choice, bands and interlacing, and which
// complaints fail a file.
#include "core/png_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "codec/image_fixtures.h"

namespace kb {
namespace {

using test::makePng;
using test::PngSpec;

// Keeps every row in one buffer and counts the bands.
struct BufferSink : PngRowSink {
    // The buffer gets its full size here, four bytes a pixel, before any row is asked for. It is
    // not resized while rows arrive, so the pointers bandRows hands out stay valid. The header is
    // kept even when the answer is false.
    bool start(const PngHeader& h) override {
        header = h;
        pixels.assign(size_t(h.width) * h.height * 4, 0);
        return !decline;
    }
    // Three does not divide the eight rows of the image below, so its last band is a short one.
    int bandHeight() const override { return 3; }
    // Row y0 + i is handed out at its final place in the image, so bandDone has nothing to copy.
    // count may be less than bandHeight() in the last band, or the full height when the image is
    // interlaced.
    void bandRows(uint32_t y0, uint32_t count, uint8_t** rows) override {
        for (uint32_t i = 0; i < count; ++i)
            rows[i] = pixels.data() + size_t(y0 + i) * header.width * 4;
        ++bands;
    }
    void bandDone() override { ++done; }

    bool decline = false;
    PngHeader header;
    std::vector<uint8_t> pixels;
    int bands = 0, done = 0;
};

TEST(PngReader, SixteenBitSamplesBecomeTheHighByteOrAreScaledAsAsked) {
    // 0x00ff tells the two modes apart: its high byte is 0, but 255 * 255 / 65535 = 0.99 rounds to
    // 1. 0x0180 scales to 1.49 and stays 1, and 0xfe80 scales to 253.51 and becomes 254.
    const std::vector<uint16_t> samples = {0x0000, 0x00ff, 0x0180, 0x1234, 0x80ff, 0xfe80, 0xffff};
    PngSpec s;
    s.w = int(samples.size());
    s.colourType = PNG_COLOR_TYPE_GRAY;
    s.bitDepth = 16;
    // PNG stores a 16-bit sample with its high byte first.
    for (uint16_t v : samples) s.rows.insert(s.rows.end(), {uint8_t(v >> 8), uint8_t(v)});
    const std::vector<uint8_t> file = makePng(s);
    for (Png16 mode : {Png16::HighByte, Png16::Scaled}) {
        SCOPED_TRACE(mode == Png16::HighByte ? "high byte" : "scaled");
        BufferSink sink;
        PngReadOptions o;
        o.sixteen = mode;
        ASSERT_EQ(readPng(file.data(), file.size(), sink, o), PngRead::Ok);
        for (size_t i = 0; i < samples.size(); ++i) {
            const int want = mode == Png16::HighByte
                                 ? samples[i] >> 8
                                 : int(std::lround(samples[i] * 255.0 / 65535.0));
            // One grey sample must fill the colour bytes of a four-byte pixel, with alpha 255
            // because the file has none.
            EXPECT_EQ(sink.pixels[i * 4], want) << "sample " << samples[i];
            EXPECT_EQ(sink.pixels[i * 4 + 2], want);
            EXPECT_EQ(sink.pixels[i * 4 + 3], 255);
        }
    }
}

TEST(PngReader, RowsComeInBandsOrAllAtOnceWhenInterlaced) {
    PngSpec s;
    s.w = 5, s.h = 8;
    s.colourType = PNG_COLOR_TYPE_RGB;
    // Red holds the pixel's own index, 0 to 39, so a row put in the wrong place shows as a wrong
    // value.
    for (int i = 0; i < s.w * s.h; ++i) s.rows.insert(s.rows.end(), {uint8_t(i), 7, 9});
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        s.interlaced = interlaced;
        const std::vector<uint8_t> file = makePng(s);
        BufferSink sink;
        ASSERT_EQ(readPng(file.data(), file.size(), sink), PngRead::Ok);
        EXPECT_EQ(sink.header.interlaced, interlaced);
        EXPECT_FALSE(sink.header.alpha);
        // Adam7 passes come back to the same rows, so an interlaced image needs its eight rows
        // together, whatever bandHeight() says.
        EXPECT_EQ(sink.bands, interlaced ? 1 : 3);  // bands of 3, 3 and 2 rows
        EXPECT_EQ(sink.done, sink.bands);
        for (int i = 0; i < s.w * s.h; ++i) EXPECT_EQ(sink.pixels[size_t(i) * 4], i);
    }
    // A sink that declines the header gets no rows.
    BufferSink no;
    no.decline = true;
    // s is still interlaced after the loop, so the declined file is the interlaced one.
    const std::vector<uint8_t> file = makePng(s);
    EXPECT_EQ(readPng(file.data(), file.size(), no), PngRead::Declined);
    EXPECT_EQ(no.bands, 0);
    EXPECT_EQ(no.header.width, 5u);
}

TEST(PngReader, AFileIsReadWhenEveryRowIsWholeAndRefusedWhenItsImageDataIsDamaged) {
    PngSpec s;
    s.w = 4, s.h = 4;
    s.rows.assign(64, 200);
    const std::vector<uint8_t> png = makePng(s);
    const size_t idat = test::pngChunkAt(png, "IDAT");
    // The image's zlib stream with its checksum broken, and with bytes after its end.
    auto idatData = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        const uint32_t len = uint32_t(png[idat]) << 24 | uint32_t(png[idat + 1]) << 16 |
                             uint32_t(png[idat + 2]) << 8 | png[idat + 3];
        std::vector<uint8_t> data(png.begin() + std::ptrdiff_t(idat + 8),
                                  png.begin() + std::ptrdiff_t(idat + 8 + len));
        change(data);
        std::vector<uint8_t> rest = png;
        rest.erase(rest.begin() + std::ptrdiff_t(idat),
                   rest.begin() + std::ptrdiff_t(idat + 12 + len));
        return test::withPngChunk(rest, idat, "IDAT", data);
    };
    // What a file may come to: read with exactly the clean file's pixels, refused, or either
    // (libpng versions differ on a checksum error in a chunk this image does not use).
    enum Want { Pixels, Refused, PixelsOrRefused };
    std::vector<uint8_t> noEnd(png.begin(),
                               png.begin() + std::ptrdiff_t(test::pngChunkAt(png, "IEND")));
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        Want want;
    } cases[] = {
        {"clean", png, Pixels},
        {"transparency chunk in a file with alpha",
         test::withPngChunk(png, idat, "tRNS", {0, 1, 0, 2, 0, 3}), Pixels},
        {"ancillary chunk with a wrong checksum",
         test::withPngChunk(png, idat, "tIME", {7, 230, 1, 1, 0, 0, 0}, false), Pixels},
        {"image data stream with a wrong checksum",
         idatData([](std::vector<uint8_t>& d) { d.back() ^= 1; }), Refused},
        // Every row is in: what is missing after the last one does not matter.
        {"image data stream cut before its checksum",
         idatData([](std::vector<uint8_t>& d) { d.resize(d.size() - 4); }), Pixels},
        {"image data stream with bytes after its end", idatData([](std::vector<uint8_t>& d) {
             d.insert(d.end(), {1, 2, 3});
         }),
         Pixels},
        {"no IEND chunk", noEnd, Pixels},
        {"file cut inside the image data",
         std::vector<uint8_t>(png.begin(), png.begin() + std::ptrdiff_t(idat + 12)), Refused},
        {"palette chunk with a wrong checksum in a truecolour file",
         test::withPngChunk(png, idat, "PLTE", {1, 2, 3}, false), PixelsOrRefused},
        {"unknown critical chunk", test::withPngChunk(png, idat, "CRIT", {1}), Refused},
    };
    BufferSink clean;
    ASSERT_EQ(readPng(png.data(), png.size(), clean), PngRead::Ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BufferSink sink;
        testing::internal::CaptureStderr();
        const PngRead got = readPng(c.file.data(), c.file.size(), sink);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        if (c.want == Refused) {
            EXPECT_EQ(got, PngRead::Damaged);
        }
        if (c.want == Pixels) {
            EXPECT_EQ(got, PngRead::Ok);
        }
        if (got == PngRead::Ok)
            EXPECT_EQ(sink.pixels, clean.pixels);
        else
            EXPECT_EQ(got, PngRead::Damaged);
    }
}

// A file cut from its end, byte by byte: cut in IEND, in the last image chunk's checksum or in
// its compressed stream's own checksum (Adler-32, after the last deflate block), every row is
// in and the file opens with exactly its pixels, plain or interlaced; cut into the rows'
// compressed data it opens only with every row whole, and a file cut well before its last
// row is refused.
TEST(PngReader, TheRowsDecideWhereAFileIsCut) {
    PngSpec s;
    s.w = 301, s.h = 203;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            s.rows.insert(s.rows.end(),
                          {uint8_t(x * 7 + y), uint8_t(x ^ y), uint8_t(y * 3), uint8_t(255 - x)});
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        s.interlaced = interlaced;
        const std::vector<uint8_t> png = makePng(s);
        BufferSink clean;
        ASSERT_EQ(readPng(png.data(), png.size(), clean), PngRead::Ok);
        for (size_t cut = 1; cut <= 40; ++cut) {
            SCOPED_TRACE(cut);
            const std::vector<uint8_t> file(png.begin(), png.end() - std::ptrdiff_t(cut));
            BufferSink sink;
            const PngRead got = readPng(file.data(), file.size(), sink);
            // IEND is 12 bytes, the chunk's checksum 4 and the stream's 4.
            if (cut <= 20) {
                EXPECT_EQ(got, PngRead::Ok);
            }
            if (got == PngRead::Ok) {
                EXPECT_EQ(sink.pixels, clean.pixels);
                EXPECT_EQ(sink.done, sink.bands);
            } else {
                EXPECT_EQ(got, PngRead::Damaged);
            }
        }
        const std::vector<uint8_t> half(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2));
        BufferSink sink;
        EXPECT_EQ(readPng(half.data(), half.size(), sink), PngRead::Damaged);
    }
}

}  // namespace
}  // namespace kb
