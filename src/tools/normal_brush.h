#pragma once
#include "core/record.h"
#include "tools/stroke_steps.h"
#include "tools/tool.h"

namespace kb {

// The normal brush step: one event's 41 dabs of radius brush[0] in the brush colour
// (brush[1..4]) into the overlay about `at`, the stroke point in overlay coordinates; the
// overlay's changed bands are reported. The rainbow and poop brushes paint through it too.
void normal_brush(StrokeSteps& steps, const Stroke& s, OverlayPoint at, const Record& brush,
                  CanvasChanges& changed);

// Tool 1, an overlay tool: the normal brush step at press and at each motion; the overlay
// committed into the picture at release.
class NormalBrush : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "ノーマルブラシ"; }
    ToolSpace space() const override { return ToolSpace::Overlay; }
    OutlineForm outlineForm() const override { return OutlineForm::Ring; }  // its dabs are discs
    bool press(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    bool motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    void release(Stroke& s, CanvasChanges& changed) override;
    // Nothing of its own a stroke changes (its dabs lie in the overlay, which a take-back empties).
    std::unique_ptr<ToolState> keepState() const override { return nullptr; }
    void putBack(const ToolState&, CanvasChanges&) override {}
};

}  // namespace kb
