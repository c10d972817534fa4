#pragma once
// Sizes of the main window and the view, in pixels.
namespace kb {

struct ViewMetrics {
    int root_w = 0;    // the window's width, measured once at start-up
    int root_h = 0;    // the window's height, measured at start-up and at every configure
    int canvas_w = 0;  // the view width: set by each rebuild, then the window's width
};

// Whether a dialog of the main window is open (the focus rule leaves the focus alone then).
struct DialogFlags {
    int canvas_win_on = 0;
    int joho_w_on = 0;
};

}  // namespace kb
