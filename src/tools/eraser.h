#pragma once
#include "raster/damage_bands.h"
#include "raster/erase_spans.h"
#include "tools/tool.h"

namespace kb {

// Tool 0, the eraser (keshigomu), a picture tool. At the press and at every motion: every picture
// pixel under one of the event's 41 dabs (radius brush[0] about (x - i*xx, y - i*yy), i = 0..40,
// picture coordinates, within the scratch's reach of the newest point) gets alpha 0; its
// colour channels and every other pixel stay. The change shows at once (the picture is placed
// again over what changed). No overlay and no commit: a release adds only the common steps.
// Works on the pixels under the dabs alone, through the picture's write path.
class Eraser : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "消しゴム"; }
    ToolSpace space() const override { return ToolSpace::Picture; }
    OutlineForm outlineForm() const override { return OutlineForm::Ring; }  // its dabs are discs
    bool press(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    bool motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    void release(Stroke& s, CanvasChanges& changed) override;
    // Nothing of its own a stroke changes (the picture it erases comes back from the undo list).
    std::unique_ptr<ToolState> keepState() const override { return nullptr; }
    void putBack(const ToolState&, CanvasChanges&) override {}

  private:
    void keshigomu(const Stroke& s, CanvasChanges& changed);

    SpanEraser eraser_;
    DamageBands damage_;
};

}  // namespace kb
