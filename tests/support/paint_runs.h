#pragma once
// A test pattern for the canvas's composition.
#include <algorithm>
#include <array>

#include "raster/tiled_layer.h"

namespace kb::test {

// Writes a pattern over r: runs of opaque, transparent and half-transparent pixels of every
// length from 1 to 9, so that runs start and end at every place in a group of four.
inline void paintRuns(TiledLayer& layer, const PixelRect& r, int seed) {
    const WriteView v = layer.write(r);
    int k = seed;
    for (int64_t y = r.y0; y < r.y1; ++y) {
        int64_t x = r.x0;
        while (x < r.x1) {
            const int len = 1 + (k * 7 + int(y)) % 9;
            const uint8_t a = std::array<uint8_t, 4>{255, 0, 128, 255}[size_t(k % 4)];
            for (int64_t e = std::min(r.x1, x + len); x < e; ++x) {
                uint8_t* q = v.at(x, y);
                q[0] = uint8_t(x * 3 + k), q[1] = uint8_t(y * 5), q[2] = uint8_t(k * 11), q[3] = a;
            }
            ++k;
        }
    }
}

}  // namespace kb::test
