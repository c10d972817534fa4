#include "picture/canvas_renderer.h"

#include "raster/checkerboard.h"
#include "raster/display_blend.h"

namespace kb {

namespace {
uint32_t* rowAt(uint32_t* out, ptrdiff_t stride, int64_t y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + y * stride);
}

void renderLayer(const TiledLayer& layer, const PixelRect& part, int64_t lx, int64_t ly,
                 const PixelRect& r, uint32_t* out, ptrdiff_t stride) {
    // part: canvas pixels to paint; the layer's pixel (0,0) is at canvas (lx, ly).
    layer.forEachTile(part.translated(-lx, -ly), [&](const PixelRect& t, const uint8_t* px) {
        for (int64_t y = t.y0; y < t.y1; ++y) {
            uint32_t* dst = rowAt(out, stride, y + ly - r.y0) + (t.x0 + lx - r.x0);
            if (px)
                blendRowOver(dst, px + (y - t.y0) * layer.stride(), t.width());
            else
                blendColourOver(dst, layer.fill(), t.width());
        }
    });
}
// A frozen image in place of its layer: only the image shows.
void renderFrozen(const FrozenImage& f, const PixelRect& part, int64_t lx, int64_t ly,
                  const PixelRect& r, uint32_t* out, ptrdiff_t stride) {
    const PixelRect at = f.rect.translated(lx, ly).intersected(part);
    if (at.empty()) return;
    const ImageView v = f.px->view();
    for (int64_t y = at.y0; y < at.y1; ++y)
        blendRowOver(rowAt(out, stride, y - r.y0) + (at.x0 - r.x0),
                     v.at(at.x0 - lx - f.rect.x0, y - ly - f.rect.y0), at.width());
}

void renderPlaced(const TiledLayer& layer, const Placement& p, const PixelRect& part,
                  const PixelRect& r, uint32_t* out, ptrdiff_t stride) {
    if (p.frozen.px)
        renderFrozen(p.frozen, part, p.x, p.y, r, out, stride);
    else
        renderLayer(layer, part, p.x, p.y, r, out, stride);
}
}  // namespace

void renderCanvas(const CanvasView& view, const PixelRect& r, Rgba background, uint32_t* out,
                  ptrdiff_t stride) {
    const uint32_t bg = packOpaque(background);
    for (int64_t y = 0; y < r.height(); ++y) std::fill_n(rowAt(out, stride, y), r.width(), bg);
    const Layers& layers = view.layers();
    for (const Placement& p : view.placements()) {
        const PixelRect part = view.placedRect(p).intersected(r);
        if (part.empty()) continue;
        switch (p.id) {
            case LayerId::Checkerboard:
                drawCheckerboardOpaque(rowAt(out, stride, part.y0 - r.y0) + (part.x0 - r.x0),
                                       stride, part.translated(-p.x, -p.y), layers.checkerA,
                                       layers.checkerB);
                break;
            case LayerId::Picture:
                renderLayer(layers.img, part, p.x, p.y, r, out, stride);
                break;
            case LayerId::Overlay:
                renderPlaced(view.overlayShown(), p, part, r, out, stride);
                break;
            case LayerId::Sprite:
                renderPlaced(layers.img_unko, p, part, r, out, stride);
                break;
        }
    }
}

}  // namespace kb
