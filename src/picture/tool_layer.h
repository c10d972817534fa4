#pragma once
// A layer a tool keeps of its own: the magic brush's dabs, the poop brush's sprites, the
// upside-down brush's turned overlay. The tool holds it as a member and shows it by reporting
// it (CanvasChanges); the picture's layers remake it with themselves: while it lives it is
// registered with Layers, whose remake makes it new as `Remade` says, so that no tool's layer
// outlives the picture's size and no tool can forget to remake one.
#include "raster/tiled_layer.h"

namespace kb {

class Layers;

class ToolLayer {
  public:
    enum class Remade {
        AtPictureSize,  // a blank layer of the picture's size, (255,255,255,0) everywhere
        Empty,          // an empty layer, until its tool makes it
    };
    // Made as `remade` says at the picture's present size, and registered with `layers`.
    ToolLayer(Layers& layers, Remade remade);
    ~ToolLayer();
    ToolLayer(const ToolLayer&) = delete;
    ToolLayer& operator=(const ToolLayer&) = delete;

    Remade remade() const { return remade_; }
    // Makes it new at a picture of width x height, as remade() says.
    void remake(int width, int height);

    TiledLayer layer;

  private:
    Layers& layers_;
    Remade remade_;
};

}  // namespace kb
