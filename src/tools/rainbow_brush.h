#pragma once
#include "core/random_source.h"
#include "core/record.h"
#include "tools/tool.h"

namespace kb {

// The colour drift (rainbow_brush): three draws from the random source, in this order,
//   brush[1] += uniform(-10, 10); brush[2] += uniform(-10, 10); brush[3] += uniform(-10, 10)
// then each channel clamped to 0..255 on its own. In memory only: the brush file, the sliders
// and the swatch are left alone.
void rainbow_brush(RandomSource& random, Record& brush);

// Tool 2, the rainbow brush: the normal brush in a colour that starts at random at the press
// and drifts at every event; the colour in force before the stroke's first rainbow step comes
// back at its release (tools/saved_colour.h). An overlay tool:
//   press:  save the colour (unless this stroke saved one already), a random start colour
//           (uniform(0, 255) for red, green, blue, in that order), both before the overlay
//           mapping; then the drift and the normal brush step;
//   motion: save the colour (the first rainbow step of a stroke begun with another tool)
//           before the overlay mapping; then the drift and the normal brush step;
//   release: commit the overlay (the engine then restores the colour).
class RainbowBrush : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "レインボーブラシ"; }
    ToolSpace space() const override { return ToolSpace::Overlay; }
    OutlineForm outlineForm() const override { return OutlineForm::Ring; }  // its dabs are discs
    void beforeMapping(Stroke& s, bool atPress) override;
    bool press(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    bool motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    void release(Stroke& s, CanvasChanges& changed) override;
    // Nothing of its own a stroke changes (the saved colour is the engine's, kept with the stroke).
    std::unique_ptr<ToolState> keepState() const override { return nullptr; }
    void putBack(const ToolState&, CanvasChanges&) override {}
};

}  // namespace kb
