/*
 * Each pick reads one pixel of the picture layer, puts its channels into the brush record and the
 * saved colour, then has the record store save the brush. The press derives the stroke point from
 * the view origin.
 */
#include "tools/eyedropper.h"

#include "core/record_store.h"
#include "core/records.h"
#include "picture/canvas_view.h"
#include "picture/layers.h"
#include "tools/saved_colour.h"

namespace kb {

std::optional<Rgba> Eyedropper::spuit_oshita(Stroke& s, int ex, int ey) {
    s.cx2 = ctx.view.cx;
    s.cy2 = ctx.view.cy;
    s.x = ex - s.cx2;
    s.y = ey - s.cy2;
    const std::optional<Rgba> picked = spuit_ok(s);
    // A pick that fails leaves press_r as it was.
    if (picked) s.press_r = true;
    return picked;
}

void Eyedropper::spuit_hanashita(Stroke& s, int, int) { s.press_r = false; }

std::optional<Rgba> Eyedropper::spuit_ok(Stroke& s) {
    const TiledLayer& picture = ctx.layers.img;
    // Tested before anything is written; in a picture 640 wide, x = 639 is the last column that
    // picks.
    if (s.x < 0 || s.y < 0 || s.x >= picture.width() || s.y >= picture.height())
        return std::nullopt;
    const Rgba c = picture.pixel(s.x, s.y);
    setBrushRgb(ctx.records.brush, c.r, c.g, c.b);
    ctx.savedColour.pick(c.r, c.g, c.b);
    ctx.records.saveBrush();
    return Rgba{c.r, c.g, c.b, 255};
}

}  // namespace kb
