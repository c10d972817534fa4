/*
 * Copies pixels out of a tiled layer and mask-pastes images or whole layers onto one. Both pastes
 * clip to the destination, go tile by tile, take a write view for just the part concerned and let
 * maskPaste blend into it. The box they return grows by united, which ignores the empty starting
 * box.
 */
#include "raster/layer_region.h"

#include <cstring>

#include "raster/fill.h"
#include "raster/mask_paste.h"

namespace kb {

void readLayer(const TiledLayer& layer, const PixelRect& r, const ImageView& out) {
    layer.forEachTile(r, [&](const PixelRect& part, const uint8_t* px) {
        const PixelRect at = part.translated(-r.x0, -r.y0);
        if (!px) {
            fillRect(out, at, layer.fill());
            return;
        }
        for (int64_t y = 0; y < part.height(); ++y)
            std::memcpy(out.at(at.x0, at.y0 + y), px + y * layer.stride(),
                        size_t(part.width()) * 4);
    });
}

namespace {
bool anyInk(const ImageView& v) {
    for (int y = 0; y < v.h; ++y) {
        const uint8_t* p = v.row(y);
        for (int x = 0; x < v.w; ++x)
            if (p[x * 4 + 3]) return true;
    }
    return false;
}
}  // namespace

PixelRect pasteOntoLayer(TiledLayer& layer, const ImageView& src, int64_t dx, int64_t dy) {
    const PixelRect target = PixelRect{dx, dy, dx + src.w, dy + src.h}.intersected(layer.bounds());
    PixelRect written;
    if (target.empty()) return written;
    constexpr int64_t T = TiledLayer::kTile;
    for (int64_t ty = target.y0 / T; ty <= (target.y1 - 1) / T; ++ty)
        for (int64_t tx = target.x0 / T; tx <= (target.x1 - 1) / T; ++tx) {
            const PixelRect part =
                PixelRect{tx * T, ty * T, (tx + 1) * T, (ty + 1) * T}.intersected(target);
            // Back in src's coordinates: with dx = -10, layer column 0 reads src column 10.
            const ImageView from = src.sub(part.translated(-dx, -dy));
            // Tested before layer.write is called, so a tile that gets no ink is never opened for
            // writing.
            if (!anyInk(from)) continue;
            const ImageView to = layer.write(part).local();
            maskPaste(to, from, 0, 0);
            written = written.united(part);
        }
    return written;
}

PixelRect pasteLayer(TiledLayer& dst, const TiledLayer& src, int64_t dx, int64_t dy) {
    PixelRect written;
    for (uint32_t t : src.inkedTiles()) {
        const PixelRect from = src.tileRect(t);
        const PixelRect to = from.translated(dx, dy).intersected(dst.bounds());
        if (to.empty()) continue;
        // ImageView has no const form; the cast is sound because maskPaste only reads its source.
        const ImageView tile{const_cast<uint8_t*>(src.tilePixels(t)), int(from.width()),
                             int(from.height()), src.stride()};
        // The tile's corner relative to the clipped view: a tile at column 0 moved by dx = -10
        // gives -10, and maskPaste drops its first ten columns.
        maskPaste(dst.write(to).local(), tile, from.x0 + dx - to.x0, from.y0 + dy - to.y0);
        written = written.united(to);
    }
    return written;
}

}  // namespace kb
