#pragma once
// Tool 4, the magic brush, a picture tool: while the button is held only a soft glow follows the
// pointer and the dabs collect unseen in the magic layer img_m; at release they are copied with one
// of six symmetries about the picture's centre and merged into the picture.
#include <cstdint>
#include <vector>

#include "picture/canvas_view.h"
#include "picture/tool_layer.h"
#include "raster/disc_union.h"
#include "tools/magic_glow.h"
#include "tools/tool.h"

namespace kb {

class MagicBrush : public Tool {
  public:
    explicit MagicBrush(const ToolContext& context);
    const char* label() const override { return "マジックブラシ"; }
    // No overlay mapping: the dabs go into img_m, a layer of the picture's size, and the glow
    // takes the picture point as overlay coordinates as it stands.
    ToolSpace space() const override { return ToolSpace::Picture; }
    OutlineForm outlineForm() const override { return OutlineForm::Ring; }  // its dabs are discs
    // Forgets the wandering trail (trailX, trailY, trailStarted).
    void setUp(bool chosen, CanvasChanges& changed) override;
    // The magic step, with x, y in picture coordinates.
    bool press(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    bool motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) override;
    // The finish.
    void release(Stroke& s, CanvasChanges& changed) override;

    // One magic step (magic_brush): the glow of this step's 41 discs of a random radius maru
    // 10..100 shown in place of the overlay about `glowAt`, the finish yuki_hana 1..6 drawn, the
    // 41 path dabs and the 40 dabs of the wandering trail (a random step of -100..100 in x,
    // then in y, from its last end) drawn into img_m. Draws, in order: maru, yuki_hana, the
    // trail's x, its y.
    void magic_brush(const Stroke& s, OverlayPoint glowAt, CanvasChanges& changed);
    // The finish (magic_brush2): the copies yuki_hana chooses (none for 0), the magic layer
    // merged into the picture at (0, 0), the picture placed again, the magic layer cleared and
    // the trail forgotten (trailStarted = false). When the working copies cannot be had,
    // "大きすぎて作れません" shows instead and the dabs stay in img_m for the next finish.
    void magic_brush2(CanvasChanges& changed);
    // The trail, the finish, the glow's radius and the dabs in the magic layer, for a
    // take-back. The glow goes with the overlay the take-back empties.
    std::unique_ptr<ToolState> keepState() const override;
    void putBack(const ToolState& kept, CanvasChanges& changed) override;

    // The wandering trail's last end, picture coordinates (magic_r, magic_g), and whether it
    // has one (m_rgb): the first step of a stroke starts it at the stroke point.
    int trailX = 0, trailY = 0;
    bool trailStarted = false;
    int yuki_hana = 0;  // 0 until the first magic step of the run: no finish
    int maru = 0;       // the glow's radius drawn by the latest step
    // The magic layer (img_m): the dabs, unseen, at the picture's size.
    ToolLayer img_m{ctx.layers, ToolLayer::Remade::AtPictureSize};

  private:
    MagicGlow glow_;
    FrozenImage shown_;  // the glow placed as the overlay's display copy
    DiscUnion discs_;
    std::vector<DabCentre> centres_;
    std::vector<Span> spans_;
};

}  // namespace kb
