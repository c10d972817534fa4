#include "tools/eraser.h"

#include "core/record_store.h"
#include "core/records.h"
#include "raster/erase_spans.h"
#include "tools/stroke_steps.h"

namespace kb {

bool Eraser::press(Stroke& s) {
    keshigomu(s);
    return true;
}

bool Eraser::motion(Stroke& s) {
    keshigomu(s);
    return true;
}

void Eraser::release(Stroke&) {}

void Eraser::keshigomu(const Stroke& s) {
    TiledLayer& picture = ctx.layers.img;
    const PixelRect box = ctx.steps.dabSpans(s, brushRadius(ctx.records.brush), picture.bounds());
    damage_.start(box);
    eraser_.erase(picture, ctx.steps.spans(), damage_);
    ctx.view.canvas_img(PixelRect{});
    for (const PixelRect& band : damage_.bands())
        if (!band.empty()) ctx.view.layerChanged(LayerId::Picture, band);
}

}  // namespace kb
