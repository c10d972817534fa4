#pragma once
// What a tool is: the pointer state of a stroke, what every tool is given when it is made,
// and the steps the stroke engine runs on the current tool.
//
// Coordinates: canvas coordinates are the canvas widget's own pixels. Picture coordinates are
// canvas minus the view origin (relative to the picture's top-left pixel). Overlay coordinates
// are picture minus the overlay offset (img3_x, img3_y). The stroke's points are always
// picture coordinates; a point in overlay coordinates has its own type, OverlayPoint, which
// only the overlay mapping (StrokeSteps::canvas_byoga_minus) makes.

#include "tools/dab_path.h"

namespace kb {

class CanvasChanges;
class CanvasView;
class Layers;
class MemoryProbe;
class RandomSource;
class RecordStore;
class Shell;
class StrokeSteps;
struct ViewMetrics;

// A point in overlay coordinates.
struct OverlayPoint {
    int x = 0, y = 0;
};

// The pointer state of the stroke engine, shared by every tool.
struct Stroke {
    // 1 while a stroke (left button) is in progress: set at the end of a press whose tool step
    // did not end the handler, back to 0 at every release.
    int press = 0;
    // 1 while an eyedropper drag (right button) is in progress.
    int press_r = 0;
    // The current stroke point, picture coordinates: at press, event minus view origin; at
    // motion, event minus press origin.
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
    // The rainbow brush's saved colour brush1, brush2, brush3: the brush colour in force
    // before this stroke's first rainbow step. colourSaved is set from that step until the
    // stroke's release, which restores the colour whatever tool is chosen then
    // (rainbow_brush2); an eyedropper pick or a colour slider meanwhile replaces it (the
    // slider its own channel).
    bool colourSaved = false;
    int brush1 = 0, brush2 = 0, brush3 = 0;
    // The record store's brushSaves() when the colour was saved: a brush save since then
    // wrote the drifting colour, so the release writes the brush file again.
    uint64_t brushSavesAtColourSave = 0;
};

// What a tool may use, handed to it by reference when it is made.
struct ToolContext {
    RecordStore& records;        // moji_haikei and brush
    Layers& layers;              // img, img3, img_m, img_unko
    const CanvasView& view;      // the view origin (tools change layers; the engine shows them)
    const ViewMetrics& metrics;  // the view's sizes
    StrokeSteps& steps;          // the shared stroke steps (overlay mapping, dabs, commit)
    RandomSource& random;        // the program's random numbers
    const MemoryProbe& memory;   // the memory rule for working copies
    Shell& shell;                // the window, for a message
};

// One tool of the tool panel. The engine owns one per tool index and runs the steps of the
// tool chosen at the moment of each event, so a tool chosen mid-stroke takes over from the
// next event. A tool keeps its own state in its members.
//
// A tool changes layers and reports, in `changed`, which layers and which parts of them
// changed, in the order they must show; the engine places and repaints them once the step
// returns. A tool never places a layer itself.
class Tool {
  public:
    explicit Tool(const ToolContext& context) : ctx(context) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // The label of its button (UTF-8).
    virtual const char* label() const = 0;
    // Tool set-up (brush_byoga): runs on every tool, in tool index order, whenever a tool is
    // chosen or the window is rebuilt; `chosen` tells whether this is the current tool. The
    // pointer state is not touched: a stroke in progress goes on.
    virtual void setUp(bool chosen, CanvasChanges& changed) {
        (void)chosen;
        (void)changed;
    }
    // Left press on the canvas, after the engine set x, y (picture coordinates), xx = yy = 0,
    // kako_x, kako_y and the press origin. False ends the handler: the stroke does not start.
    virtual bool press(Stroke& s, CanvasChanges& changed) = 0;
    // Each motion of a stroke in progress, after the engine set x, y (picture coordinates from
    // the press origin), xx, yy and kako_x, kako_y. False ends the handler.
    virtual bool motion(Stroke& s, CanvasChanges& changed) = 0;
    // Left release (or the first motion without the button after a lost release), whether or
    // not a stroke is in progress: the tool's commit and finish. The engine then clears the
    // overlay, sets press to 0 and pushes an undo snapshot.
    virtual void release(Stroke& s, CanvasChanges& changed) = 0;

  protected:
    ToolContext ctx;
};

}  // namespace kb
