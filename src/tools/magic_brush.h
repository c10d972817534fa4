#pragma once
#include "tools/tool.h"

namespace kb {

// Tool 4, the magic brush: not built yet. No step of its own; a release commits nothing.
// Its state goes back to 0 at every tool set-up.
class MagicBrush : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "マジックブラシ"; }
    void setUp(bool chosen) override;
    bool press(Stroke& s) override;
    bool motion(Stroke& s) override;
    void release(Stroke& s) override;

  private:
    int magic_r = 0, magic_g = 0, m_rgb = 0;
};

}  // namespace kb
