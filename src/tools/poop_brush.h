#pragma once
#include "tools/tool.h"

namespace kb {

// Tool 5, the poop brush: not built yet. No step of its own at press and motion; a release
// commits the overlay. Its state goes back to 0 at every tool set-up.
class PoopBrush : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "ウンコブラシ"; }
    // Unless it is the chosen tool, also clears the sprite layer and places it, so that no
    // sprite stays in view.
    void setUp(bool chosen) override;
    bool press(Stroke& s) override;
    bool motion(Stroke& s) override;
    void release(Stroke& s) override;

  private:
    int unko = 0, unko_size = 0;
};

}  // namespace kb
