/*
 * Pastes a shifted copy of one tiled layer onto a blank one. It first marks the dst tiles that
 * some contributing src tile reaches, then goes band by band, joining neighbouring marked tiles
 * into runs and opening each run with overwrite. Each row of a run is then written in full: blank,
 * pasted pixels, blank. Unmarked tiles are left alone.
 */
#include "raster/moved_onto_blank.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

#include "raster/blank_paste.h"

namespace kb {

namespace {
constexpr Rgba kBlankColour{255, 255, 255, 0};
constexpr int64_t T = TiledLayer::kTile;

void fillPixels(uint8_t* row, int64_t n, Rgba c) {
    uint32_t v;
    std::memcpy(&v, &c, 4);
    for (int64_t i = 0; i < n; ++i) std::memcpy(row + i * 4, &v, 4);
}

// Pixels [x0, x1) of row y of `out` (dst coordinates), src row ly read at x - dx.
void pasteRow(const WriteView& out, int64_t y, const TiledLayer& src, int64_t ly, int64_t x0,
              int64_t x1, int64_t dx, Rgba srcFillPasted) {
    const size_t rowTiles = size_t(ly / T) * size_t(src.tilesX());
    const uint8_t* srcRow = src.base() ? src.base() + ly * src.stride() : nullptr;
    int64_t x = x0;
    while (x < x1) {
        const int64_t sx = x - dx;
        // Stops at the next src tile border, expressed in dst coordinates: with dx = 10, the first
        // src tile ends at dst column T + 10. Each piece thus lies in one src tile, stored or not
        // as a whole.
        const int64_t end = std::min(x1, (sx / T + 1) * T + dx);
        uint8_t* d = out.at(x, y);
        if (src.materialised(rowTiles + size_t(sx / T))) {
            // Copied and pasted in pieces that stay in the first-level cache.
            for (int64_t a = x; a < end; a += 1024) {
                const int64_t n = std::min<int64_t>(1024, end - a);
                std::memcpy(d + (a - x) * 4, srcRow + (a - dx) * 4, size_t(n) * 4);
                pasteOntoBlank(d + (a - x) * 4, n);
            }
        } else {
            fillPixels(d, end - x, srcFillPasted);
        }
        x = end;
    }
}
}  // namespace

void pasteMovedOntoBlank(TiledLayer& dst, const TiledLayer& src, int64_t dx, int64_t dy) {
    // Tiles that are not marked keep what they hold, so dst must already read as blank everywhere;
    // the assert tests the fill colour and tile 0, and the rest is up to the caller.
    assert(dst.fill() == kBlankColour && dst.materialised(0) == false);
    const PixelRect moved = src.bounds().translated(dx, dy).intersected(dst.bounds());
    if (moved.empty()) return;
    // The src fill colour pasted onto blank.
    uint8_t fillPx[4] = {src.fill().r, src.fill().g, src.fill().b, src.fill().a};
    // Converted once through the same function as stored pixels, so that unstored src tiles come
    // out the same as stored ones of that colour.
    pasteOntoBlank(fillPx, 1);
    const Rgba srcFillPasted{fillPx[0], fillPx[1], fillPx[2], fillPx[3]};

    // The dst tiles to write: those meeting a pasted src tile.
    std::vector<uint8_t> writes(dst.tileCount(), 0);
    // An unstored src tile adds nothing when the fill colour has alpha 0, so it marks no dst tile.
    const bool allPasted = src.fill().a != 0;
    for (size_t i = 0; i < src.tileCount(); ++i) {
        if (!allPasted && !src.materialised(i)) continue;
        const PixelRect at = src.tileRect(i).translated(dx, dy).intersected(dst.bounds());
        if (at.empty()) continue;
        for (int64_t ty = at.y0 / T; ty <= (at.y1 - 1) / T; ++ty)
            for (int64_t tx = at.x0 / T; tx <= (at.x1 - 1) / T; ++tx)
                writes[size_t(ty) * dst.tilesX() + size_t(tx)] = 1;
    }

    std::vector<WriteView> views;  // one per run
    for (int64_t ty = 0; ty < dst.tilesY(); ++ty) {
        const size_t first = size_t(ty) * dst.tilesX();
        // Runs of tiles to write in this band, taken over whole (no fill first).
        std::vector<std::pair<int64_t, int64_t>> runs;
        for (int64_t tx = 0; tx < dst.tilesX(); ++tx) {
            if (!writes[first + tx]) continue;
            // The last run ends where this tile starts only if the previous tile was marked too;
            // then the run is extended instead of a new one begun.
            if (!runs.empty() && runs.back().second == tx * T)
                runs.back().second = std::min<int64_t>((tx + 1) * T, dst.width());
            else
                runs.push_back({tx * T, std::min<int64_t>((tx + 1) * T, dst.width())});
        }
        if (runs.empty()) continue;
        const int64_t y0 = ty * T, y1 = std::min<int64_t>(y0 + T, dst.height());
        views.clear();
        for (const auto& [a, b] : runs) views.push_back(dst.overwrite({a, y0, b, y1}));
        for (int64_t y = y0; y < y1; ++y) {
            const bool inSrc = y >= moved.y0 && y < moved.y1;
            for (size_t k = 0; k < runs.size(); ++k) {
                const auto [a, b] = runs[k];
                const WriteView& out = views[k];
                // A band can reach above or below the moved picture; those rows still need blank
                // pixels, because the run was opened without a fill.
                if (!inSrc) {
                    fillPixels(out.at(a, y), b - a, kBlankColour);
                    continue;
                }
                // Clamping splits the run into three pieces without gaps: for a run 0 to 500 and a
                // moved picture spanning 100 to 300, blank covers 0 to 100 and 300 to 500, and the
                // paste lies between.
                const int64_t c0 = std::clamp(moved.x0, a, b), c1 = std::clamp(moved.x1, a, b);
                fillPixels(out.at(a, y), c0 - a, kBlankColour);
                pasteRow(out, y, src, y - dy, c0, c1, dx, srcFillPasted);
                if (c1 < b) fillPixels(out.at(c1, y), b - c1, kBlankColour);
            }
        }
    }
}

}  // namespace kb
