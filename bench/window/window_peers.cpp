// Peers and fixtures for scripts/bench-window.sh, measured in the same run as the program:
//   window_peers picture FILE.png|FILE.jpg N KIND   writes an N x N picture: KIND gradient (a
//                                                    smooth gradient), photo (a gradient with
//                                                    fine noise, as a photograph's texture),
//                                                    drawing (strokes on transparency), or
//                                                    painted (opaque flat colours all over)
//   window_peers decode FILE                         CPU time of libpng or TurboJPEG decoding
//                                                    FILE to RGBA into memory allocated for it
//                                                    with large pages (median of three)
//   window_peers memcpy W H                          CPU time of one memcpy of a W x H view
//                                                    (4 bytes a pixel) into memory written
//   window_peers widget                              a bare widget filling the screen that
//                                                    redraws all of itself on every pointer
//                                                    motion (driven like the program)
// Times are printed as "cpu_ms VALUE".
#include <png.h>
#include <sys/mman.h>
#include <turbojpeg.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "codec/picture_file.h"
#include "raster/fill.h"
#include "raster/tiled_layer.h"

namespace {

// New memory for n bytes, asked for with large pages as the program's opened pictures are.
std::unique_ptr<uint8_t[]> newPixels(size_t n) {
    std::unique_ptr<uint8_t[]> px(new uint8_t[n]);
    const uintptr_t a = (uintptr_t(px.get()) + 4095) & ~uintptr_t(4095);
    const uintptr_t e = (uintptr_t(px.get()) + n) & ~uintptr_t(4095);
    if (e > a) madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
    return px;
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int makePicture(const std::string& path, int n, const std::string& kind) {
    kb::TiledLayer layer(n, n, kb::Rgba{255, 255, 255, 0});
    std::mt19937 rng(21);
    if (kind == "drawing") {
        // Thick flat strokes on transparency, about a third of the picture covered.
        std::uniform_int_distribution<int> pos(0, n - 1), len(n / 20, n / 4), th(8, 80), c(0, 255);
        for (int i = 0; i < 60 + n / 50; ++i) {
            const int x = pos(rng), y = pos(rng), l = len(rng), t = th(rng);
            const kb::Rgba col{uint8_t(c(rng)), uint8_t(c(rng)), uint8_t(c(rng)), 255};
            const kb::PixelRect r =
                (i % 2) ? kb::PixelRect{x, y, x + l, y + t} : kb::PixelRect{x, y, x + t, y + l};
            const kb::PixelRect cl = r.intersected(layer.bounds());
            if (!cl.empty()) kb::fillRect(layer.write(cl), cl, col);
        }
    } else {
        const kb::PixelRect all = layer.bounds();
        const kb::ImageView v = layer.write(all).local();
        std::uniform_int_distribution<int> noise(-12, 12);
        for (int y = 0; y < n; ++y) {
            uint8_t* p = v.row(y);
            for (int x = 0; x < n; ++x, p += 4) {
                int r = x * 255 / n, g = y * 255 / n, b = (x + y) * 255 / (2 * n);
                if (kind == "photo") {
                    const int e = noise(rng);
                    r = std::clamp(r + e, 0, 255);
                    g = std::clamp(g + e, 0, 255);
                    b = std::clamp(b - e, 0, 255);
                } else if (kind == "painted") {
                    r = ((x / 256) * 53) & 255;
                    g = ((y / 256) * 97) & 255;
                    b = 160;
                }
                p[0] = uint8_t(r);
                p[1] = uint8_t(g);
                p[2] = uint8_t(b);
                p[3] = 255;
            }
        }
    }
    const bool jpeg = path.size() > 4 && path.substr(path.size() - 4) == ".jpg";
    if (!kb::savePictureFile(layer, QString::fromStdString(path),
                             jpeg ? kb::SaveFormat::Jpeg : kb::SaveFormat::Png)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The library alone, into memory allocated for the picture (new memory, as an open makes);
// returns the CPU time in ms.
double decodeOnce(const std::vector<uint8_t>& file) {
    const double t0 = cpuMs();
    size_t checksum = 0;
    if (file[0] == 0x89) {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        struct Src {
            const uint8_t* p;
        } src{file.data()};
        png_set_read_fn(png, &src, [](png_structp p, png_bytep d, size_t k) {
            auto* s = static_cast<Src*>(png_get_io_ptr(p));
            std::memcpy(d, s->p, k);
            s->p += k;
        });
        png_read_info(png, info);
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        const size_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
        std::unique_ptr<uint8_t[]> out = newPixels(w * h * 4);
        std::vector<png_bytep> rows(h);
        for (size_t y = 0; y < h; ++y) rows[y] = out.get() + y * w * 4;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        checksum = out[w * h * 2];
    } else {
        tjhandle tj = tjInitDecompress();
        int w = 0, h = 0, sub = 0, cs = 0;
        tjDecompressHeader3(tj, file.data(), file.size(), &w, &h, &sub, &cs);
        std::unique_ptr<uint8_t[]> out = newPixels(size_t(w) * h * 4);
        tjDecompress2(tj, file.data(), file.size(), out.get(), w, 0, h, TJPF_RGBA, 0);
        tjDestroy(tj);
        checksum = out[size_t(w) * h * 2];
    }
    const double t = cpuMs() - t0;
    if (checksum == 256) std::printf("impossible\n");  // keeps the decoded pixels alive
    return t;
}

// Median of three decodes, each into new memory.
int decode(const std::string& path) {
    const std::vector<uint8_t> file = readFile(path);
    if (file.size() < 8) return 1;
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) times.push_back(decodeOnce(file));
    std::sort(times.begin(), times.end());
    std::printf("cpu_ms %.1f\n", times[1]);
    return 0;
}

// Median of 9 copies into memory already written.
int copyView(int w, int h) {
    const size_t bytes = size_t(w) * h * 4;
    std::vector<uint8_t> from(bytes, 7), to(bytes, 1);
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        const double t0 = cpuMs();
        std::memcpy(to.data(), from.data(), bytes);
        times.push_back(cpuMs() - t0);
        from[size_t(i) * 4096 % bytes] ^= to[bytes / 2];
    }
    std::sort(times.begin(), times.end());
    std::printf("cpu_ms %.2f\n", times[times.size() / 2]);
    return 0;
}

// The least a widget can do per pointer motion: draw a window-sized image over all of itself.
class BareWidget : public QWidget {
  public:
    BareWidget() {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle("window_peers");
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.size() != size()) {
            image_ = QImage(size(), QImage::Format_RGB32);
            image_.fill(Qt::gray);
        }
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }
    void mouseMoveEvent(QMouseEvent*) override { update(); }

  private:
    QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "picture" && argc == 5) return makePicture(argv[2], std::atoi(argv[3]), argv[4]);
    if (mode == "decode" && argc == 3) return decode(argv[2]);
    if (mode == "memcpy" && argc == 4) return copyView(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == "widget") {
        QApplication app(argc, argv);
        BareWidget w;
        w.setGeometry(QGuiApplication::primaryScreen()->geometry());
        w.show();
        return app.exec();
    }
    std::fprintf(stderr, "usage: see the comment at the top of window_peers.cpp\n");
    return 2;
}
