#include "codec/png_codec.h"

#include <png.h>

#include <QIODevice>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "codec/layer_rows.h"
#include "core/memory_probe.h"
#include "core/png_reader.h"
#include "picture/size_check.h"

// Writing: libpng reports errors by longjmp to the setjmp in runPngWrite, which keeps every
// object with a destructor in a context made before setjmp; the callbacks libpng runs hold
// none, so a jump skips no destructor. Reading goes through the shared reader (png_reader.h).

namespace kb {

namespace {

[[noreturn]] void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// A warning while writing means the file would not be what we meant: a failure.
void onPngWarning(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// ---- Writing ----

struct WriteContext {
    QIODevice* out;
    const PngRows* rows;
    bool deviceFailed = false;
};

void writeToDevice(png_structp png, png_bytep data, size_t n) {
    auto* c = static_cast<WriteContext*>(png_get_io_ptr(png));
    if (c->out->write(reinterpret_cast<const char*>(data), qint64(n)) != qint64(n)) {
        c->deviceFailed = true;
        png_error(png, "write failed");
    }
}
void flushDevice(png_structp) {}

bool runPngWrite(png_structp png, png_infop info, WriteContext* c, const PngOptions* o) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, c, writeToDevice, flushDevice);
    png_set_IHDR(png, info, png_uint_32(c->rows->width), png_uint_32(c->rows->height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, o->zlibLevel);
    if (o->strategy >= 0) png_set_compression_strategy(png, o->strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, o->filter);
    png_set_compression_buffer_size(png, 1 << 18);
    png_write_info(png, info);
    for (int y = 0; y < c->rows->height; ++y)
        png_write_row(png, const_cast<png_bytep>(c->rows->row(y)));
    png_write_end(png, info);
    return true;
}

// ---- Reading ----

// Rows from the shared reader into a new picture: band by band through a LayerBandWriter, or,
// for an interlaced file, into the whole layer at once, pasted onto blank afterwards.
class LayerSink : public PngRowSink {
  public:
    explicit LayerSink(const OpenLimits& limits) : limits_(limits) {}

    bool start(const PngHeader& h) override {
        if (!workingSetFits(h.width, h.height, 0, limits_.heldBytes, limits_.available)) {
            tooLarge = true;
            return false;
        }
        alpha_ = h.alpha;
        if (!h.interlaced) {
            band.emplace(int(h.width), int(h.height), !h.alpha);
        } else {
            whole.emplace(int(h.width), int(h.height), Rgba{255, 255, 255, 0});
            whole->preferLargePages();
        }
        return true;
    }
    int bandHeight() const override { return TiledLayer::kTile; }
    void bandRows(uint32_t y0, uint32_t count, uint8_t** rows) override {
        if (band) {
            band->beginBand(int(y0), int(count));
            for (uint32_t i = 0; i < count; ++i) rows[i] = band->bandRow(int(i));
        } else {
            const ImageView v = whole->overwrite(whole->bounds()).local();
            for (uint32_t i = 0; i < count; ++i) rows[i] = v.row(int(y0 + i));
        }
    }
    void bandDone() override {
        if (band)
            band->commit();
        else if (alpha_)
            pasteLayerOntoBlank(*whole);
    }

    bool tooLarge = false;
    std::optional<LayerBandWriter> band;  // a file read row by row
    std::optional<TiledLayer> whole;      // an interlaced file, read in place

  private:
    OpenLimits limits_;
    bool alpha_ = false;
};

// The widest side worth letting libpng read a header for: one whose thinnest picture could
// pass the size check. Our check runs again on the real size before anything is allocated.
uint32_t sideLimit(const OpenLimits& l) {
    const uint64_t bytes = memoryBudget(l.available) / 16;
    return uint32_t(std::clamp<uint64_t>(bytes, 1, PNG_UINT_31_MAX));
}

}  // namespace

bool writePng(const PngRows& rows, QIODevice& out, const PngOptions& options) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    WriteContext c{&out, &rows};
    const bool ok = info && runPngWrite(png, info, &c, &options);
    png_destroy_write_struct(&png, &info);
    return ok;
}

bool writePng(const TiledLayer& layer, QIODevice& out, const PngOptions& options) {
    LayerRowReader reader(layer);
    return writePng(PngRows{layer.width(), layer.height(), [&](int y) { return reader.row(y); }},
                    out, options);
}

OpenedImage decodePng(const uint8_t* data, size_t size, const OpenLimits& limits) {
    OpenedImage result;
    auto sink = std::make_unique<LayerSink>(limits);
    PngReadOptions options;
    options.sixteen = Png16::HighByte;  // the high byte as stored
    options.maxSide = sideLimit(limits);
    if (readPng(data, size, *sink, options) != PngRead::Ok) {
        result.error = sink->tooLarge ? OpenError::TooLarge : OpenError::NotAnImage;
        return result;
    }
    result.error = OpenError::None;
    result.picture = sink->band ? std::move(sink->band->layer()) : std::move(*sink->whole);
    return result;
}

}  // namespace kb
