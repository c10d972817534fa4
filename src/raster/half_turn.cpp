/*
 * Turns a tiled layer by 180 degrees, one source tile at a time. halfTurnInked first gives dst the
 * size and fill colour of src, then passes each inked tile to halfTurnRect. That reverses rows
 * where the tile has pixels, and leaves tiles without any to fillTurned.
 */
#include "raster/half_turn.h"

#include <cstring>

#include "raster/fill.h"

namespace kb {

namespace {
// dst[n - 1 - i] = src[i] for whole pixels.
void reverseRow(uint8_t* dst, const uint8_t* src, int64_t n) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst);
    for (int64_t i = 0; i < n; ++i) {
        uint32_t v;
        std::memcpy(&v, src + i * 4, 4);
        std::memcpy(d + (n - 1 - i), &v, 4);
    }
}

// Every pixel of r in dst becomes c, skipping tiles never written whose fill colour is c.
void fillTurned(TiledLayer& dst, const PixelRect& r, Rgba c) {
    // The turned part of one src tile can straddle up to four dst tiles when the layer size is no
    // multiple of T, so each is decided on its own.
    constexpr int64_t T = TiledLayer::kTile;
    for (int64_t ty = r.y0 / T; ty <= (r.y1 - 1) / T; ++ty)
        for (int64_t tx = r.x0 / T; tx <= (r.x1 - 1) / T; ++tx) {
            const size_t i = size_t(ty) * size_t(dst.tilesX()) + size_t(tx);
            if (!dst.materialised(i) && dst.fill() == c) continue;
            const PixelRect part = dst.tileRect(i).intersected(r);
            const ImageView v = dst.write(part).local();
            fillRect(v, v.bounds(), c);
        }
}
}  // namespace

void halfTurnRect(const TiledLayer& src, const PixelRect& r, TiledLayer& dst) {
    const int w = src.width(), h = src.height();
    src.forEachTile(r, [&](const PixelRect& part, const uint8_t* px) {
        // With w = 100, columns 10 to 30 (end excluded) land on 70 to 90.
        const PixelRect turned = halfTurned(part, w, h);
        if (!px) {
            fillTurned(dst, turned, src.fill());
            return;
        }
        const WriteView v = dst.write(turned);
        // The part's top row lands on the bottom row of `turned`, hence h - 1 - y.
        for (int64_t y = part.y0; y < part.y1; ++y)
            reverseRow(v.at(turned.x0, h - 1 - y), px + (y - part.y0) * src.stride(), part.width());
    });
}

void halfTurnInked(const TiledLayer& src, TiledLayer& dst) {
    if (dst.width() != src.width() || dst.height() != src.height())
        dst = TiledLayer(src.width(), src.height(), src.fill());
    else
        dst.reset(src.fill());
    for (uint32_t t : src.inkedTiles()) halfTurnRect(src, src.tileRect(t), dst);
}

}  // namespace kb
