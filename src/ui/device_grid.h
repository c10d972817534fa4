#pragma once
// Which canvas pixel each device (screen) pixel shows, at any device pixel ratio.
//
// At a ratio s (1.25, 1.5, 2 ...) a canvas pixel covers s device pixels a side, which is not
// a whole number at 125 % or 150 %. Qt hands the program pointer positions in its own units
// (device pixels divided by s), and on X11 rounds them to whole units: a pointer at device
// pixel d arrives as round(d / s). So the canvas shows at device pixel d exactly the canvas
// pixel a pointer there reports:
//
//     canvas d = floor(d / s + 0.5) - offset          (d counted from the window's edge,
//                                                      offset: the canvas's place in the
//                                                      window, in Qt's units)
//
// and a pointer at widget position p (Qt's units, whole or not) is over canvas pixel
// floor(p + 0.5). Every canvas pixel is then a whole block of device pixels (1 or 2 wide at
// 150 %, 2 at 200 %: nearest neighbour, no blending, no seams), a pointer paints and picks the
// pixel shown under it, and at s = 1 every device pixel is its own canvas pixel. A pan by dx
// canvas pixels moves every block by dx * s device pixels, a whole number at 100 % and 200 %
// (and for even steps at 150 %): only then can what is shown be moved instead of drawn again.
// Rows work the same way with the y values.
#include <cmath>
#include <cstdint>

namespace kb {

struct GridAxis {
    double scale = 1;    // device pixels per canvas pixel
    int64_t offset = 0;  // the canvas's left (top) edge in the window, in Qt's units

    // The canvas pixel that device pixel d of the window shows.
    int64_t canvasOf(int64_t d) const {
        return int64_t(std::floor(double(d) / scale + 0.5)) - offset;
    }
    // The first device pixel that shows canvas pixel c (at s < 1 some show on none).
    int64_t firstDeviceOf(int64_t c) const {
        return int64_t(std::ceil((double(c + offset) - 0.5) * scale));
    }
    // The device pixels a move of `canvasPixels` shifts every block by, when it is a whole
    // number; otherwise false.
    bool wholeShift(int64_t canvasPixels, int64_t& devicePixels) const {
        const double by = double(canvasPixels) * scale;
        devicePixels = std::llround(by);
        return double(devicePixels) == by;
    }
};

struct DeviceGrid {
    GridAxis x, y;
};

// The canvas pixel under a pointer at widget position p (Qt's units): floor(p + 0.5).
inline int64_t canvasPixelAt(double p) { return int64_t(std::floor(p + 0.5)); }

}  // namespace kb
