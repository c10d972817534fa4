// Which canvas pixel each device pixel shows, at the scales screens use.
#include "ui/device_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kb {
namespace {

struct Scale {
    double scale;
    int64_t offset;
};
const Scale kScales[] = {{1.0, 0},   {1.0, 237}, {1.25, 0}, {1.25, 237}, {1.5, 0},
                         {1.5, 237}, {1.75, 31}, {2.0, 0},  {2.0, 237},  {3.0, 5}};

// Every canvas pixel shows as one unbroken run of device pixels, floor(s) or ceil(s) long, in
// order, beginning at firstDeviceOf; and a pointer anywhere on a run, reported the way Qt
// reports it (the device pixel divided by s, rounded to a whole unit on X11, exact on
// Wayland), is over the run's canvas pixel.
TEST(DeviceGrid, EachCanvasPixelIsAWholeBlockAndThePointerOverItReportsIt) {
    for (const Scale& c : kScales) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", offset " << c.offset);
        const GridAxis g{c.scale, c.offset};
        const int64_t first = g.firstDeviceOf(0);
        int64_t run = 0, runs = 0;
        for (int64_t d = first; d < first + 400; ++d) {
            const int64_t shown = g.canvasOf(d);
            ASSERT_EQ(shown, runs) << "device " << d;
            const double rounded = std::floor(double(d) / c.scale + 0.5);  // X11
            EXPECT_EQ(canvasPixelAt(rounded - double(c.offset)), shown) << "device " << d;
            if (c.scale == std::round(c.scale)) {  // Wayland: positions exact at whole scales
                EXPECT_EQ(canvasPixelAt(double(d) / c.scale - double(c.offset)), shown);
            }
            ++run;
            if (g.canvasOf(d + 1) != shown) {
                EXPECT_GE(double(run), std::floor(c.scale));
                EXPECT_LE(double(run), std::ceil(c.scale));
                EXPECT_EQ(g.firstDeviceOf(shown + 1), d + 1);
                run = 0;
                ++runs;
            }
        }
    }
}

// A pan moves what is shown by a whole number of device pixels only where dx * s is whole;
// and then every block moves by exactly that.
TEST(DeviceGrid, APanIsAShiftOfDevicePixelsOnlyWhenItIsWhole) {
    for (const Scale& c : kScales) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", offset " << c.offset);
        const GridAxis g{c.scale, c.offset};
        for (int64_t dx : {1, 2, 3, 4, -1, -2}) {
            int64_t by = 0;
            const bool whole = g.wholeShift(dx, by);
            EXPECT_EQ(whole, std::fmod(double(dx) * c.scale, 1.0) == 0) << dx;
            if (!whole) continue;
            for (int64_t d = 0; d < 300; ++d) EXPECT_EQ(g.canvasOf(d + by), g.canvasOf(d) + dx);
        }
    }
}

}  // namespace
}  // namespace kb
