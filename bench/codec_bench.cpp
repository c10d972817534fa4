// Saving and opening pictures: our PNG and JPEG codecs against Qt's writers, and our open path
// against the libraries alone decoding into memory already written.
#include <benchmark/benchmark.h>
#include <png.h>
#include <turbojpeg.h>

#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "codec/jpeg_codec.h"
#include "codec/layer_rows.h"
#include "codec/picture_file.h"
#include "codec/png_codec.h"

namespace kb {
namespace {

// A sink that keeps nothing, so every encoder is timed without the disk.
struct CountingDevice : QIODevice {
    qint64 bytes = 0;
    CountingDevice() { open(QIODevice::WriteOnly); }
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 n) override {
        bytes += n;
        return n;
    }
};

// A child's drawing on n x n: thick strokes of flat colours (chains of opaque discs) over the
// untouched transparent white, about a third of the picture covered, plus a filled sky band.
TiledLayer drawing(int n) {
    TiledLayer pic(n, n, Rgba{255, 255, 255, 0});
    std::mt19937 rng(12345);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    {
        const PixelRect sky{0, 0, n, n / 8};
        const WriteView v = pic.write(sky);
        for (int64_t y = sky.y0; y < sky.y1; ++y)
            for (int64_t x = 0; x < n; ++x) {
                uint8_t* p = v.at(x, y);
                p[0] = 120, p[1] = 190, p[2] = 250, p[3] = 255;
            }
    }
    const int strokes = int(int64_t(n) * n / 40000);
    for (int s = 0; s < strokes; ++s) {
        const int r = uni(4, 40);
        const uint8_t c[4] = {uint8_t(uni(0, 7) * 36), uint8_t(uni(0, 7) * 36),
                              uint8_t(uni(0, 7) * 36), 255};
        double x = uni(0, n - 1), y = uni(0, n - 1), dir = uni(0, 359) * M_PI / 180;
        const int steps = uni(20, 80);
        for (int k = 0; k < steps; ++k) {
            dir += uni(-20, 20) * M_PI / 180;
            x += std::cos(dir) * r * 0.7;
            y += std::sin(dir) * r * 0.7;
            const PixelRect box =
                PixelRect{int64_t(x) - r, int64_t(y) - r, int64_t(x) + r + 1, int64_t(y) + r + 1}
                    .intersected(pic.bounds());
            if (box.empty()) continue;
            const WriteView v = pic.write(box);
            for (int64_t py = box.y0; py < box.y1; ++py)
                for (int64_t px = box.x0; px < box.x1; ++px) {
                    const double dx = px - x, dy = py - y;
                    if (dx * dx + dy * dy <= double(r) * r) std::memcpy(v.at(px, py), c, 4);
                }
        }
    }
    return pic;
}

const TiledLayer& cachedDrawing(int n) {
    static std::map<int, TiledLayer> cache;
    auto it = cache.find(n);
    if (it == cache.end()) it = cache.emplace(n, drawing(n)).first;
    return it->second;
}

QImage toQImage(const TiledLayer& pic) {
    QImage img(pic.width(), pic.height(), QImage::Format_RGBA8888);
    LayerRowReader rows(pic);
    for (int y = 0; y < pic.height(); ++y)
        std::memcpy(img.scanLine(y), rows.row(y), size_t(pic.width()) * 4);
    return img;
}

const QImage& cachedQImage(int n) {
    static std::map<int, QImage> cache;
    auto it = cache.find(n);
    if (it == cache.end()) it = cache.emplace(n, toQImage(cachedDrawing(n))).first;
    return it->second;
}

std::vector<uint8_t> encoded(int n, bool jpeg) {
    static std::map<std::pair<int, bool>, std::vector<uint8_t>> cache;
    auto& bytes = cache[{n, jpeg}];
    if (bytes.empty()) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        if (jpeg)
            writeJpeg(cachedDrawing(n), buf);
        else
            writePng(cachedDrawing(n), buf);
        bytes.assign(buf.data().begin(), buf.data().end());
    }
    return bytes;
}

