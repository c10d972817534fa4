#include "picture/canvas_view.h"

#include <algorithm>

namespace kb {

CanvasView::CanvasView(Layers& layers, Shell& shell) : layers_(layers), shell_(shell) {}

void CanvasView::newCanvas(int width, int height) {
    canvasW_ = width;
    canvasH_ = height;
    placements_.clear();
    shell_.canvasDamaged({0, 0, width, height});
}

PixelRect CanvasView::layerBounds(LayerId id) const {
    switch (id) {
        case LayerId::Checkerboard:
        case LayerId::Picture:
            return {0, 0, layers_.w, layers_.h};
        case LayerId::Overlay:
            return layers_.img3.bounds();
        case LayerId::Sprite:
            return layers_.img_unko.bounds();
    }
    return {};
}

PixelRect CanvasView::contentBounds(LayerId id) const {
    auto inked = [](const TiledLayer& l) { return l.fill().a ? l.bounds() : l.inkBounds(); };
    switch (id) {
        case LayerId::Checkerboard:
            return layerBounds(id);
        case LayerId::Picture:
            return inked(layers_.img);
        case LayerId::Overlay:
            return inked(layers_.img3);
        case LayerId::Sprite:
            return inked(layers_.img_unko);
    }
    return {};
}

void CanvasView::place(LayerId id, int64_t x, int64_t y, const PixelRect& damage) {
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
        // Rising above the layers placed after it changes what shows only where both may
        // show something.
        const PixelRect own = contentBounds(id).translated(x, y);
        for (auto above = it + 1; above != placements_.end(); ++above) {
            PixelRect shown = contentBounds(above->id).translated(above->x, above->y);
            dirty = dirty.united(shown.intersected(own));
        }
        placements_.erase(it);
    }
    placements_.push_back({id, x, y, newRect.width(), newRect.height()});
    dirty = dirty.intersected({0, 0, canvasW_, canvasH_});
    if (!dirty.empty()) shell_.canvasDamaged(dirty);
}

void CanvasView::layerChanged(LayerId id, const PixelRect& damage) {
    for (const Placement& p : placements_)
        if (p.id == id) {
            const PixelRect dirty = damage.translated(p.x, p.y)
                                        .intersected(placedRect(p))
                                        .intersected({0, 0, canvasW_, canvasH_});
            if (!dirty.empty()) shell_.canvasDamaged(dirty);
        }
}

void CanvasView::img3_ok() {
    const PixelRect shown = contentBounds(LayerId::Overlay);
    layers_.img3_ok();
    layerChanged(LayerId::Overlay, shown);
}

void CanvasView::canvas_ichimatsu() { place(LayerId::Checkerboard, cx, cy, kAll); }
void CanvasView::canvas_img(const PixelRect& damage) { place(LayerId::Picture, cx, cy, damage); }
void CanvasView::canvas_unko(const PixelRect& damage) { place(LayerId::Sprite, cx, cy, damage); }

void CanvasView::canvas_byoga(const PixelRect& damage) {
    if (cx >= 0 && cy >= 0)
        cxx_cyy = 1;
    else if (cx < 0 && cy < 0)
        cxx_cyy = 2;
    else if (cx >= 0)
        cxx_cyy = 3;
    else
        cxx_cyy = 4;
    place(LayerId::Overlay, std::max(cx, 0), std::max(cy, 0), damage);
}

void CanvasView::tenohira_oshita() {
    shell_.takeFocus();
    press_space = 1;
}

void CanvasView::tenohira_hanashita() {
    kako_cx = cx;
    kako_cy = cy;
    press_space = 0;
    cx_cy = 0;
}

void CanvasView::panMotion(int px, int py) {
    if (cx_cy == 0) {
        zahyo_x = px;
        zahyo_y = py;
        cx_cy = 1;
    }
    cx = px - (zahyo_x - kako_cx);
    cy = py - (zahyo_y - kako_cy);
    tenohira_ok();
}

void CanvasView::tenohira_ok() {
    layers_.img3_ok();
    canvas_ichimatsu();
    canvas_img();
    canvas_byoga();
}

}  // namespace kb
