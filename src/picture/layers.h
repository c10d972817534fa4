#pragma once
// The picture and its companion layers.
//
//   img            the picture, w x h
//   img2           the blank layer: never drawn into and always transparent, so it is not
//                  stored; where it would show, nothing shows
//   img3           the stroke overlay, sized by the overlay size rule
//   img_ichimatsu  the checkerboard: drawn from checkerA/checkerB where it shows, never stored
// A tool's own layers (the magic brush's img_m, the poop brush's img_unko, the upside-down
// brush's img3_r) are the tool's (picture/tool_layer.h): they register here, and are remade
// with the picture.
//
// Layers are tiled and materialise only the tiles something writes, so a new picture of any
// size costs almost nothing until it is painted. The canvas shows layers live: a layer's
// "display copy" is the layer itself at the moment the canvas paints, which is the same
// because every change is shown before the next paint: tools report what they changed and
// the stroke engine places it (CanvasView::show); the commands place the picture themselves.
#include <vector>

#include "core/record_store.h"
#include "core/view_metrics.h"
#include "raster/tiled_layer.h"

namespace kb {

inline constexpr Rgba kBlank{255, 255, 255, 0};
inline constexpr Rgba kClear{0, 0, 0, 0};

class Layers {
  public:
    Layers(RecordStore& records, const ViewMetrics& view);

    // The picture remade at w x h: `picture` becomes the picture when it holds one (a layer of
    // exactly that size: an opened file, a resized canvas), else a blank picture; a fresh
    // overlay, every tool's own layer remade (ToolLayer::Remade) and the checkerboard in the
    // current colours. Callers check the size
    // first (pictureSizeFits, workingSetFits) and then tell the window that the picture's size
    // changed (the undo history's relayout call).
    void remake(int width, int height, TiledLayer picture = {});
    // A new, empty stroke overlay by the overlay size rule (overlaySizeFor,
    // picture/overlay_geometry.h). Its pixels are (255,255,255,0) at the picture's size and
    // (0,0,0,0) at any other (a blank layer resized by an alpha-weighted filter).
    void img3_ok();
    // The checkerboard in the current colours (moji_haikei[13..15] and [16..18]). Layers show
    // live: there are no display copies to make after it.
    void ichimatsumoyo();

    // Resizes the overlay as a stroke's frame asks (overlayFrameFor): unchanged at its own size;
    // otherwise resized with the Lanczos filter (an overlay with no ink becomes (0,0,0,0)
    // everywhere).
    void resizeOverlay(int ow, int oh);

    int w = 0, h = 0;
    TiledLayer img, img3;
    Rgba checkerA{255, 255, 255, 255}, checkerB{200, 200, 200, 255};

    // How a tool's own layer is remade with the picture.
    enum class Remade {
        AtPictureSize,  // a blank layer of the picture's size, (255,255,255,0) everywhere
        Empty,          // an empty layer, until its tool makes it
    };
    // A tool's own layer, from its making to its end (ToolLayer, picture/tool_layer.h, does
    // both): made now as `remade` says, and again at every remake.
    void registerToolLayer(TiledLayer& layer, Remade remade);
    void unregisterToolLayer(const TiledLayer& layer);

  private:
    struct ToolLayerEntry {
        TiledLayer* layer;
        Remade remade;
    };
    void remakeToolLayer(const ToolLayerEntry& entry) const;
    std::vector<ToolLayerEntry> toolLayers_;
    RecordStore& records_;
    const ViewMetrics& view_;
};

}  // namespace kb
