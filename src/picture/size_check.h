#pragma once
// The one check every caller makes before it creates a picture of a new size.
#include <cstdint>

namespace kb {

// Whether a picture of w x h fits: sides 1 to 50000, and its working set (the picture, the
// magic and sprite layers, the undo list's first copy, plus `workingCopies` full copies that
// the operation at hand needs) fits the memory budget of `available` bytes (core/memory_probe.h).
bool pictureSizeFits(int64_t w, int64_t h, int workingCopies, uint64_t available);

// The same memory rule without the 1 to 50000 side rule, for a picture that arrives with a
// file: the new picture's working set (as above, with `workingCopies`) plus `otherBytes` that
// stay held while it is made (the current picture, until the new one replaces it) fits the
// memory budget of `available` bytes. Sides below 1 never fit.
bool workingSetFits(int64_t w, int64_t h, int workingCopies, uint64_t otherBytes,
                    uint64_t available);

}  // namespace kb
