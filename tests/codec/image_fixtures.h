#pragma once
// Small image files made in memory for the codec tests, through libpng and libjpeg directly,
// so every colour type, depth and layout can be had without fixtures on disk.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace kb::test {

struct PngSpec {
    int w = 1, h = 1;
    int colourType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> rows;       // packed rows as the file stores them
    std::vector<png_color> palette;  // palette files
    std::vector<uint8_t> trnsAlpha;  // palette tRNS
    png_color_16 trnsColour{};       // grey or RGB tRNS colour key
    bool trns = false;               // use trnsColour
    double gamma = 0;                // a gAMA chunk when > 0
};

inline std::vector<uint8_t> makePng(const PngSpec& s) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("makePng");
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep d, size_t n) {
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), d, d + n);
        },
        nullptr);
    png_set_IHDR(png, info, s.w, s.h, s.bitDepth, s.colourType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), int(s.palette.size()));
    if (!s.trnsAlpha.empty())
        png_set_tRNS(png, info, s.trnsAlpha.data(), int(s.trnsAlpha.size()), nullptr);
    if (s.trns) png_set_tRNS(png, info, nullptr, 0, &s.trnsColour);
    if (s.gamma > 0) png_set_gAMA(png, info, s.gamma);
    png_write_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows(s.h);
    for (int y = 0; y < s.h; ++y)
        rows[y] = const_cast<png_bytep>(s.rows.data()) + size_t(y) * rowBytes;
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A JPEG of w x h with `components` 1 (grey), 3 (RGB) or 4 (CMYK); pixel(x, y, c) gives
// each sample. `stored` picks the colour space inside the file (JCS_YCCK for a four-component
// file stored as YCCK); JCS_UNKNOWN keeps libjpeg's default for the components. libjpeg
// writes an Adobe marker into every CMYK and YCCK file. `scanPerComponent` makes a
// sequential file that holds each component in a scan of its own.
inline std::vector<uint8_t> makeJpeg(int w, int h, int components, bool progressive,
                                     const std::function<uint8_t(int, int, int)>& pixel,
                                     int quality = 95, J_COLOR_SPACE stored = JCS_UNKNOWN,
                                     bool scanPerComponent = false) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = w;
    c.image_height = h;
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&c);
    if (stored != JCS_UNKNOWN) jpeg_set_colorspace(&c, stored);
    jpeg_set_quality(&c, quality, TRUE);
    for (int i = 0; i < c.num_components; ++i)
        c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    if (progressive) jpeg_simple_progression(&c);
    jpeg_scan_info scans[MAX_COMPONENTS];
    if (scanPerComponent) {
        for (int i = 0; i < c.num_components; ++i) scans[i] = {1, {i}, 0, 63, 0, 0};
        c.scan_info = scans;
        c.num_scans = c.num_components;
    }
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(w) * components);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < components; ++k) row[size_t(x) * components + k] = pixel(x, y, k);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&c);
    std::free(mem);
    return out;
}

// The PNG with a chunk of `type` holding `data` inserted before the chunk that starts at
// byte `at` (33 is just after the header chunk); `goodCrc` false gives it a wrong checksum.
inline std::vector<uint8_t> withPngChunk(std::vector<uint8_t> png, size_t at, const char* type,
                                         const std::vector<uint8_t>& data, bool goodCrc = true) {
    std::vector<uint8_t> chunk;
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) chunk.push_back(uint8_t(v >> s));
    };
    be32(uint32_t(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    const uint32_t crc = uint32_t(crc32(0, chunk.data() + 4, uInt(data.size() + 4)));
    be32(goodCrc ? crc : crc ^ 0x5a5a5a5a);
    png.insert(png.begin() + std::ptrdiff_t(at), chunk.begin(), chunk.end());
    return png;
}

// Where the first chunk of `type` starts in a PNG (its length field), or 0.
inline size_t pngChunkAt(const std::vector<uint8_t>& png, const char* type) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t len = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 |
                             uint32_t(png[at + 2]) << 8 | png[at + 3];
        if (std::memcmp(png.data() + at + 4, type, 4) == 0) return at;
        at += size_t(len) + 12;
    }
    return 0;
}

}  // namespace kb::test
