#include "raster/erase_spans.h"

#include <algorithm>
#include <cstring>

#include "raster/rgba_word.h"

namespace kb {

namespace {
// The alpha byte of a pixel, and of the two pixels of a 64-bit word, as loaded from memory.
constexpr uint32_t kAlpha = littleEndian(0xff000000u);
constexpr uint64_t kAlphas = littleEndian(uint64_t(0xff000000ff000000ull));

inline uint32_t word(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Whether any of the 8 pixels at p has alpha other than 0.
inline bool anyAlpha8(const uint8_t* p) {
    uint64_t w[4];
    std::memcpy(w, p, 32);
    return (w[0] | w[1] | w[2] | w[3]) & kAlphas;
}

// The first pixel of [a, b) of the row whose alpha is not 0, or b; 8 pixels at a time.
inline int64_t firstWithAlpha(const uint8_t* row, int64_t a, int64_t b) {
    while (a + 8 <= b && !anyAlpha8(row + a * 4)) a += 8;
    while (a < b && !(word(row + a * 4) & kAlpha)) ++a;
    return a;
}

// One past the last pixel of [a, b) whose alpha is not 0, or a.
inline int64_t endWithAlpha(const uint8_t* row, int64_t a, int64_t b) {
    while (b - 8 >= a && !anyAlpha8(row + (b - 8) * 4)) b -= 8;
    while (b > a && !(word(row + (b - 1) * 4) & kAlpha)) --b;
    return b;
}
}  // namespace

void SpanEraser::erase(TiledLayer& layer, const std::vector<Span>& spans, DamageBands& damage) {
    constexpr int64_t T = TiledLayer::kTile;
    const bool fillHasAlpha = layer.fill().a != 0;
    const ptrdiff_t stride = layer.stride();
    const uint8_t* base = layer.base();
    // First the runs, reading only: in each span part that lies in one tile, from its first to
    // its last pixel whose alpha is not 0 (the whole part where the tile is its fill colour
    // and that has alpha).
    runs_.clear();
    for (const Span& s : spans) {
        const uint32_t rowTiles = uint32_t(s.y / T) * uint32_t(layer.tilesX());
        for (int64_t x = s.x0; x < s.x1;) {
            const int64_t tx = x / T;
            const int64_t end = std::min(s.x1, (tx + 1) * T);
            const uint32_t tile = rowTiles + uint32_t(tx);
            if (!layer.materialised(tile)) {
                if (fillHasAlpha) runs_.push_back({s.y, x, end, tile});
            } else {
                const uint8_t* row = base + s.y * stride;
                const int64_t a = firstWithAlpha(row, x, end);
                const int64_t b = endWithAlpha(row, a, end);
                if (a < b) runs_.push_back({s.y, a, b, tile});
            }
            x = end;
        }
    }
    if (runs_.empty()) return;
    // One write per tile, over the part its runs cover: only tiles that change are recorded.
    written_.clear();
    for (Run& r : runs_) {
        auto it = std::find_if(written_.begin(), written_.end(),
                               [&](const Written& t) { return t.tile == r.tile; });
        const PixelRect rect{r.x0, r.y, r.x1, r.y + 1};
        if (it == written_.end())
            it = written_.insert(written_.end(), {r.tile, rect, {}});
        else
            it->rect = it->rect.united(rect);
        r.written = size_t(it - written_.begin());
    }
    for (Written& t : written_) t.view = layer.write(t.rect);
    // a' = 0 over every run.
    for (const Run& r : runs_) {
        uint8_t* p = written_[r.written].view.at(r.x0, r.y);
        for (int64_t i = 0; i < r.x1 - r.x0; ++i) {
            const uint32_t px = word(p + i * 4) & ~kAlpha;
            std::memcpy(p + i * 4, &px, 4);
        }
        damage.add(r.y, r.x0, r.x1);
    }
}

}  // namespace kb
