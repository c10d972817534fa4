#pragma once
// Mouse events on the canvas routed into strokes: the pointer state, the press, motion and
// release handlers, the lost-release rule, the eyedropper-drag and pan branches of the
// motion handler, and the dispatch of each event to the tool chosen at that moment.
//
// One left-button motion, from Qt to the screen:
//  1. The canvas's pointer router (ui/pointer_router.cpp) hands byoga_ido the event's canvas
//     coordinates and which buttons are held.
//  2. A stroke whose release went elsewhere ends here first, as its release would.
//  3. The engine sets the stroke point (x, y) = event minus the press origin (picture
//     coordinates), the dab step (xx, yy) from the previous point, and kako_x, kako_y.
//  4. It looks up the tool chosen now (moji_haikei[5]) and runs its beforeMapping step.
//  5. It maps the point into the coordinates the tool declares (Tool::space): for an
//     overlay tool the overlay mapping (StrokeSteps::mapIntoOverlay), which places and
//     sizes the overlay and may end the handler; for a picture tool the point as it stands.
//  6. The tool's motion step paints (most through StrokeSteps::paintDabs) and reports in a
//     CanvasChanges which layers changed where; it never places a layer itself.
//  7. showChanges hands the report to the canvas view (picture/canvas_view.h), which places
//     the layers and keeps which canvas rectangles changed; the handler returns them
//     (PointerResult) to the pointer router, whose compositor (ui/canvas_compositor.h)
//     repaints them when Qt paints next.
// A press runs 3 to 7 the same way with the tool's press step; a release runs the tool's
// release (its commit), then the rules every stroke shares: the rainbow's saved colour
// restored, the overlay cleared, an undo snapshot pushed.
//
// Coordinates: events arrive in canvas coordinates; see tools/tool.h for the others.
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/record_store.h"
#include "core/records.h"
#include "picture/canvas_changes.h"
#include "picture/canvas_view.h"
#include "tools/eyedropper.h"
#include "tools/saved_colour.h"
#include "tools/stroke_steps.h"
#include "tools/stroke_take_back.h"
#include "tools/tool.h"

namespace kb {

// What one pointer event changed, returned to whoever handed the event on (the canvas
// widget) to show: the canvas to repaint (and a pan step's move), and the colour the
// eyedropper put into the brush, if it picked one.
struct PointerResult {
    CanvasDamage damage;
    std::optional<Rgba> picked;
};

class StrokeEngine {
  public:
    // pushSnapshot: stores the picture in the undo list (called at every release).
    // restorePicture: makes the picture again what the undo list last stored, and shows it
    // (a take-back).
    StrokeEngine(RecordStore& records, Layers& layers, CanvasView& view, const ViewMetrics& metrics,
                 std::function<void()> pushSnapshot, std::function<void()> restorePicture);

    // The tool for tool index i (0 <= i < kToolCount) and the eyedropper; the model's
    // wiring fills them in from the tool table (tools/tool_set.cpp). bPlace is the tool's
    // place in the b key's cycle, 1 for the first; 0 keeps it out of the cycle.
    void setTool(int i, std::unique_ptr<Tool> tool, int bPlace = 0);
    void setEyedropper(std::unique_ptr<Eyedropper> eyedropper);
    // The tool for index i, or null for an index without one.
    Tool* toolAt(int i) const;
    // The b key's table: from a tool outside the cycle (the eraser) or the cycle's last tool
    // to its first, from each other tool of the cycle to the next; -1 for an index outside
    // the tools.
    int nextInBCycle(int current) const;
    // The steps tools share, for the tools' context.
    StrokeSteps& steps() { return steps_; }
    // The rainbow stroke's saved colour, for the tools' context and the tool panel.
    SavedColour& savedColour() { return savedColour_; }
    const SavedColour& savedColour() const { return savedColour_; }

    // Tool set-up: every tool's set-up in tool index order, telling the chosen one. The
    // pointer state is left alone, so a stroke in progress goes on under the new tool.
    void brush_byoga();

