#pragma once
// Everything a stroke may change before its release, kept at its press so that the stroke can
// be taken back (a second finger turns it into a pan, a finger held still into the
// eyedropper): the pointer state, the rainbow's saved colour and every tool's own state (each
// tool says what that is: Tool::keepState is no optional extra). The picture needs no copy:
// until the release, the undo list holds it as it was; the overlay is emptied.
//
// The one thing a take-back never puts back is the stroke counter: a number is never given
// twice, so nothing a tool made in a stroke taken back can pass for a later stroke's.
#include <array>
#include <functional>
#include <memory>

#include "core/record_store.h"
#include "core/records.h"
#include "picture/canvas_changes.h"
#include "picture/layers.h"
#include "tools/saved_colour.h"
#include "tools/tool.h"

namespace kb {

class StrokeTakeBack {
  public:
    using Tools = std::array<std::unique_ptr<Tool>, kToolCount>;

    // Keeps what the stroke about to be pressed may change, as it is now.
    StrokeTakeBack(const Stroke& stroke, const SavedColour& savedColour, const Tools& tools);

    // Puts it all back and reports what must show again: the picture as the undo list last
    // stored it (restorePicture), the overlay empty, the brush colour, every tool's own state,
    // the pointer state with no stroke in progress (its counter as it is now).
    void putBack(Stroke& stroke, SavedColour& savedColour, RecordStore& records, Layers& layers,
                 const Tools& tools, const std::function<void()>& restorePicture,
                 CanvasChanges& changed) const;

  private:
    Stroke stroke_;
    SavedColour savedColour_;
    std::array<std::unique_ptr<ToolState>, kToolCount> tools_;
};

}  // namespace kb
