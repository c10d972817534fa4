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

PixelRect CanvasView::layerBounds(LayerId id) const {
    const TiledLayer* layer = shownLayer(id);
    return layer ? layer->bounds() : PixelRect{0, 0, layers_.w, layers_.h};
}

PixelRect CanvasView::contentBounds(LayerId id, const FrozenImage& frozen) const {
    if (frozen.px) return frozen.rect;
    const TiledLayer* layer = shownLayer(id);
    if (!layer) return layerBounds(id);
    return layer->fill().a ? layer->bounds() : layer->inkBounds();
}

void CanvasView::place(LayerId id, int64_t x, int64_t y, const PixelRect& damage,
                       const FrozenImage& frozen) {
    const PixelRect newRect = layerBounds(id).translated(x, y);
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
            dirty = damage.intersected(layerBounds(id)).translated(x, y);
        }
        // A frozen image shown before or now: its rectangle changes look.
        if (it->frozen.px)
            dirty = dirty.united(it->frozen.rect.united(it->frozen.stale).translated(it->x, it->y));
        if (frozen.px) dirty = dirty.united(frozen.rect.translated(x, y));
        // Rising above the layers placed after it changes what shows only where both may
        // show something.
        const PixelRect own = contentBounds(id, frozen).translated(x, y);
        for (auto above = it + 1; above != placements_.end(); ++above) {
            PixelRect shown =
                contentBounds(above->id, above->frozen).translated(above->x, above->y);
            dirty = dirty.united(shown.intersected(own));
        }
        placements_.erase(it);
    }
    placements_.push_back({id, x, y, newRect.width(), newRect.height(), frozen});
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
    const PixelRect shown = contentBounds(LayerId::Overlay, {});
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

void CanvasView::canvas_ichimatsu() { place(LayerId::Checkerboard, cx, cy, kWholeLayer); }
void CanvasView::canvas_img(const PixelRect& damage) { place(LayerId::Picture, cx, cy, damage); }
void CanvasView::canvas_unko(const PixelRect& damage) { place(LayerId::Sprite, cx, cy, damage); }

void CanvasView::canvas_byoga(const PixelRect& damage) { placeOverlay(false, damage); }

void CanvasView::show(const CanvasChanges& changed) {
    using Shows = CanvasChanges::Shows;
    for (const CanvasChanges::Change& c : changed.changes()) {
        const FrozenImage frozen = c.shows == Shows::Frozen ? c.frozen : FrozenImage{};
        // The overlay has a place of its own (see placeOverlay); every other layer lies at
        // the view origin.
        if (c.layer == LayerId::Overlay)
            placeOverlay(c.shows == Shows::Turned, c.damage, frozen);
        else
            place(c.layer, cx, cy, c.damage, frozen);
        for (size_t i = c.bandsBegin; i < c.bandsEnd; ++i)
            layerChanged(c.layer, changed.bands()[i]);
    }
}

void CanvasView::canvas_byoga_again() {
    const FrozenImage frozen = overlayFrozen_;
    overlayFrozen_ = {};
    placeOverlay(overlayTurned_, kWholeLayer, frozen);
}

void CanvasView::placeOverlay(bool turned, PixelRect damage, const FrozenImage& frozen) {
    if (turned != overlayTurned_) {
        // What the one image showed goes and what the other shows comes.
        damage = damage.united(contentBounds(LayerId::Overlay, {}));
        overlayTurned_ = turned;
        damage = damage.united(contentBounds(LayerId::Overlay, {}));
    }
    cxx_cyy = overlayPlacementFor(cx, cy);
    place(LayerId::Overlay, overlayCanvasX(cx), overlayCanvasY(cy), damage, frozen);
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
        } else if (!contentBounds(p.id, p.frozen).empty()) {
            return false;  // a layer that shows something does not move with the picture
        }
    }
    if (!checker || !picture || checker->x != picture->x || checker->y != picture->y) return false;
    const PixelRect layer = layerBounds(LayerId::Picture);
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
    moved.push_back({LayerId::Checkerboard, cx, cy, layer.width(), layer.height(), {}});
    moved.push_back({LayerId::Picture, cx, cy, layer.width(), layer.height(), {}});
    overlayTurned_ = false;
    cxx_cyy = overlayPlacementFor(cx, cy);
    const PixelRect overlay = layerBounds(LayerId::Overlay);
    moved.push_back({LayerId::Overlay,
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
