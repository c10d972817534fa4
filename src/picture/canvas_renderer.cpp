#include "picture/canvas_renderer.h"

#include <algorithm>

#include "raster/checkerboard.h"
#include "raster/display_blend.h"

namespace kb {

namespace {

// Composes canvas rows one at a time, in the order the picture lies in memory: each row of
// a layer is read as long spans (consecutive materialised tiles of one row are contiguous in
// the layer's buffer), and the destination row stays in the cache while every placement is
// drawn onto it. What lies under the picture is drawn only where the picture is not opaque:
// an opaque pixel hides it exactly, so skipping it changes no pixel.
class RowComposer {
  public:
    RowComposer(const CanvasView& view, Rgba background, int64_t canvasX0)
        : view_(view), placements_(view.placements()), bg_(packOpaque(background)), x0_(canvasX0) {}

    // Canvas pixels [x0, x1) of canvas row y onto `row` (whose first word is canvas pixel
    // (canvasX0, y)): the background and placements [0, level).
    void compose(size_t level, int64_t y, int64_t x0, int64_t x1, uint32_t* row) const {
        if (x1 <= x0) return;
        if (level == 0) {
            std::fill(row + (x0 - x0_), row + (x1 - x0_), bg_);
            return;
        }
        const Placement& p = placements_[level - 1];
        const int64_t s0 = std::max(x0, p.x), s1 = std::min(x1, p.x + p.w);
        const bool meets = y >= p.y && y < p.y + p.h && s0 < s1;
        if (!meets) {
            compose(level - 1, y, x0, x1, row);
            return;
        }
        if (p.id == LayerId::Picture) {
            compose(level - 1, y, x0, s0, row);
            compose(level - 1, y, s1, x1, row);
            pictureOver(level - 1, view_.layers().img, p, y, s0, s1, row);
            return;
        }
        compose(level - 1, y, x0, x1, row);
        uint32_t* dst = row + (s0 - x0_);
        if (p.id != LayerId::Checkerboard) {
            if (p.layer) placedOver(*p.layer, p, y, s0, s1, dst);
        } else {
            const Layers& layers = view_.layers();
            drawCheckerboardOpaque(dst, 0, {s0 - p.x, y - p.y, s1 - p.x, y - p.y + 1},
                                   layers.checkerA, layers.checkerB);
        }
    }

  private:
    // Calls fn(layerX0, layerX1, firstPixelOrNull) for the runs of layer row ly between
    // layer columns [lx0, lx1) that are all materialised (pointer to the first pixel) or all
    // the fill colour (null).
    template <class Fn>
    static void forEachRun(const TiledLayer& layer, int64_t ly, int64_t lx0, int64_t lx1, Fn&& fn) {
        constexpr int64_t T = TiledLayer::kTile;
        const size_t rowTiles = size_t(ly / T) * size_t(layer.tilesX());
        const uint8_t* rowPx = layer.base() ? layer.base() + ly * layer.stride() : nullptr;
        int64_t x = lx0;
        while (x < lx1) {
            const bool mat = layer.materialised(rowTiles + size_t(x / T));
            int64_t end = std::min(lx1, (x / T + 1) * T);
            while (end < lx1 && layer.materialised(rowTiles + size_t(end / T)) == mat)
                end = std::min(lx1, end + T);
            fn(x, end, mat ? rowPx + x * 4 : static_cast<const uint8_t*>(nullptr));
            x = end;
        }
    }

    // A layer (or the frozen image in its place) over canvas pixels [s0, s1) of row y, all
    // inside the placement; dst is canvas pixel s0.
    void placedOver(const TiledLayer& layer, const Placement& p, int64_t y, int64_t s0, int64_t s1,
                    uint32_t* dst) const {
        if (p.frozen.px) {
            const PixelRect at = p.frozen.rect.translated(p.x, p.y).intersected({s0, y, s1, y + 1});
            if (at.empty()) return;
            const ImageView v = p.frozen.px->view();
            blendRowOver(dst + (at.x0 - s0),
                         v.at(at.x0 - p.x - p.frozen.rect.x0, y - p.y - p.frozen.rect.y0),
                         at.width());
            return;
        }
        const int64_t ly = y - p.y;
        if (ly >= layer.height()) return;
        const int64_t lx1 = std::min(s1 - p.x, int64_t(layer.width()));
        forEachRun(layer, ly, s0 - p.x, lx1, [&](int64_t a, int64_t b, const uint8_t* px) {
            uint32_t* d = dst + (a + p.x - s0);
            if (px)
                blendRowOver(d, px, b - a);
            else
                blendColourOver(d, layer.fill(), b - a);
        });
    }

    // The picture over canvas pixels [s0, s1) of row y; what lies under it (the background
    // and placements [0, level)) is composed only under pixels that are not opaque.
    void pictureOver(size_t level, const TiledLayer& pic, const Placement& p, int64_t y, int64_t s0,
                     int64_t s1, uint32_t* row) const {
        const int64_t ly = y - p.y;
        if (ly >= pic.height()) {
            compose(level, y, s0, s1, row);
            return;
        }
        const int64_t lx1 = std::min(s1 - p.x, int64_t(pic.width()));
        compose(level, y, std::max(lx1 + p.x, s0), s1, row);  // past the picture's edge
        forEachRun(pic, ly, s0 - p.x, lx1, [&](int64_t a, int64_t b, const uint8_t* px) {
            const int64_t c0 = a + p.x;  // canvas x of layer pixel a
            uint32_t* d = row + (c0 - x0_);
            if (!px) {
                if (pic.fill().a == 255) {
                    std::fill(d, d + (b - a), packOpaque(pic.fill()));
                } else {
                    compose(level, y, c0, c0 + (b - a), row);
                    blendColourOver(d, pic.fill(), b - a);
                }
                return;
            }
            const int64_t n = b - a;
            int64_t i = 0;
            while (i < n) {
                i += copyOpaquePrefix(d + i, px + i * 4, n - i);
                if (i == n) break;
                const int64_t k = seeThroughPrefix(px + i * 4, n - i);
                compose(level, y, c0 + i, c0 + i + k, row);
                blendRowOver(d + i, px + i * 4, k);
                i += k;
            }
        });
    }

    const CanvasView& view_;
    const std::vector<Placement>& placements_;
    uint32_t bg_;
    int64_t x0_;
};

}  // namespace

void renderCanvas(const CanvasView& view, const PixelRect& r, Rgba background, uint32_t* out,
                  ptrdiff_t stride) {
    const RowComposer composer(view, background, r.x0);
    const size_t levels = view.placements().size();
    for (int64_t y = r.y0; y < r.y1; ++y) {
        uint32_t* row =
            reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + (y - r.y0) * stride);
        composer.compose(levels, y, r.x0, r.x1, row);
    }
}

}  // namespace kb
