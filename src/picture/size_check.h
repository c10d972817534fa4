#pragma once
// The one check every caller makes before it creates a picture of a new size.
#include <cstdint>

namespace kb {

// Memory the system can still give us, in bytes (MemAvailable), or a large number when unknown.
uint64_t availableMemoryBytes();

// Whether a picture of w x h fits: sides 1 to 50000, and its working set (the picture, the
// magic and sprite layers, the undo list's first copy, plus `workingCopies` full copies that
// the operation at hand needs) takes at most 3/4 of `available` bytes.
bool pictureSizeFits(int64_t w, int64_t h, int workingCopies,
                     uint64_t available = availableMemoryBytes());

}  // namespace kb
