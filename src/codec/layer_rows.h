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

// Fills a new layer with decoded rows, one band of tile rows at a time: the decoder writes a
// band into scratch rows, then commit() pastes the band onto the blank picture through its
// alpha (see pasteOntoBlank) and copies the tiles that hold any ink. Tiles left fully
// transparent are never written, so they cost no memory.
class LayerBandWriter {
  public:
    // `opaque`: every decoded pixel has alpha 255 (nothing to paste, every tile written).
    LayerBandWriter(int w, int h, bool opaque);

    int bandHeight() const { return TiledLayer::kTile; }
    // Row i (0 .. bandHeight()-1) of the current band's scratch, w * 4 bytes.
    uint8_t* bandRow(int i) { return band_.data() + size_t(i) * rowBytes_; }
    // The first `rows` rows of the scratch are picture rows y0 .. y0 + rows - 1.
    void commit(int y0, int rows);

    TiledLayer& layer() { return layer_; }

  private:
    TiledLayer layer_;
    bool opaque_;
    size_t rowBytes_;
    std::vector<uint8_t> band_;
    std::vector<uint8_t> columnInk_;
};

// Converts rows already in a layer's tiles (an interlaced image decoded in place) with
// pasteOntoBlank: every tile is written.
void pasteLayerOntoBlank(TiledLayer& layer);

}  // namespace kb
