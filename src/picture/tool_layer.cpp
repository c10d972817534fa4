/*
 * Ties a tool's layer to the picture's layers: construction makes and registers it, and
 * destruction unregisters it, so no entry outlives it.
 */
#include "picture/tool_layer.h"

#include "picture/layers.h"

namespace kb {

ToolLayer::ToolLayer(Layers& layers, Remade remade) : layers_(layers), remade_(remade) {
    remake(layers.w, layers.h);
    layers_.registerToolLayer(*this);
}

ToolLayer::~ToolLayer() { layers_.unregisterToolLayer(*this); }

void ToolLayer::remake(int width, int height) {
    layer = remade_ == Remade::AtPictureSize ? TiledLayer(width, height, kBlank) : TiledLayer();
}

}  // namespace kb
