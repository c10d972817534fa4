#pragma once
// Panning with the space bar: while the space bar is held, the picture follows the pointer.
// The first motion of a pan only records where the pointer started; every motion after it
// puts the view origin at the origin the pan began from, moved by the pointer's way since
// that start. Canvas coordinates throughout.
namespace kb {

// A view origin: the canvas point of the picture's top-left pixel.
struct ViewOrigin {
    int x, y;
};

class SpacePan {
  public:
    // The space bar went down.
    void press() { press_space = true; }
    // The space bar came up with the view origin at `origin`: the next pan begins from it.
    void release(ViewOrigin origin) {
        kako_cx = origin.x;
        kako_cy = origin.y;
        press_space = false;
        cx_cy = 0;
    }
    // The view origin for the pointer at canvas (px, py) during a pan. The first motion of a
    // pan records (px, py) as its start and returns the origin the pan began from.
    ViewOrigin follow(int px, int py) {
        if (cx_cy == 0) {
            zahyo_x = px;
            zahyo_y = py;
            cx_cy = 1;
        }
        return {px - (zahyo_x - kako_cx), py - (zahyo_y - kako_cy)};
    }

    // True while the space bar is held.
    bool press_space = false;
    // 1 once this pan's first motion has recorded its start (zahyo_x, zahyo_y), else 0.
    int cx_cy = 0;
    // The pointer's canvas point at this pan's first motion.
    int zahyo_x = 0, zahyo_y = 0;
    // The view origin the pan begins from: where the last pan left it (100, 100 at start-up).
    int kako_cx = 100, kako_cy = 100;
};

}  // namespace kb
