#pragma once
// What the canvas shows: the view origin, the layers placed on the canvas in stacking order,
// and panning with the space bar. Canvas coordinates: the canvas widget's own pixels.
#include <vector>

#include "core/shell.h"
#include "picture/layers.h"
#include "picture/space_pan.h"
#include "raster/rgba_image.h"

namespace kb {

// The layers the canvas can show. A new one is a value here and a line of
// CanvasView::shownLayer; it lies at the view origin like every layer but the overlay.
enum class LayerId { Checkerboard, Picture, Overlay, Sprite };

// Where the overlay is placed, by the view origin (cx, cy) when it was last placed: at the
// origin when the picture's top-left corner is in view, otherwise at the origin moved to 0 in
// each negative coordinate (the picture reaches past the view's top or left edge, or both).
enum class OverlayPlacement {
    NotPlaced = 0,
    PictureCornerInView = 1,  // cx >= 0, cy >= 0
    PictureAboveLeft = 2,     // cx < 0, cy < 0
    PictureAbove = 3,         // cx >= 0, cy < 0
    PictureLeft = 4,          // cx < 0, cy >= 0
};

class CanvasChanges;

// A frozen display copy: what a placed layer shows in place of the layer itself, where the
// layer no longer holds at paint time what must show (the magic glow, the overlay before a
// mischief's copies are shown, the poop sprite's frame on its cleared layer). Only the image
// shows; the rest of the layer shows nothing. The image belongs to whoever placed it and must
// stay as it is until the layer is placed again.
struct FrozenImage {
    const RgbaImage* px = nullptr;
    PixelRect rect;  // where the image lies, in layer coordinates (its size is the image's)
    // More of the layer to repaint when the copy goes away (the layer changed there while
    // the copy showed), in layer coordinates.
    PixelRect stale;
};

struct Placement {
    LayerId id;
    int64_t x, y;        // canvas position of the layer's top-left pixel
    int64_t w, h;        // the layer's size when it was placed: what shows until it is placed again
    FrozenImage frozen;  // shown instead of the layer when px is set
};

class CanvasView {
  public:
    CanvasView(Layers& layers, Shell& shell);

    // A new canvas of width x height (canvas_ok): nothing placed yet. What the overlay's place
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
    void canvas_img(const PixelRect& damage = kAll);
    // The overlay goes to the view origin moved to 0 in each negative coordinate; cxx_cyy
    // records the case.
    void canvas_byoga(const PixelRect& damage = kAll);
    // Whether the overlay's place shows the turned overlay img3_r (the upside-down brush)
    // instead of the overlay, until the overlay is placed again.
    bool overlayTurned() const { return overlayTurned_; }
    // The image the overlay's place shows: img3, or img3_r.
    const TiledLayer& overlayShown() const {
        return overlayTurned_ ? layers_.img3_r : layers_.img3;
    }
    // The overlay placed on a new canvas showing what its place showed on the old one: the
    // overlay, the turned overlay, or a frozen image (the magic glow during a magic stroke).
    void canvas_byoga_again();
    void canvas_unko(const PixelRect& damage = kAll);
    // What a tool's step changed, in order: each change places its layer again, showing the
    // layer, the turned overlay or a frozen display copy (its rectangle and the one shown
    // before are repainted; a frozen image with no pixels shows nothing), and repaints the
    // changed parts.
    void show(const CanvasChanges& changed);
    // Part of a placed layer (layer coordinates) changed: repaint it where it is placed.
    void layerChanged(LayerId id, const PixelRect& damage);
    // A new, empty stroke overlay by the overlay size rule (Layers::img3_ok), repainted at
    // once where the old overlay showed anything. Its placement is left where it was; a frozen
    // image shown there (the magic glow) goes with the old overlay.
    void img3_ok();

    // Space pressed on the main window: the window takes the focus and the pan starts.
    void tenohira_oshita();
    // Space released: the pan ends where the view origin is.
    void tenohira_hanashita();
    // The pan branch of the canvas's motion handler, pointer at canvas (px, py).
    void panMotion(int px, int py);
    // Pan refresh: a fresh overlay, then the checkerboard, the picture and the overlay placed.
    void tenohira_ok();

    // The image a placement of layer `id` draws (the overlay's place: overlayShown), or null
    // for the checkerboard, which is drawn from its colours. The one place that says what each
    // layer id shows: its bounds, what may show and how it is drawn follow from it. (Inline:
    // the renderer asks it for every row it composes.)
    const TiledLayer* shownLayer(LayerId id) const {
        switch (id) {
            case LayerId::Checkerboard:
                return nullptr;
            case LayerId::Picture:
                return &layers_.img;
            case LayerId::Overlay:
                return &overlayShown();
            case LayerId::Sprite:
                return &layers_.img_unko;
        }
        return nullptr;
    }

    const std::vector<Placement>& placements() const { return placements_; }
    const Layers& layers() const { return layers_; }
    // The window, for the message a tool may show.
    Shell& shell() const { return shell_; }
    // The canvas rectangle a placement covers.
    static PixelRect placedRect(const Placement& p) { return {p.x, p.y, p.x + p.w, p.y + p.h}; }

    int cx = 100, cy = 100;  // view origin: the canvas point of the picture's top-left pixel
    OverlayPlacement cxx_cyy = OverlayPlacement::NotPlaced;
    SpacePan pan;

    static constexpr PixelRect kAll{INT64_MIN / 4, INT64_MIN / 4, INT64_MAX / 4, INT64_MAX / 4};

  private:
    void place(LayerId id, int64_t x, int64_t y, const PixelRect& damage,
               const FrozenImage& frozen = {});
    void placeOverlay(bool turned, PixelRect damage, const FrozenImage& frozen = {});
    PixelRect layerBounds(LayerId id) const;
    // Where a placement may show anything (layer coordinates).
    PixelRect contentBounds(LayerId id, const FrozenImage& frozen) const;
    // Sets cxx_cyy from the view origin; returns where the overlay goes.
    void overlayCode();
    // The pan refresh as a move of what shows, where that is all it changes; false (nothing
    // done) otherwise.
    bool scrollPan();

    Layers& layers_;
    Shell& shell_;
    int canvasW_ = 0, canvasH_ = 0;
    std::vector<Placement> placements_;
    bool overlayTurned_ = false;
    FrozenImage overlayFrozen_;  // the overlay's frozen image on the canvas before newCanvas
};

}  // namespace kb
