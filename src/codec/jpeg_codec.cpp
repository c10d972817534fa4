#include "codec/jpeg_codec.h"

#include <QIODevice>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "codec/layer_rows.h"
#include "picture/size_check.h"
#include "raster/cmyk_to_rgb.h"

// libjpeg reports errors through its error manager, which jumps back to the setjmp in the
// function driving it. Those functions keep every object with a destructor in a context made
// before setjmp, and the callbacks libjpeg runs hold none, so a jump skips no destructor.

namespace kb {

namespace {

struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    bool endMissing = false;  // the data ran out once the image was being decoded
};

[[noreturn]] void onJpegError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump, 1);
}
// Warnings that leave the image data whole: stray bytes between segments, and markers the
// pixels do not depend on (a JFIF version from the future, an Adobe transform code nobody
// knows, a damaged ICC profile). The data running out once decoding has begun is let pass
// here and judged when the rows are out (everyScanIsIn): should a scan lack data it needs,
// the decoder says so (JWRN_HIT_MARKER), which fails the file; a file cut between two scans
// is told by what its scans have covered. Every other warning is about the image data itself
// (a premature end, a bad Huffman code, a lost restart marker, a broken progression).
bool harmlessWarning(j_common_ptr cinfo) {
    switch (cinfo->err->msg_code) {
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_JFIF_MAJOR:
        case JWRN_ADOBE_XFORM:
        case JWRN_BOGUS_ICC:
            return true;
        case JWRN_JPEG_EOF: {
            if (!cinfo->is_decompressor) return false;
            if (reinterpret_cast<j_decompress_ptr>(cinfo)->output_height == 0) return false;
            reinterpret_cast<ErrorJump*>(cinfo->err)->endMissing = true;
            return true;
        }
        default:
            return false;
    }
}

// Level -1 is a warning: a harmless one is ignored and the decoder goes on; any other is a
// failure here. Other levels are trace messages, which are ignored. Nothing is printed.
void onJpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && !harmlessWarning(cinfo))
        std::longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump, 1);
}

// libjpeg calls the progress monitor before each step of input, so it sees every scan while
// its data is read. It limits the number of scans (a progressive file with very many costs a
// decoder pass over the coefficients per scan; a hostile file can hold thousands) and notes
// which components the scans have held.
constexpr int kMaxScans = 500;
struct ScanWatch {
    jpeg_progress_mgr mgr{};  // first, so libjpeg's pointer to it is the watch
    uint32_t componentsSeen = 0;
};
void noteScan(j_decompress_ptr cinfo) {
    auto* w = reinterpret_cast<ScanWatch*>(cinfo->progress);
    for (int i = 0; i < cinfo->comps_in_scan; ++i)
        w->componentsSeen |= 1u << cinfo->cur_comp_info[i]->component_index;
}
void watchScans(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans)
        std::longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump, 1);
    noteScan(d);
}

// Whether the scans read so far hold the whole image: in a progressive file every coefficient
// of every component refined to its last bit (coef_bits 0; -1 is never sent), in a sequential
// one every component in some scan. Asked only of a file whose data ran out: one that ends
// with its end marker is as its encoder meant it.
bool everyScanIsIn(j_decompress_ptr cinfo) {
    if (cinfo->progressive_mode) {
        for (int c = 0; c < cinfo->num_components; ++c)
            for (int k = 0; k < DCTSIZE2; ++k)
                if (cinfo->coef_bits[c][k] != 0) return false;
        return true;
    }
    noteScan(cinfo);
    return reinterpret_cast<ScanWatch*>(cinfo->progress)->componentsSeen ==
           (1u << cinfo->num_components) - 1;
}

// ---- Writing ----

constexpr size_t kOutBuffer = 1 << 18;

struct WriteContext {
    jpeg_destination_mgr dest;  // first, so libjpeg's pointer to it is the context
    QIODevice* out;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(kOutBuffer);
    std::optional<LayerRowReader> rows;
};

void initDestination(j_compress_ptr cinfo) {
    auto* c = reinterpret_cast<WriteContext*>(cinfo->dest);
    c->dest.next_output_byte = c->buffer.data();
    c->dest.free_in_buffer = c->buffer.size();
}
void writeBytes(j_compress_ptr cinfo, size_t n) {
    auto* c = reinterpret_cast<WriteContext*>(cinfo->dest);
    if (c->out->write(reinterpret_cast<const char*>(c->buffer.data()), qint64(n)) != qint64(n))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}
boolean emptyBuffer(j_compress_ptr cinfo) {
    writeBytes(cinfo, kOutBuffer);
    initDestination(cinfo);
    return TRUE;
}
void termDestination(j_compress_ptr cinfo) {
    auto* c = reinterpret_cast<WriteContext*>(cinfo->dest);
    writeBytes(cinfo, c->buffer.size() - c->dest.free_in_buffer);
}

