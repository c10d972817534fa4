#pragma once
// What an image file may cost to open, and how opening it ended.
#include <cstdint>

#include "raster/tiled_layer.h"

namespace kb {

struct OpenLimits {
    uint64_t available = 0;  // memory the system can still give, in bytes
    uint64_t heldBytes = 0;  // memory that stays held while the file is decoded (the picture)
};

enum class OpenError { None, NotAnImage, TooLarge };

struct OpenedImage {
    OpenError error = OpenError::NotAnImage;
    TiledLayer picture;  // the image pasted onto a blank picture; valid when error is None
};

}  // namespace kb
