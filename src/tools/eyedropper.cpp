/*
 * A press shifts the event by the view origin into picture coordinates and tries one pick, which
 * passes the pixel's colour to the brush record, the saved colour and the shell.
 */
#include "tools/eyedropper.h"

#include "core/record_store.h"
#include "core/records.h"
#include "core/shell.h"
#include "picture/canvas_view.h"
#include "picture/layers.h"
#include "tools/saved_colour.h"

namespace kb {

void Eyedropper::spuit_oshita(Stroke& s, int ex, int ey) {
    s.x = ex - ctx.view.cx;
    s.y = ey - ctx.view.cy;
    s.cx2 = ctx.view.cx;
    s.cy2 = ctx.view.cy;
    if (spuit_ok(s)) s.press_r = 1;
}

void Eyedropper::spuit_hanashita(Stroke& s, int, int) { s.press_r = 0; }

bool Eyedropper::spuit_ok(Stroke& s) {
    const TiledLayer& picture = ctx.layers.img;
    // This test must precede the read; in a picture 100 wide, x = 99 picks and x = 100 returns
    // false.
    if (s.x < 0 || s.y < 0 || s.x >= picture.width() || s.y >= picture.height()) return false;
    const Rgba c = picture.pixel(s.x, s.y);
    setBrushRgb(ctx.records.brush, c.r, c.g, c.b);
    ctx.savedColour.pick(c.r, c.g, c.b);
    ctx.shell.colourPicked(c.r, c.g, c.b);
    ctx.records.saveBrush();
    return true;
}

}  // namespace kb
