#include "tools/upside_down_brush.h"

#include <vector>

#include "core/record_store.h"
#include "core/records.h"
#include "raster/half_turn.h"
#include "tools/stroke_steps.h"

namespace kb {

bool UpsideDownBrush::press(Stroke& s) { return paint(s); }
bool UpsideDownBrush::motion(Stroke& s) { return paint(s); }

void UpsideDownBrush::release(Stroke& s) {
    // Only a turned overlay made during this stroke: a stroke that made none commits nothing.
    if (madeIn_ == s.number && madeIn_ != 0) ctx.steps.commitLayer(s, ctx.layers.img3_r);
}

bool UpsideDownBrush::paint(Stroke& s) {
    if (!ctx.steps.canvas_byoga_minus(s)) return false;  // the picture is out of view
    TiledLayer& overlay = ctx.steps.overlay();
    TiledLayer& turned = ctx.layers.img3_r;
    const bool inStep = madeIn_ == s.number && overlay.serial() == overlaySerial_ &&
                        overlay.version() == overlayVersion_ && turned.width() == overlay.width() &&
                        turned.height() == overlay.height();
    const std::vector<PixelRect>& bands = ctx.steps.paintDabs(
        s, brushRadius(ctx.records.brush), brushColour(ctx.records.brush), overlay);
    CanvasView& view = ctx.view;
    if (inStep) {
        view.canvas_byoga_r(PixelRect{});
        for (const PixelRect& band : bands) {
            if (band.empty()) continue;
            halfTurnRect(overlay, band, turned);
            view.layerChanged(LayerId::Overlay,
                              halfTurned(band, overlay.width(), overlay.height()));
        }
    } else {
        const PixelRect before = turned.inkBounds();
        halfTurnInked(overlay, turned);
        view.canvas_byoga_r(before.united(turned.inkBounds()));
    }
    madeIn_ = s.number;
    overlaySerial_ = overlay.serial();
    overlayVersion_ = overlay.version();
    return true;
}

}  // namespace kb
