#include "core/png_reader.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// libpng reports errors by longjmp to the setjmp in runRead. Everything with a destructor is
// made before that (in readPng), and the callbacks libpng runs hold none, so a jump skips no
// destructor.

namespace kb {

namespace {

constexpr png_uint_32 kIdat = 0x49444154;  // "IDAT"

struct ReadContext {
    const uint8_t* data;
    size_t size, pos = 0;
    PngRowSink* sink;
    PngReadOptions options;
    bool declined = false;
    bool everyRowRead = false;  // the image is whole; what follows it no longer matters
    bool checksumCut = false;   // the file ends inside an image chunk's checksum
    // The header as read (once rows are asked for), and whether the error that stopped the
    // read was data missing (the file's end, or no more image data) rather than damage.
    bool started = false, interlaced = false;
    png_uint_32 height = 0;
    bool stoppedByMissingData = false;
    std::vector<png_bytep> rows;
};

constexpr const char* kFileEndsEarly = "file ends early";
constexpr const char* kNoMoreImageData = "Not enough image data";  // libpng's own

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* c = static_cast<ReadContext*>(png_get_io_ptr(png));
    if (c)
        c->stoppedByMissingData =
            std::strstr(message, kFileEndsEarly) || std::strstr(message, kNoMoreImageData);
    png_longjmp(png, 1);
}

// Whether libpng has handed out the image's last row: it counts a row once it is in the
// caller's buffer, and ends the image (asking for the rest of the compressed stream) after
// that count reaches the last row of the last pass.
bool lastRowOut(png_structp png, const ReadContext& c) {
    if (!c.started) return false;
    if (c.interlaced) return png_get_current_pass_number(png) >= 7;
    return png_get_current_row_number(png) >= c.height;
}

// A warning while the image data is read (a benign error about IDAT among them) means that
// data is damaged: a failure. Two exceptions: data after the end of the compressed stream,
// which libpng reports only once the stream has ended, its checksum matched and the last row
// is out; and the checksum of an image chunk the file ends in (see readFromMemory). Any other
// warning concerns a chunk the pixels do not come from.
void onWarning(png_structp png, png_const_charp message) {
    if (png_get_io_chunk_type(png) != kIdat || std::strstr(message, "Extra compressed data"))
        return;
    const auto* c = static_cast<const ReadContext*>(png_get_io_ptr(png));
    if (c->checksumCut && std::strstr(message, "CRC error")) return;
    png_longjmp(png, 1);
}

// A file that ends inside an image chunk's checksum has all of that chunk's data. Should the
// compressed stream end in that chunk, its own Adler-32 has checked every byte of it, and the
// rows are whole: the missing checksum is taken as given (libpng warns that it does not
// match), and the next read (the chunk after the image) finds the end. Should the stream go
// on into a chunk that is missing, that next read fails before the last row is out.
// A file that ends inside an image chunk's data: the chunk is given the length of the data
// that is there, so that zlib is handed every byte the file has (and none made up), and its
// checksum is missing as above. The rows then decide (runRead): when the last row comes out,
// what is missing after it (the stream's Adler-32 among it) does not matter. A cut anywhere
// else fails here.
void readFromMemory(png_structp png, png_bytep out, size_t n) {
    auto* c = static_cast<ReadContext*>(png_get_io_ptr(png));
    const size_t have = c->size - c->pos;
    if ((png_get_io_state(png) & PNG_IO_CHUNK_HDR) && n == 8 && have >= 8) {
        const uint8_t* h = c->data + c->pos;
        const png_uint_32 length = png_get_uint_32(h);
        const png_uint_32 type = png_get_uint_32(h + 4);
        std::memcpy(out, h, 8);
        c->pos += 8;
        if (type == kIdat && length > have - 8) png_save_uint_32(out, png_uint_32(have - 8));
        return;
    }
    if (have < n) {
        const bool inImageChecksum = (png_get_io_state(png) & PNG_IO_CHUNK_CRC) &&
                                     png_get_io_chunk_type(png) == kIdat && n == 4;
        if (!inImageChecksum) png_error(png, kFileEndsEarly);
        c->checksumCut = true;
        png_set_crc_action(png, PNG_CRC_WARN_USE, PNG_CRC_NO_CHANGE);
        std::memcpy(out, c->data + c->pos, have);
        std::memset(out + have, 0, n - have);
        c->pos = c->size;
        return;
    }
    std::memcpy(out, c->data + c->pos, n);
    c->pos += n;
}

bool runRead(png_structp png, png_infop info, ReadContext* c) {
    // An error once every row is read (no IEND, a damaged chunk after the image, the file
    // ending early) leaves the image whole. So does data missing once libpng has handed out
    // the last row, while it looks for the end of the compressed stream (the Adler-32 of a
    // file cut there, or of a stream without one): the rows are all in, and the band that
    // held the last of them is done. A stream that is there and damaged is refused.
    if (setjmp(png_jmpbuf(png))) {
        if (!c->everyRowRead && c->stoppedByMissingData && lastRowOut(png, *c)) {
            c->sink->bandDone();
            c->everyRowRead = true;
        }
        return c->everyRowRead;
    }
    png_set_read_fn(png, c, readFromMemory);
    png_set_user_limits(png, c->options.maxSide, c->options.maxSide);
    png_set_chunk_malloc_max(png, 8 << 20);
    png_set_chunk_cache_max(png, 1000);
    // Only the chunks that make the pixels are read: gamma, colour profiles, text and
    // everything else are skipped, and a wrong checksum on one of them is no matter.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_QUIET_USE);
    png_read_info(png, info);

    PngHeader header;
    header.width = png_get_image_width(png, info);
    header.height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    header.alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    header.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (!c->sink->start(header)) {
        c->declined = true;
        return false;
    }
    // To 8-bit RGBA as stored: palette and low grey depths expanded, tRNS to alpha, 16 bits
    // as asked, grey copied to the three colours, opaque alpha added.
    png_set_expand(png);
    if (c->options.sixteen == Png16::Scaled)
        png_set_scale_16(png);
    else
        png_set_strip_16(png);
    if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(header.width) * 4)
        png_error(png, "unexpected row size");

    const png_uint_32 h = header.height;
    c->height = h;
    c->interlaced = passes > 1;
    c->started = true;
    if (passes == 1) {
        const png_uint_32 band = png_uint_32(std::max(1, c->sink->bandHeight()));
        c->rows.resize(band);
        for (png_uint_32 y0 = 0; y0 < h; y0 += band) {
            const png_uint_32 count = std::min(band, h - y0);
            c->sink->bandRows(y0, count, c->rows.data());
            png_read_rows(png, c->rows.data(), nullptr, count);
            c->sink->bandDone();
        }
    } else {
        // Every pass adds pixels to rows already read: the whole image is one band.
        c->rows.resize(h);
        c->sink->bandRows(0, h, c->rows.data());
        png_read_image(png, c->rows.data());
        c->sink->bandDone();
    }
    c->everyRowRead = true;
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

PngRead readPng(const uint8_t* data, size_t size, PngRowSink& sink, const PngReadOptions& options) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) return PngRead::Damaged;
    png_infop info = png_create_info_struct(png);
    auto c = std::make_unique<ReadContext>();
    c->data = data;
    c->size = size;
    c->sink = &sink;
    c->options = options;
    const bool ok = info && runRead(png, info, c.get());
    png_destroy_read_struct(&png, &info, nullptr);
    if (ok) return PngRead::Ok;
    return c->declined ? PngRead::Declined : PngRead::Damaged;
}

}  // namespace kb
