#pragma once
// Mouse events on the canvas turned into strokes: pointer state, the tool dispatch, the
// 41-dab trail between pointer positions, the overlay mapping and the commit at release.
//
// Coordinates: events arrive in canvas coordinates. Picture coordinates are canvas minus the
// view origin; overlay coordinates are picture minus the overlay offset (img3_x, img3_y).
#include <functional>
#include <vector>

#include "core/record_store.h"
#include "core/shell.h"
#include "core/view_metrics.h"
#include "picture/canvas_view.h"
#include "raster/disc_union.h"

namespace kb {

class StrokeEngine {
  public:
    // pushSnapshot: stores the picture in the undo list (called at every release).
    StrokeEngine(RecordStore& records, Layers& layers, CanvasView& view, const ViewMetrics& metrics,
                 std::function<void()> pushSnapshot);

    // Tool set-up: resets the magic and poop brushes' state and, unless the poop brush is
    // chosen, clears the sprite layer and places it. The pointer state is left alone, so a
    // stroke in progress goes on under the new tool.
    void brush_byoga();

    // Left press, any motion, left release on the canvas, at canvas (ex, ey). leftHeld tells
    // whether the left button is down during the motion: a stroke whose release never came
    // ends at the first motion without it.
    void byoga_oshita(int ex, int ey);
    void byoga_ido(int ex, int ey, bool leftHeld);
    void byoga_hanashita();

    // The overlay mapping: sets the overlay offset, turns (x, y) into overlay coordinates and
    // sizes the overlay for the placement code. False when the picture lies wholly left of or
    // above the view: the handler then ends.
    bool canvas_byoga_minus();
    // One event's 41 dabs in the brush colour into the overlay, placed on the canvas.
    void normal_brush();

    // Right press/release and the eyedropper's pick: filled by the eyedropper.
    std::function<void(int, int)> spuit_oshita, spuit_hanashita;
    std::function<void()> spuit_ok;

    int tool() const { return int(records_.moji_haikei.integer(5)); }

    // Pointer state.
    int press = 0, press_r = 0;
    int x = 0, y = 0, kako_x = 0, kako_y = 0;
    double xx = 0, yy = 0;
    int cx2 = 0, cy2 = 0;
    int img3_x = 0, img3_y = 0;
    // The magic and poop brushes' state, reset at every tool set-up.
    int magic_r = 0, magic_g = 0, m_rgb = 0, unko = 0, unko_size = 0;

  private:
    // A tool's press and motion steps return false when they end the handler (the overlay
    // mapping refused); its commit runs at release.
    struct ToolSteps {
        bool (StrokeEngine::*press)();
        bool (StrokeEngine::*motion)();
        void (StrokeEngine::*commit)();
    };
    static const ToolSteps kTools[6];
    const ToolSteps* steps() const;

    bool noStep() { return true; }
    void noCommit() {}
    // The overlay mapping, then the normal brush.
    bool brushStep();
    void commitOverlay();

    RecordStore& records_;
    Layers& layers_;
    CanvasView& view_;
    const ViewMetrics& metrics_;
    std::function<void()> pushSnapshot_;
    DiscUnion discs_;
    std::vector<DabCentre> centres_;
    std::vector<Span> spans_;
    std::vector<PixelRect> bands_;
};

}  // namespace kb
