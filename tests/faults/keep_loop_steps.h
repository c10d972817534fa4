#pragma once
// The drawing kb_keep_loop makes, step by step, so that a test can make the picture of any step
// again: step 1 paints every pixel in a pattern, then step n paints a band of 64 rows, across the
// picture, at row (n * 64) mod the height, in colour (n mod 256, n / 256 mod 256, 77, 255) with a
// ramp in blue; and the 64 x 64 corner in the same colour, which names the step a picture shows.
#include "raster/tiled_layer.h"

namespace kb {

inline Rgba keepLoopColour(int n) { return {uint8_t(n & 255), uint8_t((n >> 8) & 255), 77, 255}; }

inline void keepLoopStep(TiledLayer& layer, int n) {
    if (n == 1) {  // every pixel, in a pattern that takes zlib a while
        const WriteView v = layer.write(layer.bounds());
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x) {
                uint8_t* p = v.at(x, y);
                const uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
                p[0] = uint8_t(h >> 24), p[1] = uint8_t(h >> 16), p[2] = uint8_t(x ^ y), p[3] = 255;
            }
    }
    const Rgba c = keepLoopColour(n);
    const int y0 = int((int64_t(n) * 64) % layer.height());
    const PixelRect band{0, y0, layer.width(), std::min<int64_t>(y0 + 64, layer.height())};
    const WriteView v = layer.write(band);
    for (int64_t y = band.y0; y < band.y1; ++y)
        for (int64_t x = 0; x < layer.width(); ++x) {
            uint8_t* p = v.at(int(x), int(y));
            p[0] = c.r, p[1] = c.g, p[2] = uint8_t(x + y), p[3] = 255;
        }
    const PixelRect corner{0, 0, std::min(64, layer.width()), std::min(64, layer.height())};
    const WriteView w = layer.write(corner);
    for (int64_t y = 0; y < corner.y1; ++y)
        for (int64_t x = 0; x < corner.x1; ++x) {
            uint8_t* p = w.at(int(x), int(y));
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
}

// The step the picture shows, read from its corner.
inline int keepLoopStepShown(Rgba corner) { return corner.r | (corner.g << 8); }

}  // namespace kb
