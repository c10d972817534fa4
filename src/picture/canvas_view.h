#pragma once
// What the canvas shows: the view origin, the layers placed on the canvas in stacking order,
// and panning with the space bar. Canvas coordinates: the canvas widget's own pixels.
//
// The view repaints nothing itself: every canvas rectangle whose look changes, and a pan
// step's move, is kept in damage() until whoever drove the change takes it (takeDamage) and
// repaints it: the canvas widget after each pointer event it hands on, the window after a
// command, a key or a relayout.
#include <utility>
#include <vector>

#include "picture/canvas_changes.h"
#include "picture/canvas_damage.h"
#include "picture/layer_id.h"
#include "picture/layers.h"
#include "picture/overlay_geometry.h"
#include "picture/space_pan.h"
#include "raster/rgba_image.h"

namespace kb {

struct Placement {
    LayerId id;
    // The layer it shows: its place's own or a tool's; null for the checkerboard, drawn from
    // its colours. The layer outlives the placement (the model's layers, a tool's members).
    const TiledLayer* layer;
    int64_t x, y;        // canvas position of the layer's top-left pixel
    int64_t w, h;        // the layer's size when it was placed: what shows until it is placed again
    FrozenImage frozen;  // shown instead of the layer when px is set
};

class CanvasView {
  public:
    explicit CanvasView(Layers& layers);

    // What changed on the canvas since it was last taken, and taking it.
    const CanvasDamage& damage() const { return damage_; }
    CanvasDamage takeDamage() { return std::exchange(damage_, CanvasDamage()); }
    // The same into `into` (what it held is dropped), keeping both one's storage: per event
    // nothing is allocated.
    void takeDamage(CanvasDamage& into) {
        into.clear();
        into.swap(damage_);
    }
    // Whether whoever shows the canvas moves what it already shows for a pan step (the canvas
    // widget does): the step is then a move in the damage, plus the strips that come into
    // view; otherwise the step repaints what changed.
    bool panMovesPixels = false;

    // A new canvas of width x height (canvas_ok): nothing placed yet, all of it to repaint
    // (what was waiting to be repainted on the old one is dropped). What the overlay's place
    // showed on the old canvas is kept for canvas_byoga_again.
    void newCanvas(int width, int height);
    // A new canvas of width x height showing what the old one showed: the checkerboard, the
    // picture and the overlay placed again (canvas_byoga_again).
    void remakeCanvas(int width, int height);
    int canvasWidth() const { return canvasW_; }
    int canvasHeight() const { return canvasH_; }

    // Placing a layer shows it at its position above everything placed before; its earlier
    // image stops showing. Outside this folder, layers are shown by reporting a CanvasChanges
    // to show(); these are its steps. `damage` (layer coordinates) is the part of the layer that
    // changed since it was last placed; the default is all of it.
    void canvas_ichimatsu();
    void canvas_img(const PixelRect& damage = kWholeLayer);
    // The overlay goes where overlayPlacementFor says (picture/overlay_geometry.h); cxx_cyy
    // records the case.
    void canvas_byoga(const PixelRect& damage = kWholeLayer);
    // The image the overlay's place shows: img3, or a tool's layer shown in its stead (the
    // upside-down brush's turned overlay img3_r) until the overlay is placed again.
    const TiledLayer& overlayShown() const {
        return overlayInstead_ ? *overlayInstead_ : layers_.img3;
    }
    // The overlay placed on a new canvas showing what its place showed on the old one: the
    // overlay, a tool's layer in its stead, or a frozen image (the magic glow during a magic
    // stroke).
    void canvas_byoga_again();
    // The sprite's place showing a tool's sprite layer (the poop brush's img_unko).
    void canvas_unko(const TiledLayer& sprites, const PixelRect& damage = kWholeLayer);
    // What a tool's step changed, in order: each change places its place's layer again,
    // showing its own layer, the tool's layer it reports or a frozen display copy (its
    // rectangle and the one shown before are repainted; a frozen image with no pixels shows
    // nothing), and repaints the changed parts.
    void show(const CanvasChanges& changed);
    // Part of a placed layer (layer coordinates) changed: repaint it where it is placed.
    void layerChanged(LayerId id, const PixelRect& damage);
    // A new, empty stroke overlay by the overlay size rule (Layers::img3_ok), repainted at
    // once where the old overlay showed anything. Its placement is left where it was; a frozen
    // image shown there (the magic glow) goes with the old overlay.
    void img3_ok();

    // Space pressed on the main window (which takes the focus): the pan starts.
    void tenohira_oshita();
    // Space released: the pan ends where the view origin is.
    void tenohira_hanashita();
    // The pan branch of the canvas's motion handler, pointer at canvas (px, py).
    void panMotion(int px, int py);
    // Pan refresh: a fresh overlay, then the checkerboard, the picture and the overlay placed.
    void tenohira_ok();

    // The layer a place shows of its own, or null: the checkerboard's is drawn from its
    // colours, and the sprite's place has none (it shows only what a tool reports). The one
    // place that says what each place shows of its own; what a placement shows is in it
    // (Placement::layer), and its bounds and what may show follow from that.
    const TiledLayer* ownLayer(LayerId id) const {
        switch (id) {
            case LayerId::Checkerboard:
            case LayerId::Sprite:
                return nullptr;
            case LayerId::Picture:
                return &layers_.img;
            case LayerId::Overlay:
                return &layers_.img3;
        }
        return nullptr;
    }

    const std::vector<Placement>& placements() const { return placements_; }
    const Layers& layers() const { return layers_; }
    // The canvas rectangle a placement covers.
    static PixelRect placedRect(const Placement& p) { return {p.x, p.y, p.x + p.w, p.y + p.h}; }

    int cx = 100, cy = 100;  // view origin: the canvas point of the picture's top-left pixel
    OverlayPlacement cxx_cyy = OverlayPlacement::NotPlaced;
    SpacePan pan;

  private:
    // `layer`: what the place shows (null: the checkerboard).
    void place(LayerId id, const TiledLayer* layer, int64_t x, int64_t y, const PixelRect& damage,
               const FrozenImage& frozen = {});
    // `instead`: a tool's layer the overlay's place shows in the overlay's stead, or null.
    void placeOverlay(const TiledLayer* instead, const PixelRect& damage,
                      const FrozenImage& frozen = {});
    // The bounds of what a place showing `layer` covers (null: the checkerboard's, the
    // picture's size).
    PixelRect layerBounds(const TiledLayer* layer) const;
    // Where a placement showing `layer` may show anything (layer coordinates).
    PixelRect contentBounds(const TiledLayer* layer, const FrozenImage& frozen) const;
    // The pan refresh as a move of what shows, where that is all it changes; false (nothing
    // done) otherwise.
    bool scrollPan();

    Layers& layers_;
    CanvasDamage damage_;
    int canvasW_ = 0, canvasH_ = 0;
    std::vector<Placement> placements_;
    const TiledLayer* overlayInstead_ = nullptr;  // see overlayShown
    FrozenImage overlayFrozen_;  // the overlay's frozen image on the canvas before newCanvas
};

}  // namespace kb
