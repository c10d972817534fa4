#pragma once
#include "tools/tool.h"

namespace kb {

// The eyedropper, on the right button whatever the tool: a press starts a drag, each motion
// of the drag picks (spuit_ok), a release ends it. Not built yet: a right press and release
// do nothing, so no drag ever starts.
class Eyedropper {
  public:
    explicit Eyedropper(const ToolContext& context) : ctx(context) {}

    // Right press at canvas (ex, ey).
    void spuit_oshita(Stroke& s, int ex, int ey);
    // Right release at canvas (ex, ey).
    void spuit_hanashita(Stroke& s, int ex, int ey);
    // One pick during a drag, at stroke point (x, y): picture coordinates from the press
    // origin, set by the engine.
    void spuit_ok(Stroke& s);

  private:
    ToolContext ctx;
};

}  // namespace kb
