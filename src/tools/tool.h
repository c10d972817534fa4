#pragma once
// What a tool is: the pointer state of a stroke, what every tool is given when it is made,
// and the steps the stroke engine runs on the current tool.
//
// Coordinates: canvas, picture and overlay, as picture/overlay_geometry.h names them. The
// stroke's points are always picture coordinates; a point in overlay coordinates has its own
// type, OverlayPoint, which only the overlay mapping (StrokeSteps::mapIntoOverlay) makes.

#include <memory>

#include "picture/overlay_geometry.h"
#include "raster/brush_outline.h"
#include "tools/dab_path.h"

namespace kb {

class CanvasChanges;
class CanvasView;
class Layers;
class MemoryProbe;
class RandomSource;
class RecordStore;
class SavedColour;
class MessageSink;
class StrokeSteps;
struct ViewMetrics;

// The pointer state of the stroke engine, shared by every tool.
struct Stroke {
    // True while a stroke (left button) is in progress (the 1 of its first version's integer):
    // set at the end of a press whose tool step did not end the handler, false again at every
    // release.
    bool press = false;
    // True while an eyedropper drag (right button) is in progress.
    bool press_r = false;
    // The current stroke point, picture coordinates: the event minus the press origin (cx2,
    // cy2), which is the view origin at the press (no pan moves the view during a stroke).
    int x = 0, y = 0;
    // The previous stroke point, picture coordinates.
    int kako_x = 0, kako_y = 0;
    // One forty-first of the displacement from the previous to the current stroke point, in
    // picture pixels, as reals; 0 at a press.
    double xx = 0, yy = 0;
    DabStep step() const { return {xx, yy}; }
    // The press origin: the view origin (canvas coordinates of the picture's top-left pixel)
    // saved at the last left or right press.
    int cx2 = 0, cy2 = 0;
    // The overlay offset: picture coordinates of the overlay's top-left pixel, set by the
    // overlay mapping; the commit pastes the overlay into the picture there.
    int img3_x = 0, img3_y = 0;
    // Counts left presses, so that a tool can tell this stroke from earlier ones.
    unsigned number = 0;
};

// What a tool may use, handed to it by reference when it is made.
struct ToolContext {
    RecordStore& records;        // moji_haikei and brush
    Layers& layers;              // img and img3 (a tool's own: picture/tool_layer.h)
    const CanvasView& view;      // the view origin (tools change layers; the engine shows them)
    const ViewMetrics& metrics;  // the view's sizes
    StrokeSteps& steps;          // the shared stroke steps (overlay mapping, dabs, commit)
    SavedColour& savedColour;    // the rainbow stroke's saved colour, held by the engine
    RandomSource& random;        // the program's random numbers
    const MemoryProbe& memory;   // the memory rule for working copies
    MessageSink& messages;       // the window's note, for a message
};

// The coordinates a tool paints in, which the engine maps each event's point into before it
// runs the tool's press or motion step.
enum class ToolSpace {
    // The stroke overlay img3: the engine runs the overlay mapping (StrokeSteps::mapIntoOverlay)
    // and hands the tool the point in overlay coordinates. When the mapping refuses (the
    // picture lies wholly left of or above the view) the tool step does not run and the
    // handler ends.
    Overlay,
    // The picture or a layer of its size: no overlay mapping; the tool is handed the stroke
    // point (x, y) as it stands, picture coordinates (the eraser; the magic brush, whose glow
    // takes them as overlay coordinates).
    Picture,
};

// One tool of the tool panel. The engine owns one per tool index and runs the steps of the
// tool chosen at the moment of each event, so a tool chosen mid-stroke takes over from the
// next event. A tool keeps its own state in its members.
//
// A tool changes layers and reports, in `changed`, which layers and which parts of them
// changed, in the order they must show; the engine places and repaints them once the step
// returns. A tool never places a layer itself.
// A tool's own state as it was when a stroke began, kept so that the stroke can be taken
// back (StrokeEngine::takeBack). Each tool with state of its own derives its kind.
struct ToolState {
    virtual ~ToolState() = default;
};

class Tool {
  public:
    explicit Tool(const ToolContext& context) : ctx(context) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // The label of its button (UTF-8).
    virtual const char* label() const = 0;
    // The coordinates its press and motion steps paint in.
    virtual ToolSpace space() const = 0;
    // Tool set-up (brush_byoga): runs on every tool, in tool index order, whenever a tool is
    // chosen or the window is rebuilt; `chosen` tells whether this is the current tool. The
    // pointer state is not touched: a stroke in progress goes on.
    virtual void setUp(bool chosen, CanvasChanges& changed) {
        (void)chosen;
        (void)changed;
    }
    // What a press (atPress) or a motion does before the engine maps the point, so that it
    // happens even when the mapping then ends the handler (the rainbow brush's colour save and
    // random start). Nothing by default.
    virtual void beforeMapping(Stroke& s, bool atPress) {
        (void)s;
        (void)atPress;
    }
    // Left press on the canvas, after the engine set x, y (picture coordinates), xx = yy = 0,
    // kako_x, kako_y and the press origin, and mapped the point into `at` (see ToolSpace).
    // False ends the handler: the stroke does not start.
    virtual bool press(Stroke& s, OverlayPoint at, CanvasChanges& changed) = 0;
    // Each motion of a stroke in progress, after the engine set x, y (picture coordinates from
    // the press origin), xx, yy and kako_x, kako_y, and mapped the point into `at`. False ends
    // the handler.
    virtual bool motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) = 0;
    // Where a dab painted at overlay point `at` shows, in overlay coordinates, on an overlay
    // of overlayW x overlayH (an overlay tool's; the brush outline is drawn there). Where it
    // was painted, unless the tool shows the overlay otherwise.
    virtual OverlayPoint dabShownAt(OverlayPoint at, int overlayW, int overlayH) const {
        (void)overlayW;
        (void)overlayH;
        return at;
    }
    // The shape of the outline the canvas shows about a dab (the brush outline): a ring about
    // a round dab, a square's edge about a square one; as large as the dab, radius brush[0].
    // Every tool says which.
    virtual OutlineForm outlineForm() const = 0;
    // Left release (or the first motion without the button after a lost release), whether or
    // not a stroke is in progress: the tool's commit and finish. The engine then restores the
    // rainbow's saved colour, clears the overlay, sets press to 0 and pushes an undo snapshot.
    virtual void release(Stroke& s, CanvasChanges& changed) = 0;
    // The tool's own state now, everything of its own a stroke may change (its members, and
    // a layer only it writes), kept at a press that may be taken back; null when the tool
    // has none. Every tool says which: a new tool that does not fails to compile.
    virtual std::unique_ptr<ToolState> keepState() const = 0;
    // Puts back what keepState kept (never null), reporting what must show again.
    virtual void putBack(const ToolState& kept, CanvasChanges& changed) = 0;

  protected:
    ToolContext ctx;
};

}  // namespace kb
