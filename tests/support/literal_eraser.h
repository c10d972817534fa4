#pragma once
// The eraser's event computed the straightforward way, on whole images, step by step:
//   1. a fresh scratch of side 2 floor(r) + 1000, transparent white, centre c = floor(r) + 500,
//      with the 41 dabs drawn into it in opaque black;
//   2. the picture's alpha recovered through full-size images: a copy with every colour
//      channel 0, mask-pasted onto opaque white (grey 255 - alpha), greyscale, inverted;
//   3. the scratch pasted into that mask at (x - c, y - c) through its own alpha;
//   4. the mask becomes the picture's alpha; 5. a display copy of the whole picture.
// The reference for the eraser's tests and its peer in the benchmarks.
#include <cmath>
#include <cstring>
#include <vector>

#include "raster/disc_union.h"
#include "raster/fill.h"
#include "raster/mask_paste.h"
#include "raster/rgba_image.h"

namespace kb::test {

// One eraser event at picture point (x, y), dabs stepping back by (xx, yy), radius r, on
// `picture`; `display` receives the display copy.
inline void literalEraserEvent(RgbaImage& picture, RgbaImage& display, int x, int y, double xx,
                               double yy, double r) {
    const int w = picture.width(), h = picture.height();
    const int c = int(std::floor(r)) + 500;
    RgbaImage scratch(2 * c, 2 * c, Rgba{255, 255, 255, 0});
    std::vector<DabCentre> centres;
    for (int i = 0; i <= 40; ++i) centres.push_back({c - i * xx, c - i * yy});
    DiscUnion discs;
    std::vector<Span> spans;
    discs.rasterize(centres, r, scratch.view().bounds(), spans);
    for (const Span& s : spans)
        fillRect(scratch.view(), {s.x0, s.y, s.x1, s.y + 1}, Rgba{0, 0, 0, 255});

    RgbaImage dark = picture;
    for (size_t i = 0; i < dark.bytes().size(); i += 4)
        dark.bytes()[i] = dark.bytes()[i + 1] = dark.bytes()[i + 2] = 0;
    RgbaImage white(w, h, Rgba{255, 255, 255, 255});
    maskPaste(white.view(), dark.view(), 0, 0);
    std::vector<uint8_t> mask(size_t(w) * size_t(h));
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = uint8_t(255 - white.bytes()[i * 4]);

    const uint8_t* sp = scratch.bytes().data();
    for (int sy = 0; sy < 2 * c; ++sy) {
        const int64_t my = int64_t(y) - c + sy;
        if (my < 0 || my >= h) continue;
        for (int sx = 0; sx < 2 * c; ++sx) {
            const int64_t mx = int64_t(x) - c + sx;
            if (mx < 0 || mx >= w) continue;
            const unsigned a = sp[(size_t(sy) * 2 * c + sx) * 4 + 3];
            uint8_t& m = mask[size_t(my) * w + mx];
            m = blendChannel(m, 0, a);
        }
    }

    for (size_t i = 0; i < mask.size(); ++i) picture.bytes()[i * 4 + 3] = mask[i];
    if (display.width() != w || display.height() != h) display = RgbaImage(w, h);
    std::memcpy(display.bytes().data(), picture.bytes().data(), picture.bytes().size());
}

}  // namespace kb::test
