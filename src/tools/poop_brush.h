#pragma once
// Tool 5, the poop brush, an overlay tool: paints as the normal brush does while a sprite falls
// down the picture, 5 pixels per step, drifting sideways at random; when the stroke point touches
// the sprite, the stroke so far is repeated across the overlay on a grid (the mischief).
#include "picture/canvas_view.h"
#include "picture/tool_layer.h"
#include "raster/rgba_image.h"
#include "tools/tool.h"

namespace kb {

class PoopBrush : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "ウンコブラシ"; }
    ToolSpace space() const override { return ToolSpace::Overlay; }
    // The normal brush's discs.
    OutlineForm outlineForm() const override { return OutlineForm::Ring; }
    // Ends the fall (unko = unko_size = 0); unless it is the chosen tool, also clears the
    // sprite layer and places it, so that no sprite stays in view.
    void setUp(bool chosen, CanvasChanges& changed) override;
    // The normal brush step, then the poop step.
    bool press(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    bool motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    // The overlay committed into the picture, then the sprite's last frame placed on top again.
    void release(Stroke& s, CanvasChanges& changed) override;

    // One poop step (unko_brush), with `point` the stroke point in overlay coordinates:
    //  1. with no fall (unko 0): unko_size = random 1..20 (1: the rare sprite brush[7], else
    //     the common brush[6]); unko_y = -sprite height; unko_x = random 0..w - sprite width;
    //     unko = 1. A sprite that is not an image, or wider than the picture, starts no fall:
    //     the step ends there and the next one draws again;
    //  2. unko_x += random -30..30 (the rare sprite: -60..60), unko_y += 5;
    //  3. the sprite pasted onto the sprite layer at (unko_x, unko_y);
    //  4. the mischief when unko_x <= point.x <= unko_x + sprite width and unko_y <= point.y <=
    //     unko_y + sprite height (the sprite's place in picture coordinates against the
    //     point in overlay coordinates);
    //  5. the sprite layer's frame reported (placed) and the layer cleared;
    //  6. the fall ends (unko_brush2) once unko_y >= h.
    void unko_brush(OverlayPoint point, CanvasChanges& changed);
    // The mischief: the overlay pasted onto itself at (i, 0) and (-i, 0) for i = 0, 3 sw, 6 sw,
    // ... below w, then at (0, i) and (0, -i) for i = 0, 3 sh, ... below h, where sw x sh is
    // the common sprite's size whichever sprite falls. Its copies show from the next step on.
    void ijiwaru(CanvasChanges& changed);
    void unko_brush2() { unko = 0; }
    // The fall and the sprite's last frame, for a take-back; putting them back shows that
    // frame where it was.
    std::unique_ptr<ToolState> keepState() const override;
    void putBack(const ToolState& kept, CanvasChanges& changed) override;

    int unko = 0, unko_size = 0;
    int unko_x = 0, unko_y = 0;
    // The sprite layer (img_unko), at the picture's size: each step's sprite is pasted there,
    // its frame shown in the sprite's place, and the layer cleared.
    ToolLayer img_unko{ctx.layers, ToolLayer::Remade::AtPictureSize};

  private:
    // The sprite of the current fall, or null.
    const RgbaImage* sprite() const;
    // The sprite layer placed showing the last frame (or the live layer when none shows).
    void placeFrame(CanvasChanges& changed) const;

    RgbaImage frame_;        // the sprite layer's last frame (its display copy)
    FrozenImage shown_;      // where frame_ is placed
    RgbaImage overlayCopy_;  // the overlay as shown before a mischief's copies show
};

}  // namespace kb
