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
// progressive files open (at most 500 scans); CMYK files are refused. The header's size is
// checked against `limits` (a progressive file also counts its coefficient buffer) before
// anything is allocated. A damaged file, a truncated one and any decoder warning fail.
OpenedImage decodeJpeg(const uint8_t* data, size_t size, const OpenLimits& limits);

}  // namespace kb
