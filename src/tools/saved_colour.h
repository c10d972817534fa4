#pragma once
// The rainbow brush's saved colour: the brush colour in force before a stroke's first rainbow
// step, which that stroke's release restores whatever tool is chosen then. A stroke without a
// rainbow step holds none and leaves the colour alone. The stroke engine owns the one value;
// the rainbow brush saves it, the eyedropper and the colour sliders change it, the release
// restores it and the tool panel shows it.
#include <cstdint>

#include "raster/rgba_image.h"

namespace kb {

class Record;
class RecordStore;

class SavedColour {
  public:
    // A rainbow step (rainbow_brush's save): brush[1..3] saved, unless this stroke holds a
    // colour already.
    void save(const RecordStore& records);
    // Whether a rainbow step ran in the stroke now in progress.
    bool held() const { return held_; }
    // A colour slider moved: that channel's value (0 red, 1 green, 2 blue) becomes part of the
    // colour restored. Nothing while no colour is held.
    void chooseChannel(int channel, int value);
    // An eyedropper pick: the picked colour becomes the colour restored. Nothing while no
    // colour is held.
    void pick(int r, int g, int b);
    // The release (rainbow_brush2), after the tool's own release: brush[1..3] become the saved
    // colour again and nothing is held any more. When the brush file was written since the
    // save (a slider, a pick), it holds the drifting colour: it is written again, so that it
    // holds what the next start must load. Nothing while no colour is held.
    void restore(RecordStore& records);
    // The brush colour as the tool panel shows it: the colour the release will restore while
    // one is held, otherwise brush[1..3]. Alpha is 255.
    Rgba panelColour(const Record& brush) const;

  private:
    bool held_ = false;
    int channels_[3] = {0, 0, 0};  // brush1, brush2, brush3: red, green, blue
    // The record store's brushSaves() at the save.
    uint64_t brushSavesAtSave_ = 0;
};

}  // namespace kb
