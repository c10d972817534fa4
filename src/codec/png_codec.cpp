#include "codec/png_codec.h"

#include <png.h>

#include <QIODevice>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "codec/layer_rows.h"
#include "picture/size_check.h"

// libpng reports errors by longjmp to the setjmp in the function that drives it. Those
// functions keep every object with a destructor in a context made before setjmp, and the
// callbacks libpng runs hold none, so a jump skips no destructor.

namespace kb {

namespace {

[[noreturn]] void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// A warning is a failure too: the file is not what it claims to be.
void onPngWarning(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// ---- Writing ----

struct WriteContext {
    QIODevice* out;
    std::optional<LayerRowReader> rows;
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

bool runPngWrite(png_structp png, png_infop info, WriteContext* c, const TiledLayer* layer,
                 const PngOptions* o) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, c, writeToDevice, flushDevice);
    png_set_IHDR(png, info, png_uint_32(layer->width()), png_uint_32(layer->height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, o->zlibLevel);
    if (o->strategy >= 0) png_set_compression_strategy(png, o->strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, o->filter);
    png_set_compression_buffer_size(png, 1 << 18);
    png_write_info(png, info);
    for (int y = 0; y < layer->height(); ++y)
        png_write_row(png, const_cast<png_bytep>(c->rows->row(y)));
    png_write_end(png, info);
    return true;
}

// ---- Reading ----

struct ReadContext {
    const uint8_t* data;
    size_t size, pos = 0;
    OpenLimits limits;
    OpenError error = OpenError::NotAnImage;
    std::optional<LayerBandWriter> band;  // a file read row by row
    std::optional<TiledLayer> whole;      // an interlaced file, read in place
    std::vector<png_bytep> rowPointers;
};

void readFromMemory(png_structp png, png_bytep out, size_t n) {
    auto* c = static_cast<ReadContext*>(png_get_io_ptr(png));
    if (c->size - c->pos < n) png_error(png, "file ends early");
    std::memcpy(out, c->data + c->pos, n);
    c->pos += n;
}

// The widest side worth letting libpng read a header for: one whose thinnest picture could
// pass the size check. Our check runs again on the real size before anything is allocated.
png_uint_32 sideLimit(const OpenLimits& l) {
    const uint64_t bytes = l.available / 4 * 3 / 16;
    return png_uint_32(std::clamp<uint64_t>(bytes, 1, PNG_UINT_31_MAX));
}

bool runPngRead(png_structp png, png_infop info, ReadContext* c) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, c, readFromMemory);
    png_set_user_limits(png, sideLimit(c->limits), sideLimit(c->limits));
    png_set_chunk_malloc_max(png, 8 << 20);
    png_set_chunk_cache_max(png, 1000);
    // Only the chunks that make the pixels are read: gamma, colour profiles, text and
    // everything else are skipped (and their checksums with them).
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_QUIET_USE);
    png_read_info(png, info);

    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (!workingSetFits(w, h, 0, c->limits.heldBytes, c->limits.available)) {
        c->error = OpenError::TooLarge;
        return false;
    }
    const int colourType = png_get_color_type(png, info);
    const bool alpha =
        (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    // To 8-bit RGBA as stored: palette and low grey depths expanded, tRNS to alpha, 16 bits
    // to their high byte, grey copied to the three colours, opaque alpha added.
    png_set_expand(png);
    png_set_strip_16(png);
    if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row size");

    if (passes == 1) {
        c->band.emplace(int(w), int(h), !alpha);
        LayerBandWriter& b = *c->band;
        c->rowPointers.resize(size_t(b.bandHeight()));
        for (int y0 = 0; y0 < int(h); y0 += b.bandHeight()) {
            const int rows = std::min(b.bandHeight(), int(h) - y0);
            b.beginBand(y0, rows);
            for (int i = 0; i < rows; ++i) c->rowPointers[i] = b.bandRow(i);
            png_read_rows(png, c->rowPointers.data(), nullptr, png_uint_32(rows));
            b.commit();
        }
    } else {
        // Every pass adds pixels to rows already read: the whole picture is the buffer.
        c->whole.emplace(int(w), int(h), Rgba{255, 255, 255, 0});
        c->whole->preferLargePages();
        ImageView v = c->whole->overwrite(c->whole->bounds());
        c->rowPointers.resize(h);
        for (png_uint_32 y = 0; y < h; ++y) c->rowPointers[y] = v.row(y);
        png_read_image(png, c->rowPointers.data());
    }
    png_read_end(png, nullptr);
    if (c->whole && alpha) pasteLayerOntoBlank(*c->whole);
    return true;
}

}  // namespace

bool writePng(const TiledLayer& layer, QIODevice& out, const PngOptions& options) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    WriteContext c{&out, std::nullopt};
    c.rows.emplace(layer);
    const bool ok = info && runPngWrite(png, info, &c, &layer, &options);
    png_destroy_write_struct(&png, &info);
    return ok;
}

OpenedImage decodePng(const uint8_t* data, size_t size, const OpenLimits& limits) {
    OpenedImage result;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!png) return result;
    png_infop info = png_create_info_struct(png);
    auto c = std::make_unique<ReadContext>();
    c->data = data;
    c->size = size;
    c->limits = limits;
    const bool ok = info && runPngRead(png, info, c.get());
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        result.error = c->error;
        return result;
    }
    result.error = OpenError::None;
    result.picture = c->band ? std::move(c->band->layer()) : std::move(*c->whole);
    return result;
}

}  // namespace kb
