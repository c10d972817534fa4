#pragma once
// PNG through libpng: rows written straight from a layer's tiles, rows read into a new
// layer's tiles.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "codec/open_limits.h"

class QIODevice;

namespace kb {

// The encoder's settings. The defaults write a child's drawing (large flat areas, hard edges)
// about five times faster than zlib's default level with every filter tried per row, at well
// under twice the size: level 1 spends its time on speed, and with no row filter each row
// goes to zlib as it is, which finds the drawing's long runs of equal pixels by itself. Sub
// and Up make such files 8 and 16 % smaller but cost 20 and 30 % more time; Paeth and the
// adaptive choice cost two to four times as much (figures in docs/performance.md).
struct PngOptions {
    int zlibLevel = 1;
    int filter = 0x08;  // PNG_FILTER_NONE
    int strategy = -1;  // zlib's strategy; -1 keeps libpng's choice
};

// The rows of a picture to write: row(y) is called for y = 0 .. height - 1 in turn and gives
// width * 4 bytes of straight RGBA, valid until the next call.
struct PngRows {
    int width = 0, height = 0;
    std::function<const uint8_t*(int y)> row;
};

// Writes the rows as an 8-bit RGBA PNG. Returns false when the device refused a write.
bool writePng(const PngRows& rows, QIODevice& out, const PngOptions& options = {});

// Writes the layer as an 8-bit RGBA PNG; tiles never written come out in the layer's fill
// colour. Returns false when the device refused a write.
bool writePng(const TiledLayer& layer, QIODevice& out, const PngOptions& options = {});

// Decodes a PNG held in memory into a new layer through the shared reader (core/png_reader.h):
// every colour type and depth converted to 8-bit straight RGBA as stored (16 bits to their
// high byte; gamma and colour profiles ignored), then pasted onto the blank picture through
// its alpha. The header's size is checked against `limits` before anything is allocated. A
// damaged file, a truncated one and one with damaged image data fail; warnings about other
// chunks are ignored.
OpenedImage decodePng(const uint8_t* data, size_t size, const OpenLimits& limits);

}  // namespace kb
