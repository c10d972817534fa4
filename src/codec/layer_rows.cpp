/*
 * Moves pixels between a tiled layer and plain RGBA rows, one band (a row of tiles) at a time. The
 * reader notes which tiles of a band are written and picks the cheapest source for each row. The
 * writer is driven by beginBand, filling the band's rows, then commit; an opaque writer fills the
 * layer directly, any other goes through a buffer so that tiles without ink can be left out.
 */
#include "codec/layer_rows.h"

#include <algorithm>
#include <cstring>

#include "raster/blank_paste.h"

namespace kb {

namespace {
void fillPixels(uint8_t* d, int64_t n, Rgba c) {
    const uint8_t px[4] = {c.r, c.g, c.b, c.a};
    for (int64_t i = 0; i < n; ++i) std::memcpy(d + i * 4, px, 4);
}
}  // namespace

LayerRowReader::LayerRowReader(const TiledLayer& layer)
    : layer_(layer),
      scratch_(size_t(layer.width()) * 4),
      fillRow_(size_t(layer.width()) * 4),
      columnSet_(size_t(layer.tilesX())) {
    fillPixels(fillRow_.data(), layer.width(), layer.fill());
}

void LayerRowReader::enterBand(int band) {
    band_ = band;
    written_ = 0;
    const size_t first = size_t(band) * layer_.tilesX();
    // Looked up once per band and reused for its rows: a tile written to the layer meanwhile goes
    // unnoticed until another band is entered.
    for (int tx = 0; tx < layer_.tilesX(); ++tx) {
        columnSet_[tx] = layer_.materialised(first + tx);
        written_ += columnSet_[tx];
    }
}

const uint8_t* LayerRowReader::row(int y) {
    const int band = y / TiledLayer::kTile;
    if (band != band_) enterBand(band);
    if (written_ == 0) return fillRow_.data();
    const size_t first = size_t(band) * layer_.tilesX();
    const int64_t inBand = y - int64_t(band) * TiledLayer::kTile;
    // The layer's pixels are one flat buffer: row y starts at tile column 0 of its band.
    const uint8_t* direct = nullptr;
    // Any written tile leads to the same row start, so the first one will do: from tile column 2
    // the pointer goes back 2 * kTile pixels, then down inBand rows.
    for (int tx = 0; tx < layer_.tilesX() && !direct; ++tx)
        if (columnSet_[tx])
            direct = layer_.tilePixels(first + tx) - size_t(tx) * TiledLayer::kTile * 4 +
                     inBand * layer_.stride();
    if (written_ == layer_.tilesX()) return direct;
    // In a mixed band, direct may be read only under written tiles; the others take the fill
    // colour. The next mixed row overwrites scratch_, so a caller must use the row before asking
    // for another.
    for (int tx = 0; tx < layer_.tilesX(); ++tx) {
        const size_t x0 = size_t(tx) * TiledLayer::kTile;
        const size_t n = std::min<size_t>(TiledLayer::kTile, layer_.width() - x0) * 4;
        std::memcpy(scratch_.data() + x0 * 4, (columnSet_[tx] ? direct : fillRow_.data()) + x0 * 4,
                    n);
    }
    return scratch_.data();
}

LayerBandWriter::LayerBandWriter(int w, int h, bool opaque)
    : layer_(w, h, Rgba{255, 255, 255, 0}),
      opaque_(opaque),
      rowBytes_(size_t(w) * 4),
      band_(opaque ? 0 : rowBytes_ * TiledLayer::kTile),
      columnInk_(size_t(layer_.tilesX())) {
    layer_.preferLargePages();
}

void LayerBandWriter::beginBand(int y0, int rows) {
    y0_ = y0;
    rows_ = rows;
    // The rows then land in the layer itself, which is why commit has nothing to do for an opaque
    // picture.
    if (opaque_) direct_ = layer_.overwrite({0, y0, layer_.width(), y0 + rows});
}

void LayerBandWriter::commit() {
    if (opaque_) return;
    const int tiles = layer_.tilesX(), w = layer_.width();
    const int T = TiledLayer::kTile;
    const int y0 = y0_, rows = rows_;
    std::fill(columnInk_.begin(), columnInk_.end(), 0);
    for (int i = 0; i < rows; ++i)
        for (int tx = 0; tx < tiles; ++tx) {
            const int x0 = tx * T, n = std::min(T, w - x0);
            // Runs for every tile of every row, even in a column already marked, because it also
            // converts the pixels in place for the copy below.
            if (pasteOntoBlank(bandRow(i) + size_t(x0) * 4, n)) columnInk_[tx] = 1;
        }
    // Runs of inked tiles are written and copied together.
    for (int tx = 0; tx < tiles;) {
        if (!columnInk_[tx]) {
            ++tx;
            continue;
        }
        int end = tx + 1;
        while (end < tiles && columnInk_[end]) ++end;
        // With ink flags 0 1 1 0 1 the runs are columns 1 to 2 and column 4. The right edge is cut
        // to the layer's width, as the last tile may reach past it.
        const int64_t x0 = int64_t(tx) * T, x1 = std::min<int64_t>(int64_t(end) * T, w);
        const WriteView v = layer_.overwrite({x0, y0, x1, y0 + rows});
        for (int i = 0; i < rows; ++i)
            std::memcpy(v.at(x0, y0 + i), bandRow(i) + x0 * 4, size_t(x1 - x0) * 4);
        tx = end;
    }
}

void pasteLayerOntoBlank(TiledLayer& layer) {
    const ImageView v = layer.overwrite(layer.bounds()).local();
    for (int y = 0; y < v.h; ++y) pasteOntoBlank(v.row(y), v.w);
}

}  // namespace kb
