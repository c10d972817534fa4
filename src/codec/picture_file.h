#pragma once
// Opening and saving picture files: the format from the content, the size check before any
// allocation, and saves that replace the file whole or not at all.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "codec/open_limits.h"

namespace kb {

enum class ImageKind { Png, Jpeg, Other };

// The format by the file's first bytes: the PNG signature, or a JPEG start-of-image marker
// followed by another marker.
ImageKind sniffImage(const uint8_t* data, size_t size);

// Decodes a file's bytes into a new picture: the format from the content, the header's size
// checked against `limits` before anything is allocated. Nothing outside the result changes,
// whatever the bytes hold.
OpenedImage decodeImage(const uint8_t* data, size_t size, const OpenLimits& limits);

// Reads the file at `path` (mapped, not copied) and decodes it as above. A file that cannot
// be read is not an image.
OpenedImage openImageFile(const QString& path, const OpenLimits& limits);

enum class SaveFormat { Png, Jpeg };

// Writes the layer to `path` atomically: into a new file beside it that replaces the old one
// only once every byte is written (a name that is a symbolic link replaces the link's target).
// Returns false, leaving any old file as it was, when something could not be written.
bool savePictureFile(const TiledLayer& layer, const QString& path, SaveFormat format);

}  // namespace kb
