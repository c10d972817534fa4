#pragma once
// JPEG through libjpeg-turbo's scanline interface: rows streamed from a layer's tiles when
// writing and into a new layer's tiles when reading, so no whole-image buffer is made.
#include <cstddef>
#include <cstdint>

#include "codec/open_limits.h"

class QIODevice;

namespace kb {

// Writes the layer's colours as an RGB JPEG at quality 95 with full-resolution chroma (4:4:4):
// alpha is dropped, never composited, so transparent pixels keep the colour they hold; tiles
// never written come out in the fill colour (white). Returns false when the device refused a
// write.
bool writeJpeg(const TiledLayer& layer, QIODevice& out, int quality = 95);

// Decodes a JPEG held in memory into a new opaque layer. Colour and greyscale, baseline and
// progressive files open (at most 500 scans); CMYK and YCCK files open converted to RGB (see
// cmykToRgba; a file with an Adobe marker stores the channels inverted). The header's size
// is checked against `limits` (a progressive file also counts its coefficient buffer) before
// anything is allocated. A file the decoder stops on, a truncated one and one whose image
// data is damaged fail; warnings about the rest (stray bytes between segments, unknown
// JFIF or Adobe marker contents, a bad ICC profile) are ignored. Nothing goes to stderr.
OpenedImage decodeJpeg(const uint8_t* data, size_t size, const OpenLimits& limits);

}  // namespace kb
