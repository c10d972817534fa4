#pragma once
#include "core/random_source.h"
#include "core/record.h"
#include "tools/tool.h"

namespace kb {

// The colour drift (rainbow_brush): three draws from the random source, in this order,
//   brush[1] += uniform(-10, 10); brush[2] += uniform(-10, 10); brush[3] += uniform(-10, 10)
// then each channel clamped to 0..255 on its own. In memory only: the brush file, the sliders
// and the swatch are left alone.
void rainbow_brush(RandomSource& random, Record& brush);

// The restore (rainbow_brush2), run by the engine at every release after the tool's own
// release: when a rainbow step ran in this stroke (s.colourSaved), brush[1..3] become the
// saved colour again and the stroke no longer holds one. Otherwise nothing.
void rainbow_brush2(Stroke& s, Record& brush);

// A colour slider moved during a stroke that holds a saved colour: the chosen value of that
// channel (0 red, 1 green, 2 blue) becomes part of the colour restored at the release.
void rainbowChannelChosen(Stroke& s, int channel, int value);

// The brush colour as the tool panel shows it: during a stroke whose rainbow steps drift the
// brush, the colour its release restores; otherwise brush[1..3]. Alpha is 255.
Rgba panelColour(const Stroke& s, const Record& brush);

// Tool 2, the rainbow brush: the normal brush in a colour that starts at random at the press
// and drifts at every event; the colour in force before the stroke's first rainbow step comes
// back at its release.
//   press:  save the colour (unless this stroke saved one already), a random start colour
//           (uniform(0, 255) for red, green, blue, in that order), the overlay mapping, the
//           drift, the normal brush step;
//   motion: save the colour (the first rainbow step of a stroke begun with another tool),
//           the overlay mapping, the drift, the normal brush step;
//   release: commit the overlay (the engine then restores the colour).
class RainbowBrush : public Tool {
  public:
    using Tool::Tool;
    const char* label() const override { return "レインボーブラシ"; }
    bool press(Stroke& s, CanvasChanges& changed) override;
    bool motion(Stroke& s, CanvasChanges& changed) override;
    void release(Stroke& s, CanvasChanges& changed) override;

  private:
    void saveColour(Stroke& s);
    bool paint(Stroke& s, CanvasChanges& changed);
};

}  // namespace kb
