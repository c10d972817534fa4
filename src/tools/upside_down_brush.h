#pragma once
#include <cstdint>
#include <vector>

#include "picture/tool_layer.h"
#include "tools/tool.h"

namespace kb {

// Tool 3, the upside-down brush, an overlay tool: the normal brush painting into the overlay
// img3, of which only the half turn img3_r is shown and committed: overlay pixel (px, py)
// shows at (W - 1 - px, H - 1 - py) of a W x H overlay, a point reflection through the
// overlay's centre.
//   press, motion: the dabs into img3, then img3_r brought up to date and shown in the
//                  overlay's place;
//   release:       img3_r committed into the picture, provided this stroke made it.
// img3_r is kept in step event by event: only the bands the dabs changed are turned. It is
// turned whole at the stroke's first upside-down step and whenever img3 changed behind its
// back (another tool painted after a switch by key, a new overlay size).
class UpsideDownBrush : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "あべこべブラシ"; }
    ToolSpace space() const override { return ToolSpace::Overlay; }
    OutlineForm outlineForm() const override { return OutlineForm::Ring; }  // its dabs are discs
    bool press(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    bool motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    void release(Stroke& s, CanvasChanges& changed) override;
    // The half turn: a dab shows at the point reflected through the overlay's centre.
    OverlayPoint dabShownAt(OverlayPoint at, int overlayW, int overlayH) const override {
        return {overlayW - 1 - at.x, overlayH - 1 - at.y};
    }
    // Which stroke made img3_r, and of which overlay: a stroke taken back made none.
    std::unique_ptr<ToolState> keepState() const override;
    void putBack(const ToolState& kept, CanvasChanges& changed) override;

    // The half turn of the overlay (img3_r), shown in the overlay's place and committed in its
    // stead; empty until this brush first paints on a picture.
    ToolLayer img3_r{ctx.layers, ToolLayer::Remade::Empty};

  private:
    // img3_r is the turn of the overlay with this serial and version, made in stroke
    // `madeIn_` (0: never made).
    unsigned madeIn_ = 0;
    uint64_t overlaySerial_ = 0, overlayVersion_ = 0;
    std::vector<PixelRect> turnedBands_;  // this step's changed bands of img3_r
};

}  // namespace kb
