#pragma once
#include "tools/tool.h"

namespace kb {

// Tool 0, the eraser: not built yet. No step of its own; a release commits nothing.
class Eraser : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "消しゴム"; }
    bool press(Stroke& s) override;
    bool motion(Stroke& s) override;
    void release(Stroke& s) override;
};

}  // namespace kb
