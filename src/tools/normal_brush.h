#pragma once
#include "core/record.h"
#include "tools/stroke_steps.h"
#include "tools/tool.h"

namespace kb {

// The normal brush step: one event's 41 dabs of radius brush[0] in the brush colour
// (brush[1..4]) into the overlay at stroke point (x, y) (overlay coordinates), then the
// overlay placed again. The rainbow, upside-down and poop brushes paint through it too.
void normal_brush(StrokeSteps& steps, const Stroke& s, const Record& brush);

// Tool 1: the overlay mapping and the normal brush step at press and at each motion; the
// overlay committed into the picture at release.
class NormalBrush : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "ノーマルブラシ"; }
    bool press(Stroke& s) override;
    bool motion(Stroke& s) override;
    void release(Stroke& s) override;

  private:
    bool paint(Stroke& s);
};

}  // namespace kb
