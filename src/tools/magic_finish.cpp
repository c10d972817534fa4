/*
 * A finish is a table row of transforms applied to one snapshot of the magic layer's inked box.
 * For each copy, the code finds where the box lands, fills a buffer of that size by looking up the
 * source pixel of each destination pixel, and pastes it before the next copy reuses the buffer.
 * The size estimate follows the same boxes, so the two functions must change together.
 */
#include "tools/magic_finish.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "raster/layer_region.h"

namespace kb {

namespace {
constexpr Transform kMirror{true, false, 0};
constexpr Transform kFlip{false, true, 0};
constexpr Transform kMirrorFlip{true, true, 0};
constexpr Transform rotated(double d) { return {false, false, d}; }
constexpr Transform mirroredRotated(double d) { return {true, false, d}; }

// The row order is the numbering: yuki_hana 1 is row 0. Rows leave out the untransformed dabs,
// which the caller merges itself, so counts of 1, 3 and 5 give 2, 4 and 6 figures.
const MagicFinish kFinishes[6] = {
    {"yuki2_end", {kMirror}, 1, true},
    {"hana2_end", {rotated(180)}, 1, false},
    {"yuki4_end", {kMirror, kFlip, kMirrorFlip}, 3, false},
    {"hana4_end", {rotated(90), rotated(270), rotated(180)}, 3, false},
    {"yuki6_end",
     {kMirror, mirroredRotated(-120), rotated(120), rotated(-120), mirroredRotated(120)},
     5,
     false},
    {"hana6_end", {rotated(60), rotated(-60), rotated(120), rotated(-120), rotated(180)}, 5, false},
};
}  // namespace

const MagicFinish* magicFinish(int yuki_hana) {
    return yuki_hana >= 1 && yuki_hana <= 6 ? &kFinishes[yuki_hana - 1] : nullptr;
}

uint64_t magicFinishBytes(const TiledLayer& magic, int yuki_hana) {
    const MagicFinish* f = magicFinish(yuki_hana);
    const PixelRect box = magic.inkBounds();
    if (!f || box.empty()) return 0;
    // A copy with nothing inside the picture takes nothing (and is skipped when pasting).
    auto bytes = [](const PixelRect& r) {
        return r.empty() ? 0 : uint64_t(r.width()) * uint64_t(r.height()) * 4;
    };
    // Copies share one buffer in turn, so the largest counts, not the sum. A 100 x 50 box with a
    // mirrored copy of equal size needs 20,000 + 20,000 = 40,000 bytes.
    uint64_t largest = 0;
    for (int i = 0; i < f->count; ++i)
        largest = std::max(
            largest, bytes(SampleMap(magic.width(), magic.height(), f->copies[i]).imageOf(box)));
    return bytes(box) + largest;
}

namespace {
// Working copies kept between finishes (the pages stay mapped); big ones are let go.
struct Scratch {
    std::vector<uint32_t> held, copy;
    void release() {
        constexpr size_t kKeep = size_t(16) << 20;  // pixels
        // Swapping with an empty vector gives the memory back, which clear() would not. The limit
        // is 16,777,216 pixels, or 64 MiB, for each buffer.
        if (held.capacity() > kKeep) std::vector<uint32_t>().swap(held);
        if (copy.capacity() > kKeep) std::vector<uint32_t>().swap(copy);
    }
};
thread_local Scratch scratch;
}  // namespace

PixelRect pasteMagicCopies(TiledLayer& magic, TiledLayer& picture, int yuki_hana) {
    const MagicFinish* f = magicFinish(yuki_hana);
    const PixelRect box = magic.inkBounds();
    if (!f || box.empty()) return {};
    // Everything the layer may show lies in its inked box; every other pixel has alpha 0 and
    // leaves what a copy is pasted onto as it is.
    Scratch& s = scratch;
    // The snapshot is taken before any paste, so a copy never reads pixels that a paste has just
    // written, even when the target is the magic layer.
    s.held.resize(size_t(box.width() * box.height()));
    const ImageView held{reinterpret_cast<uint8_t*>(s.held.data()), int(box.width()),
                         int(box.height()), ptrdiff_t(box.width()) * 4};
    readLayer(magic, box, held);
    TiledLayer& target = f->ontoMagicLayer ? magic : picture;
    PixelRect changed;
    for (int i = 0; i < f->count; ++i) {
        const SampleMap map(magic.width(), magic.height(), f->copies[i]);
        const PixelRect region = map.imageOf(box);
        if (region.empty()) continue;
        // Zeroed anew for each copy: pixels the row callback does not reach must have alpha 0, or
        // remains of the previous copy would be pasted.
        s.copy.assign(size_t(region.width() * region.height()), 0);  // kUncovered
        const ImageView copy{reinterpret_cast<uint8_t*>(s.copy.data()), int(region.width()),
                             int(region.height()), ptrdiff_t(region.width()) * 4};
        for (int64_t y = region.y0; y < region.y1; ++y) {
            uint32_t* row = s.copy.data() + (y - region.y0) * region.width();
            const uint32_t* from = s.held.data();
            map.rowWithin(region.x0, y, region.width(), box,
                          [&](int64_t k, int64_t sx, int64_t sy) {
                              // Source coordinates are made relative to the box: with a box 100
                              // wide starting at (10, 20), source (12, 23) is element 3 * 100 + 2
                              // = 302.
                              row[k] = from[(sy - box.y0) * box.width() + (sx - box.x0)];
                          });
        }
        changed = changed.united(pasteOntoLayer(target, copy, region.x0, region.y0));
    }
    s.release();
    return f->ontoMagicLayer ? PixelRect{} : changed;
}

}  // namespace kb
