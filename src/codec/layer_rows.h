#pragma once
// Rows of a tiled layer for the encoders and from the decoders, without a full-size copy.
#include <cstdint>
#include <vector>

#include "raster/tiled_layer.h"

namespace kb {

// Reads a layer row after row, top to bottom. A row whose tiles were all written is read in
// place; a row crossing tiles never written gets the layer's fill colour there, assembled in
// one scratch row.
class LayerRowReader {
  public:
    explicit LayerRowReader(const TiledLayer& layer);
    // w * 4 bytes of row y (valid until the next call).
    const uint8_t* row(int y);

  private:
    void enterBand(int band);

    const TiledLayer& layer_;
    std::vector<uint8_t> scratch_;    // assembled row
    std::vector<uint8_t> fillRow_;    // the fill colour across the width
    std::vector<uint8_t> columnSet_;  // per tile column of the band: written
    int band_ = -1;
    int written_ = 0;  // tile columns of the band that were written
};

// Fills a new layer with decoded rows, one band of tile rows at a time. An image with alpha
// is decoded into scratch rows; commit() pastes the band onto the blank picture through its
// alpha (see pasteOntoBlank) and copies the tiles where any pixel differs from the blank
// colour, so tiles left blank are never written and cost no memory (a faint pixel that keeps
// alpha 0 but not white counts: it is written). An opaque image needs no paste and
// writes every tile: it is decoded straight into the layer's rows.
class LayerBandWriter {
  public:
    // `opaque`: every decoded pixel has alpha 255.
    LayerBandWriter(int w, int h, bool opaque);

    int bandHeight() const { return TiledLayer::kTile; }
    // The next band holds picture rows y0 .. y0 + rows - 1.
    void beginBand(int y0, int rows);
    // Row i (0 .. rows-1) of the current band, w * 4 bytes for the decoder to fill.
    uint8_t* bandRow(int i) {
        return opaque_ ? direct_.at(0, y0_ + i) : band_.data() + size_t(i) * rowBytes_;
    }
    // The decoder has filled every row of the band.
    void commit();

    TiledLayer& layer() { return layer_; }

  private:
    TiledLayer layer_;
    bool opaque_;
    size_t rowBytes_;
    int y0_ = 0, rows_ = 0;
    WriteView direct_;
    std::vector<uint8_t> band_;
    std::vector<uint8_t> columnInk_;
};

// Converts rows already in a layer's tiles (an interlaced image decoded in place) with
// pasteOntoBlank.
void pasteLayerOntoBlank(TiledLayer& layer);

}  // namespace kb
