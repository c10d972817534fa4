#include "picture/canvas_view.h"

#include <algorithm>

namespace kb {

CanvasView::CanvasView(Layers& layers) : layers_(layers) {}

void CanvasView::newCanvas(int width, int height) {
    canvasW_ = width;
    canvasH_ = height;
    overlayFrozen_ = {};
    for (const Placement& p : placements_)
        if (p.id == LayerId::Overlay) overlayFrozen_ = p.frozen;
    placements_.clear();
    damage_ = CanvasDamage();
    damage_.repaint({0, 0, width, height});
}

void CanvasView::remakeCanvas(int width, int height) {
    newCanvas(width, height);
    canvas_ichimatsu();
    canvas_img();
    canvas_byoga_again();
}

PixelRect CanvasView::layerBounds(const TiledLayer* layer) const {
    return layer ? layer->bounds() : PixelRect{0, 0, layers_.w, layers_.h};
}

PixelRect CanvasView::contentBounds(const TiledLayer* layer, const FrozenImage& frozen) const {
    if (frozen.px) return frozen.rect;
    if (!layer) return layerBounds(layer);
    return layer->fill().a ? layer->bounds() : layer->inkBounds();
}

void CanvasView::place(LayerId id, const TiledLayer* layer, int64_t x, int64_t y,
                       const PixelRect& damage, const FrozenImage& frozen) {
    const PixelRect newRect = layerBounds(layer).translated(x, y);
    PixelRect dirty;
    auto it = std::find_if(placements_.begin(), placements_.end(),
                           [id](const Placement& p) { return p.id == id; });
    if (it == placements_.end()) {
        dirty = newRect;
    } else {
        const PixelRect oldRect = placedRect(*it);
        if (oldRect != newRect) {
            dirty = oldRect.united(newRect);
        } else {
            dirty = damage.intersected(layerBounds(layer)).translated(x, y);
        }
        // A frozen image shown before or now: its rectangle changes look.
        if (it->frozen.px)
            dirty = dirty.united(it->frozen.rect.united(it->frozen.stale).translated(it->x, it->y));
        if (frozen.px) dirty = dirty.united(frozen.rect.translated(x, y));
        // Another layer in the place: what the one showed goes and what the other shows comes.
        if (it->layer != layer)
            dirty = dirty.united(contentBounds(it->layer, {}).translated(it->x, it->y))
                        .united(contentBounds(layer, {}).translated(x, y));
        // Rising above the layers placed after it changes what shows only where both may
        // show something.
        const PixelRect own = contentBounds(layer, frozen).translated(x, y);
        for (auto above = it + 1; above != placements_.end(); ++above) {
            PixelRect shown =
                contentBounds(above->layer, above->frozen).translated(above->x, above->y);
            dirty = dirty.united(shown.intersected(own));
        }
        placements_.erase(it);
    }
    placements_.push_back({id, layer, x, y, newRect.width(), newRect.height(), frozen});
    dirty = dirty.intersected({0, 0, canvasW_, canvasH_});
    damage_.repaint(dirty);
}

void CanvasView::layerChanged(LayerId id, const PixelRect& damage) {
    for (const Placement& p : placements_)
        if (p.id == id) {
            const PixelRect dirty = damage.translated(p.x, p.y)
                                        .intersected(placedRect(p))
                                        .intersected({0, 0, canvasW_, canvasH_});
            damage_.repaint(dirty);
        }
}

void CanvasView::img3_ok() {
    const PixelRect shown = contentBounds(&overlayShown(), {});
    // The overlay's display copy is replaced by the new overlay's, which is not placed: its
    // place shows nothing until the next placement, nor does a frozen image shown there (the
    // magic glow, the overlay before a mischief's copies).
    for (Placement& p : placements_)
        if (p.id == LayerId::Overlay && p.frozen.px) {
            const PixelRect gone = p.frozen.rect.united(p.frozen.stale)
                                       .translated(p.x, p.y)
                                       .intersected({0, 0, canvasW_, canvasH_});
            p.frozen = {};
            damage_.repaint(gone);
        }
    overlayFrozen_ = {};
    layers_.img3_ok();
    layerChanged(LayerId::Overlay, shown);
}

void CanvasView::canvas_ichimatsu() { place(LayerId::Checkerboard, nullptr, cx, cy, kWholeLayer); }
void CanvasView::canvas_img(const PixelRect& damage) {
    place(LayerId::Picture, &layers_.img, cx, cy, damage);
}
void CanvasView::canvas_unko(const TiledLayer& sprites, const PixelRect& damage) {
    place(LayerId::Sprite, &sprites, cx, cy, damage);
}

void CanvasView::canvas_byoga(const PixelRect& damage) { placeOverlay(nullptr, damage); }

void CanvasView::show(const CanvasChanges& changed) {
    using Shows = CanvasChanges::Shows;
    for (const CanvasChanges::Change& c : changed.changes()) {
        const FrozenImage frozen = c.shows == Shows::Frozen ? c.frozen : FrozenImage{};
        // The overlay has a place of its own (see placeOverlay); every other layer lies at
        // the view origin.
        if (c.place == LayerId::Overlay)
            placeOverlay(c.layer, c.damage, frozen);
        else
            place(c.place, c.layer ? c.layer : ownLayer(c.place), cx, cy, c.damage, frozen);
        for (size_t i = c.bandsBegin; i < c.bandsEnd; ++i)
            layerChanged(c.place, changed.bands()[i]);
    }
}

void CanvasView::canvas_byoga_again() {
    const FrozenImage frozen = overlayFrozen_;
    overlayFrozen_ = {};
    placeOverlay(overlayInstead_, kWholeLayer, frozen);
}

void CanvasView::placeOverlay(const TiledLayer* instead, const PixelRect& damage,
                              const FrozenImage& frozen) {
    overlayInstead_ = instead;
    cxx_cyy = overlayPlacementFor(cx, cy);
    place(LayerId::Overlay, &overlayShown(), overlayCanvasX(cx), overlayCanvasY(cy), damage,
          frozen);
}

void CanvasView::tenohira_oshita() { pan.press(); }

void CanvasView::tenohira_hanashita() { pan.release({cx, cy}); }

void CanvasView::panMotion(int px, int py) {
    const ViewOrigin origin = pan.follow(px, py);
    cx = origin.x;
    cy = origin.y;
    tenohira_ok();
}

// When only the checkerboard and the picture show anything, and they move together, the pan
// step moves the canvas's pixels: what the window already shows moves by the view origin's
// change and only the strips that come into view are composed. The placements end as the
// refresh below leaves them (checkerboard, picture, then a fresh overlay on top).
bool CanvasView::scrollPan() {
    const Placement *checker = nullptr, *picture = nullptr;
    for (const Placement& p : placements_) {
        if (p.id == LayerId::Checkerboard) {
            checker = &p;
        } else if (p.id == LayerId::Picture) {
            if (!checker) return false;  // the checkerboard must lie under the picture
            picture = &p;
        } else if (!contentBounds(p.layer, p.frozen).empty()) {
            return false;  // a layer that shows something does not move with the picture
        }
    }
    if (!checker || !picture || checker->x != picture->x || checker->y != picture->y) return false;
    const PixelRect layer = layerBounds(&layers_.img);
    if (placedRect(*checker) != layer.translated(checker->x, checker->y) ||
        placedRect(*picture) != layer.translated(picture->x, picture->y))
        return false;
    const int64_t dx = cx - picture->x, dy = cy - picture->y;
    if ((dx == 0 && dy == 0) || !panMovesPixels) return false;
    damage_.move(int(dx), int(dy));
    layers_.img3_ok();  // empty, as the old overlay was: nothing to repaint
    std::vector<Placement> moved;
    for (const Placement& p : placements_)
        if (p.id != LayerId::Checkerboard && p.id != LayerId::Picture && p.id != LayerId::Overlay)
            moved.push_back(p);
    moved.push_back({LayerId::Checkerboard, nullptr, cx, cy, layer.width(), layer.height(), {}});
    moved.push_back({LayerId::Picture, &layers_.img, cx, cy, layer.width(), layer.height(), {}});
    overlayInstead_ = nullptr;
    cxx_cyy = overlayPlacementFor(cx, cy);
    const PixelRect overlay = layerBounds(&layers_.img3);
    moved.push_back({LayerId::Overlay,
                     &layers_.img3,
                     overlayCanvasX(cx),
                     overlayCanvasY(cy),
                     overlay.width(),
                     overlay.height(),
                     {}});
    placements_ = std::move(moved);
    return true;
}

void CanvasView::tenohira_ok() {
    if (scrollPan()) return;
    layers_.img3_ok();
    canvas_ichimatsu();
    canvas_img();
    canvas_byoga();
}

}  // namespace kb
