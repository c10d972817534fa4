#pragma once
#include <optional>

#include "tools/tool.h"

namespace kb {

// The eyedropper, on the right button whatever the tool: a right press picks the colour under
// the pointer and, when that pick succeeded, starts a drag; each motion of the drag picks
// again (the engine's second motion branch); the right release ends it. It reads the picture
// alone and never changes it.
class Eyedropper {
  public:
    explicit Eyedropper(const ToolContext& context) : ctx(context) {}

    // Right press at canvas (ex, ey) (spuit_oshita): x, y = event minus the view origin, the
    // press origin = the view origin, one pick; press_r set when the pick succeeded. Returns
    // the colour picked.
    std::optional<Rgba> spuit_oshita(Stroke& s, int ex, int ey);
    // Right release (spuit_hanashita): press_r cleared.
    void spuit_hanashita(Stroke& s, int ex, int ey);
    // One pick (spuit_ok) at stroke point (x, y), picture coordinates. Outside the picture
    // nothing changes and it returns none. Otherwise the picture's pixel (R, G, B, A) gives
    // brush[1..3] = R, G, B (brush[4] stays; a transparent pixel gives the colour its channels
    // hold) and the brush file is written; it returns (R, G, B, 255), which whoever drives the
    // eyedropper shows (the sliders, R, G, B, the colour code and the swatch follow). During a
    // stroke that holds the rainbow brush's saved colour the pick becomes the colour its
    // release restores.
    std::optional<Rgba> spuit_ok(Stroke& s);

  private:
    ToolContext ctx;
};

}  // namespace kb
