#pragma once
// Mouse events on the canvas routed into strokes: the pointer state, the press, motion and
// release handlers, the lost-release rule, the eyedropper-drag and pan branches of the
// motion handler, and the dispatch of each event to the tool chosen at that moment.
//
// Coordinates: events arrive in canvas coordinates; see tools/tool.h for the others.
#include <array>
#include <functional>
#include <memory>

#include "core/record_store.h"
#include "core/records.h"
#include "picture/canvas_changes.h"
#include "picture/canvas_view.h"
#include "tools/eyedropper.h"
#include "tools/stroke_steps.h"
#include "tools/tool.h"

namespace kb {

class StrokeEngine {
  public:
    // pushSnapshot: stores the picture in the undo list (called at every release).
    StrokeEngine(RecordStore& records, Layers& layers, CanvasView& view, const ViewMetrics& metrics,
                 std::function<void()> pushSnapshot);

    // The tool for tool index i (0 <= i < kToolCount) and the eyedropper; the model's
    // wiring fills them in (tools/tool_set.h).
    void setTool(int i, std::unique_ptr<Tool> tool);
    void setEyedropper(std::unique_ptr<Eyedropper> eyedropper);
    Tool* toolAt(int i) const;
    // The steps tools share, for the tools' context.
    StrokeSteps& steps() { return steps_; }

    // Tool set-up: every tool's set-up in tool index order, telling the chosen one. The
    // pointer state is left alone, so a stroke in progress goes on under the new tool.
    void brush_byoga();

    // Left press, any motion, left release on the canvas, at canvas (ex, ey). leftHeld and
    // rightHeld tell which buttons are down during the motion: a stroke or an eyedropper drag
    // whose release never came (it went to a dialog) ends at the first motion without its
    // button, as its release would, before anything else.
    void byoga_oshita(int ex, int ey);
    void byoga_ido(int ex, int ey, bool leftHeld, bool rightHeld);
    void byoga_hanashita();
    // Right press and release on the canvas, at canvas (ex, ey): the eyedropper's.
    void spuit_oshita(int ex, int ey);
    void spuit_hanashita(int ex, int ey);

    // The current tool index (moji_haikei[5]).
    int tool() const { return toolIndex(records_.moji_haikei); }

    // The pointer state.
    Stroke stroke;

  private:
    // The tool chosen now, or null for an index without one.
    Tool* current() const;
    // Places and repaints what the last tool step reported, then forgets it.
    void showChanges();

    RecordStore& records_;
    Layers& layers_;
    CanvasView& view_;
    std::function<void()> pushSnapshot_;
    StrokeSteps steps_;
    CanvasChanges changed_;
    std::array<std::unique_ptr<Tool>, kToolCount> tools_;
    std::unique_ptr<Eyedropper> eyedropper_;
};

}  // namespace kb
