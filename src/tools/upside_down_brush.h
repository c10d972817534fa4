#pragma once
#include "tools/tool.h"

namespace kb {

// Tool 3, the upside-down brush: not built yet. No step of its own; a release commits
// nothing.
class UpsideDownBrush : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "あべこべブラシ"; }
    bool press(Stroke& s) override;
    bool motion(Stroke& s) override;
    void release(Stroke& s) override;
};

}  // namespace kb