bool runJpegWrite(jpeg_compress_struct* cinfo, WriteContext* c, const TiledLayer* layer,
                  int quality) {
    if (setjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump)) return false;
    jpeg_create_compress(cinfo);
    c->dest.init_destination = initDestination;
    c->dest.empty_output_buffer = emptyBuffer;
    c->dest.term_destination = termDestination;
    cinfo->dest = &c->dest;
    cinfo->image_width = JDIMENSION(layer->width());
    cinfo->image_height = JDIMENSION(layer->height());
    // The layer's RGBA rows go in as they are; the fourth byte is skipped.
    cinfo->input_components = 4;
    cinfo->in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    for (int i = 0; i < cinfo->num_components; ++i)
        cinfo->comp_info[i].h_samp_factor = cinfo->comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(cinfo, TRUE);
    for (int y = 0; y < layer->height(); ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(c->rows->row(y));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

// ---- Reading ----

struct ReadContext {
    OpenLimits limits;
    OpenError error = OpenError::NotAnImage;
    std::optional<LayerBandWriter> band;
    std::vector<JSAMPROW> rowPointers;
    ScanWatch scans;
};

bool runJpegRead(jpeg_decompress_struct* cinfo, ReadContext* c, const uint8_t* data, size_t size) {
    if (setjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump)) return false;
    jpeg_create_decompress(cinfo);
    c->scans.mgr.progress_monitor = watchScans;
    cinfo->progress = &c->scans.mgr;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    // CMYK and YCCK files are decoded to CMYK (libjpeg-turbo turns YCCK into CMYK) and made
    // RGB here, in the rows the layer already holds; every other file straight to RGBA.
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    // A progressive file keeps every coefficient until its last scan: 2 bytes per sample,
    // up to 8 bytes a pixel (CMYK), counted as two more copies of the picture.
    const int copies = cinfo->progressive_mode ? 2 : 0;
    if (!workingSetFits(cinfo->image_width, cinfo->image_height, copies, c->limits.heldBytes,
                        c->limits.available)) {
        c->error = OpenError::TooLarge;
        return false;
    }
    const uint64_t w = cinfo->image_width, h = cinfo->image_height;
    cinfo->mem->max_memory_to_use = long(std::min<uint64_t>(
        LONG_MAX, w * h * 4 * uint64_t(copies) + uint64_t(64) * w * 4 * 4 + (16 << 20)));
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;  // RGBA: alpha 255
    // Files with an Adobe marker store CMYK inverted.
    const bool inverted = cinfo->saw_Adobe_marker;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 4) ERREXIT(cinfo, JERR_BAD_IN_COLORSPACE);

    c->band.emplace(int(w), int(h), true);
    LayerBandWriter& b = *c->band;
    c->rowPointers.resize(size_t(b.bandHeight()));
    for (int y0 = 0; y0 < int(h); y0 += b.bandHeight()) {
        const int rows = std::min(b.bandHeight(), int(h) - y0);
        b.beginBand(y0, rows);
        for (int i = 0; i < rows; ++i) c->rowPointers[i] = b.bandRow(i);
        int done = 0;
        while (done < rows) {
            const int got = int(
                jpeg_read_scanlines(cinfo, c->rowPointers.data() + done, JDIMENSION(rows - done)));
            // Converted while the rows are still in the cache.
            if (cmyk)
                for (int i = done; i < done + got; ++i)
                    cmykToRgba(c->rowPointers[i], int64_t(w), inverted);
            done += got;
        }
        b.commit();
    }
    if (reinterpret_cast<ErrorJump*>(cinfo->err)->endMissing && !everyScanIsIn(cinfo)) return false;
    jpeg_finish_decompress(cinfo);
    return true;
}

}  // namespace

bool writeJpeg(const TiledLayer& layer, QIODevice& out, int quality) {
    auto errors = std::make_unique<ErrorJump>();
    auto cinfo = std::make_unique<jpeg_compress_struct>();
    cinfo->err = jpeg_std_error(&errors->mgr);
    errors->mgr.error_exit = onJpegError;
    errors->mgr.emit_message = onJpegMessage;
    auto c = std::make_unique<WriteContext>();
    c->out = &out;
    c->rows.emplace(layer);
    const bool ok = runJpegWrite(cinfo.get(), c.get(), &layer, quality);
    jpeg_destroy_compress(cinfo.get());
    return ok;
}

OpenedImage decodeJpeg(const uint8_t* data, size_t size, const OpenLimits& limits) {
    OpenedImage result;
    auto errors = std::make_unique<ErrorJump>();
    auto cinfo = std::make_unique<jpeg_decompress_struct>();
    cinfo->err = jpeg_std_error(&errors->mgr);
    errors->mgr.error_exit = onJpegError;
    errors->mgr.emit_message = onJpegMessage;
    auto c = std::make_unique<ReadContext>();
    c->limits = limits;
    const bool ok = runJpegRead(cinfo.get(), c.get(), data, size);
    jpeg_destroy_decompress(cinfo.get());
    if (!ok) {
        result.error = c->error;
        return result;
    }
    result.error = OpenError::None;
    result.picture = std::move(c->band->layer());
    return result;
}

}  // namespace kb