void reportSize(benchmark::State& state, qint64 bytes, int n) {
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["bytes_per_px"] = double(bytes) / (double(n) * n);
}

// ---- Saving ----

void BM_SavePng(benchmark::State& state) {
    const int n = int(state.range(0));
    const TiledLayer& pic = cachedDrawing(n);
    qint64 bytes = 0;
    for (auto _ : state) {
        CountingDevice out;
        writePng(pic, out);
        bytes = out.bytes;
    }
    reportSize(state, bytes, n);
}
BENCHMARK(BM_SavePng)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Qt's default PNG writer on the same pixels (already in a QImage: its conversion not timed).
void BM_SavePngQtWriter(benchmark::State& state) {
    const int n = int(state.range(0));
    const QImage& img = cachedQImage(n);
    qint64 bytes = 0;
    for (auto _ : state) {
        CountingDevice out;
        QImageWriter writer(&out, "png");
        writer.write(img);
        bytes = out.bytes;
    }
    reportSize(state, bytes, n);
}
BENCHMARK(BM_SavePngQtWriter)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The encoder's choices on 4000²: zlib level x row filter (0x08 none, 0x10 sub, 0x20 up,
// 0x80 paeth, 0xf8 all, adaptive).
void BM_SavePngSettings(benchmark::State& state) {
    const TiledLayer& pic = cachedDrawing(4000);
    PngOptions o;
    o.zlibLevel = int(state.range(0));
    o.filter = int(state.range(1));
    o.strategy = int(state.range(2));
    qint64 bytes = 0;
    for (auto _ : state) {
        CountingDevice out;
        writePng(pic, out, o);
        bytes = out.bytes;
    }
    reportSize(state, bytes, 4000);
}
BENCHMARK(BM_SavePngSettings)
    ->ArgsProduct({{1}, {0x08, 0x10, 0x20, 0x80, 0xf8}, {-1}})
    ->Args({1, 0x10, 3})  // Z_RLE
    ->Args({1, 0x08, 3})
    ->Args({3, 0x10, -1})
    ->Args({6, 0xf8, -1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SaveJpeg(benchmark::State& state) {
    const int n = int(state.range(0));
    const TiledLayer& pic = cachedDrawing(n);
    qint64 bytes = 0;
    for (auto _ : state) {
        CountingDevice out;
        writeJpeg(pic, out);
        bytes = out.bytes;
    }
    reportSize(state, bytes, n);
}
BENCHMARK(BM_SaveJpeg)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Qt's JPEG writer at quality 95 (its default chroma subsampling, 4:2:0).
void BM_SaveJpegQtWriter(benchmark::State& state) {
    const int n = int(state.range(0));
    const QImage& img = cachedQImage(n);
    qint64 bytes = 0;
    for (auto _ : state) {
        CountingDevice out;
        QImageWriter writer(&out, "jpeg");
        writer.setQuality(95);
        writer.write(img);
        bytes = out.bytes;
    }
    reportSize(state, bytes, n);
}
BENCHMARK(BM_SaveJpegQtWriter)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Opening ----

const OpenLimits kRoomy{uint64_t(64) << 30, 0};

// The read path: header check, decode, conversion and paste into a new picture's tiles.
void BM_OpenPng(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::vector<uint8_t> file = encoded(n, false);
    for (auto _ : state) {
        OpenedImage o = decodeImage(file.data(), file.size(), kRoomy);
        benchmark::DoNotOptimize(o.picture.width());
    }
}
BENCHMARK(BM_OpenPng)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// libpng alone, the same transforms, into an RGBA buffer already written.
void BM_OpenPngLibraryAlone(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::vector<uint8_t> file = encoded(n, false);
    std::vector<uint8_t> out(size_t(n) * n * 4, 1);
    std::vector<png_bytep> rows(n);
    for (int y = 0; y < n; ++y) rows[y] = out.data() + size_t(y) * n * 4;
    for (auto _ : state) {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        struct Src {
            const uint8_t* p;
            size_t left;
        } src{file.data(), file.size()};
        png_set_read_fn(png, &src, [](png_structp p, png_bytep d, size_t k) {
            auto* s = static_cast<Src*>(png_get_io_ptr(p));
            std::memcpy(d, s->p, k);
            s->p += k;
            s->left -= k;
        });
        png_read_info(png, info);
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
    }
}
BENCHMARK(BM_OpenPngLibraryAlone)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_OpenJpeg(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::vector<uint8_t> file = encoded(n, true);
    for (auto _ : state) {
        OpenedImage o = decodeImage(file.data(), file.size(), kRoomy);
        benchmark::DoNotOptimize(o.picture.width());
    }
}
BENCHMARK(BM_OpenJpeg)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawing as a print shop's CMYK JPEG: Adobe YCCK with the channels inverted, as
// ImageMagick and Photoshop store them (K = 255 - max(R, G, B), quality 95, 4:4:4).
std::vector<uint8_t> cmykEncoded(int n) {
    static std::map<int, std::vector<uint8_t>> cache;
    auto& bytes = cache[n];
    if (!bytes.empty()) return bytes;
    LayerRowReader rows(cachedDrawing(n));
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = JDIMENSION(n);
    c.image_height = JDIMENSION(n);
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_colorspace(&c, JCS_YCCK);
    jpeg_set_quality(&c, 95, TRUE);
    for (int i = 0; i < c.num_components; ++i)
        c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(n) * 4);
    for (int y = 0; y < n; ++y) {
        const uint8_t* p = rows.row(y);
        for (int x = 0; x < n; ++x) {
            const uint8_t* q = p + size_t(x) * 4;
            const int top = std::max({q[0], q[1], q[2]});
            // Inverted: 255 - C = R * 255 / top, 255 - K = top.
            for (int k = 0; k < 3; ++k)
                row[size_t(x) * 4 + k] = uint8_t(top ? (q[k] * 255 + top / 2) / top : 0);
            row[size_t(x) * 4 + 3] = uint8_t(top);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    bytes.assign(mem, mem + size);
    jpeg_destroy_compress(&c);
    std::free(mem);
    return bytes;
}

// Our open path on the CMYK file: YCCK to CMYK in libjpeg-turbo, CMYK to RGBA in our kernel.
void BM_OpenJpegCmyk(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::vector<uint8_t> file = cmykEncoded(n);
    for (auto _ : state) {
        OpenedImage o = decodeImage(file.data(), file.size(), kRoomy);
        benchmark::DoNotOptimize(o.picture.width());
    }
    state.counters["MB"] = double(file.size()) / 1e6;
}
BENCHMARK(BM_OpenJpegCmyk)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// TurboJPEG alone decoding an n x n `file` into a buffer already written, as `format`.
void decodeWithLibraryAlone(benchmark::State& state, const std::vector<uint8_t>& file, int n,
                            TJPF format) {
    std::vector<uint8_t> out(size_t(n) * n * 4, 1);
    tjhandle tj = tjInitDecompress();
    for (auto _ : state)
        tjDecompress2(tj, file.data(), file.size(), out.data(), n, 0, n, format, 0);
    tjDestroy(tj);
}

// TurboJPEG alone decoding the CMYK file to CMYK, no conversion to RGB.
void BM_OpenJpegCmykLibraryAlone(benchmark::State& state) {
    const int n = int(state.range(0));
    decodeWithLibraryAlone(state, cmykEncoded(n), n, TJPF_CMYK);
}
BENCHMARK(BM_OpenJpegCmykLibraryAlone)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// TurboJPEG alone into an RGBA buffer already written.
void BM_OpenJpegLibraryAlone(benchmark::State& state) {
    const int n = int(state.range(0));
    decodeWithLibraryAlone(state, encoded(n, true), n, TJPF_RGBA);
}
BENCHMARK(BM_OpenJpegLibraryAlone)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kb
