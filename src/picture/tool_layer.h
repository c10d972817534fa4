#pragma once
// A layer a tool keeps of its own: the magic brush's dabs, the poop brush's sprites, the
// upside-down brush's turned overlay. The tool holds it as a member and shows it by reporting
// it (CanvasChanges); the picture's layers remake it with themselves: while it lives it is
// registered with Layers, whose remake makes it new as `Remade` says, so that no tool's layer
// outlives the picture's size and no tool can forget to remake one.
#include "picture/layers.h"

namespace kb {

class ToolLayer {
  public:
    using Remade = Layers::Remade;
    // Made as `remade` says at the picture's present size, and registered with `layers`.
    ToolLayer(Layers& layers, Remade remade) : layers_(layers) {
        layers_.registerToolLayer(layer, remade);
    }
    ~ToolLayer() { layers_.unregisterToolLayer(layer); }
    ToolLayer(const ToolLayer&) = delete;
    ToolLayer& operator=(const ToolLayer&) = delete;

    TiledLayer layer;

  private:
    Layers& layers_;
};

}  // namespace kb
