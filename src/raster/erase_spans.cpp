#include "raster/erase_spans.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "raster/fill.h"

namespace kb {

namespace {
// Pixels are R, G, B, A in memory: on a little-endian machine alpha is the top byte.
static_assert(std::endian::native == std::endian::little);
constexpr uint32_t kAlpha = 0xff000000u;

inline uint32_t word(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
}  // namespace

void eraseSpans(TiledLayer& layer, const std::vector<Span>& spans, DamageBands& damage) {
    constexpr int64_t T = TiledLayer::kTile;
    const bool fillHasAlpha = layer.fill().a != 0;
    const ptrdiff_t stride = layer.stride();
    for (const Span& s : spans) {
        const int64_t ty = s.y / T;
        for (int64_t x = s.x0; x < s.x1;) {
            const int64_t tx = x / T;
            const int64_t end = std::min(s.x1, (tx + 1) * T);
            const size_t tile = size_t(ty) * size_t(layer.tilesX()) + size_t(tx);
            int64_t first = x, last = end;  // the run to erase: [first, last)
            if (!layer.materialised(tile)) {
                if (!fillHasAlpha) first = last;  // transparent already
            } else {
                const uint8_t* row =
                    layer.tilePixels(tile) + (s.y - ty * T) * stride + (x - tx * T) * 4;
                const int64_t n = end - x;
                int64_t a = 0, b = n;
                while (a < n && !(word(row + a * 4) & kAlpha)) ++a;
                while (b > a && !(word(row + (b - 1) * 4) & kAlpha)) --b;
                first = x + a;
                last = x + b;
            }
            if (first < last) {
                const PixelRect run{first, s.y, last, s.y + 1};
                clearAlpha(layer.write(run).sub(run));
                damage.add(s.y, first, last);
            }
            x = end;
        }
    }
}

}  // namespace kb