    // Left press, any motion, left release on the canvas, at canvas (ex, ey). leftHeld and
    // rightHeld tell which buttons are down during the motion: a stroke or an eyedropper drag
    // whose release never came (it went to a dialog) ends at the first motion without its
    // button, as its release would, before anything else.
    // Each returns what the event changed, held by the engine until its next call; so do
    // takeBack and spuit_oshita.
    const PointerResult& byoga_oshita(int ex, int ey);
    const PointerResult& byoga_ido(int ex, int ey, bool leftHeld, bool rightHeld);
    const PointerResult& byoga_hanashita();
    // A stroke that may be taken back (a finger's: a second finger turns it into a pan, a
    // finger held still into the eyedropper). Called just before its byoga_oshita: keeps
    // what the stroke may change, as it is then (tools/stroke_take_back.h). Cost: the magic
    // layer's inked part (nothing, but after a magic stroke released under another tool) and
    // the sprite's frame.
    void keepForTakeBack();
    // Takes back the stroke kept by keepForTakeBack, if it is still in progress (a release
    // forgets what was kept): the picture as the undo list last stored it, the overlay empty,
    // the magic layer, the tools' own state, the pointer state and the brush colour as they
    // were at its press, shown again; nothing is committed and no undo step is taken. The
    // stroke counter alone goes on: the next press gets a number no stroke had. Null when
    // there was nothing to take back.
    const PointerResult* takeBack();
    // A pen's eraser end touching the canvas: from this press to the stroke's release the
    // eraser paints, whatever tool is chosen (the chosen tool stays chosen and nothing is
    // saved for it). Called just before byoga_oshita.
    void eraseThisStroke();
    // Right press and release on the canvas, at canvas (ex, ey): the eyedropper's.
    const PointerResult& spuit_oshita(int ex, int ey);
    void spuit_hanashita(int ex, int ey);

    // The index of the tool chosen now (moji_haikei[5]), 0 to kToolCount - 1.
    int chosenTool() const { return toolIndex(records_.moji_haikei); }
    // The tool index that paints now: the eraser during a stroke of a pen's eraser end,
    // otherwise chosenTool().
    int paintingTool() const { return erasing_ ? kEraser : chosenTool(); }

    // The brush outline for a pointer at canvas (ex, ey) with tool `toolIndex` painting:
    // where the dab a press there (during a stroke, its next motion) would paint shows on the
    // canvas, its radius brush[0] and its shape (the tool's outlineForm). For most tools that is
    // the pointer's own point; the upside-down brush's dab shows at the turned point. None while an
    // eyedropper drag or a pan goes on, for an index without a tool, and where the tool would paint
    // nothing (its overlay mapping refuses).
    struct DabOutline {
        int x = 0, y = 0;  // canvas coordinates
        double radius = 0;
        OutlineForm form = OutlineForm::Ring;
    };
    std::optional<DabOutline> dabOutline(int ex, int ey, int toolIndex) const;

    // Whether a drag is in progress, by any pointer: a paint (a press's stroke, not yet
    // released) when `paint`, an eyedropper drag when `pick`.
    bool dragging(bool paint = true, bool pick = true) const {
        return (paint && stroke.press) || (pick && stroke.press_r);
    }

    // The pointer state.
    Stroke stroke;

  private:
    // The tool chosen now, or null for an index without one.
    Tool* current() const;
    // Steps 4 to 6 of a press (atPress) or a motion: the tool's beforeMapping step, the point
    // mapped into the tool's coordinates, the tool's step. False ends the handler.
    bool runStep(Tool& t, bool atPress);
    // Places what the last tool step reported (the view keeps what to repaint), then
    // forgets it.
    void showChanges();
    // The release, without taking what it changed from the view.
    void release();
    // What the handler changed: the view's damage, taken, and a pick (into result_).
    const PointerResult& result(std::optional<Rgba> picked = std::nullopt);

    RecordStore& records_;
    Layers& layers_;
    CanvasView& view_;
    std::function<void()> pushSnapshot_, restorePicture_;
    StrokeSteps steps_;
    SavedColour savedColour_;
    CanvasChanges changed_;
    PointerResult result_;  // what the last handler returned
    std::array<std::unique_ptr<Tool>, kToolCount> tools_;
    std::array<int, kToolCount> bPlaces_{};
    std::unique_ptr<Eyedropper> eyedropper_;
    bool erasing_ = false;  // a pen's eraser end paints this stroke (eraseThisStroke)
    // What keepForTakeBack kept, while its stroke may still be taken back.
    std::unique_ptr<StrokeTakeBack> kept_;
};

}  // namespace kb
