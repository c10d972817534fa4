#include "tools/poop_brush.h"

#include "picture/canvas_view.h"
#include "tools/stroke_steps.h"

namespace kb {

void PoopBrush::setUp(bool chosen) {
    unko = unko_size = 0;
    if (!chosen) {
        const PixelRect shown = ctx.layers.img_unko.inkBounds();
        ctx.layers.img_unko.clear();
        ctx.view.canvas_unko(shown);
    }
}

bool PoopBrush::press(Stroke&) { return true; }
bool PoopBrush::motion(Stroke&) { return true; }
void PoopBrush::release(Stroke& s) { ctx.steps.commitOverlay(s); }

}  // namespace kb
