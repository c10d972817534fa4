#pragma once
#include "tools/tool.h"

namespace kb {

// Tool 2, the rainbow brush: not built yet. No step of its own at press and motion; a
// release commits the overlay.
class RainbowBrush : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "レインボーブラシ"; }
    bool press(Stroke& s) override;
    bool motion(Stroke& s) override;
    void release(Stroke& s) override;
};

}  // namespace kb
