#pragma once
// The program's one PNG reader, through libpng: opened pictures (codec/png_codec) and the
// brush record's sprites (core/record_file) both decode through it. Every colour type and
// depth comes out as 8-bit straight RGBA as stored: palette and tRNS to alpha, grey copied to
// the three colours, opaque alpha added; gamma, colour profiles, text and every other chunk
// that does not make the pixels are skipped.
//
// What fails: anything libpng stops on before the last row is read (a damaged or missing
// critical chunk, a checksum error in one, a file that ends early, a side over `maxSide`) and
// any complaint about the image data (IDAT: a damaged or short compressed stream). Once every
// row is read, whatever follows is ignored: bytes after the end of the compressed stream, a
// missing IEND, damaged chunks after the image. Warnings about the other chunks (an invalid
// tRNS, a wrong ancillary checksum) are ignored and the pixels libpng produced are used.
// libpng's own messages never reach standard error.
#include <cstddef>
#include <cstdint>

namespace kb {

// How 16-bit samples become 8 bits.
enum class Png16 {
    HighByte,  // v >> 8, the high byte as stored
    Scaled,    // v * 255 / 65535, rounded
};

struct PngReadOptions {
    Png16 sixteen = Png16::HighByte;
    // Headers with a wider or taller side are refused by libpng before anything else.
    uint32_t maxSide = 0x7fffffff;
};

struct PngHeader {
    uint32_t width = 0, height = 0;
    bool alpha = false;       // an alpha channel or a tRNS chunk: not every pixel is opaque
    bool interlaced = false;  // Adam7: rows arrive in passes, the whole image at once
};

// Where the decoded rows go. The reader asks for rows band by band, top to bottom, each row
// width * 4 bytes; an interlaced image is asked for as one band of every row.
class PngRowSink {
  public:
    virtual ~PngRowSink() = default;
    // The header has been read and nothing is allocated yet. Returning false stops reading:
    // the file is then neither damaged nor read (PngRead::Declined).
    virtual bool start(const PngHeader& header) = 0;
    // How many rows a band should have (used for files that are not interlaced).
    virtual int bandHeight() const = 0;
    // Pointers to the rows y0 .. y0 + count - 1 for the reader to fill.
    virtual void bandRows(uint32_t y0, uint32_t count, uint8_t** rows) = 0;
    // Every row of the band asked for last is filled.
    virtual void bandDone() = 0;
};

enum class PngRead { Ok, Damaged, Declined };

// Decodes the PNG held in memory into `sink`. After Damaged the sink may hold part of the
// image; the caller drops it.
PngRead readPng(const uint8_t* data, size_t size, PngRowSink& sink,
                const PngReadOptions& options = {});

}  // namespace kb
