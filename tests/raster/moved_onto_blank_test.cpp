// A layer moved onto a new blank layer (canvas size) against the paste pixel by pixel.
#include "raster/moved_onto_blank.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "raster/fill.h"

namespace kb {
namespace {

// Builds source layers that mix written and unwritten tiles, moves each onto a blank destination
// with pasteMovedOntoBlank, and checks the result twice. The pixel pass compares every destination
// pixel with a formula worked out independently here. The tile pass then checks which tiles were
// materialised, which the pixel pass cannot see, since an unwritten tile reads as the fill colour.
constexpr Rgba kBlank{255, 255, 255, 0};

// d' = (d * (255 - m) + s * m + 127) / 255 for every channel, m = s.a, d blank.
Rgba pastedOntoBlank(Rgba s) {
    // Adding 127 before dividing rounds to nearest. With s.a = 77, a red of 10 gives (255 * 178 +
    // 10 * 77 + 127) / 255 = 181, and alpha itself becomes (77 * 77 + 127) / 255 = 23, not 77.
    auto ch = [&](unsigned d, unsigned v) {
        return uint8_t((d * (255 - s.a) + v * s.a + 127) / 255);
    };
    return {ch(255, s.r), ch(255, s.g), ch(255, s.b), ch(0, s.a)};
}

TEST(MovedOntoBlankTest, EqualsThePastePixelByPixelAndWritesOnlyTilesThatGetPaint) {
    struct Case {
        const char* name;
        int sw, sh, dw, dh, dx, dy;
        Rgba srcFill;
    };
    const Case cases[] = {
        {"grown, moved across tiles", 150, 97, 250, 197, 50, 50, {255, 255, 255, 0}},
        {"shrunk, moved up and left", 200, 140, 101, 77, -49, -31, {255, 255, 255, 0}},
        {"filled opaque", 150, 97, 230, 130, 40, 16, {10, 20, 30, 255}},
        {"filled half-transparent", 150, 97, 130, 230, -10, 66, {10, 20, 30, 77}},
        {"one pixel", 1, 1, 3, 3, 1, 1, {255, 255, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiledLayer src(c.sw, c.sh, c.srcFill);
        std::mt19937 rng(7);
        auto u = [&](int hi) { return std::uniform_int_distribution<int>(0, hi)(rng); };
        // Some tiles written with pixels of every alpha, the rest never written.
        for (int k = 0; k < 6; ++k) {
            const int x = u(c.sw - 1), y = u(c.sh - 1);
            // The + 1 keeps the rectangle at least one pixel wide and high, and the intersection
            // clips it to the layer, so even the 1 x 1 case writes a valid area.
            const PixelRect r =
                PixelRect{x, y, x + 1 + u(40), y + 1 + u(40)}.intersected(src.bounds());
            const WriteView v = src.write(r);
            for (int64_t py = r.y0; py < r.y1; ++py)
                for (int64_t px = r.x0; px < r.x1; ++px) {
                    uint8_t* q = v.at(px, py);
                    // Alpha 1 is an edge case: it rounds to alpha 0 but can still lower a colour
                    // channel from 255 to 254.
                    const int a = std::array<int, 4>{0, 255, u(255), 1}[size_t(u(3))];
                    q[0] = uint8_t(u(255)), q[1] = uint8_t(u(255)), q[2] = uint8_t(u(255)),
                    q[3] = uint8_t(a);
                }
        }
        TiledLayer dst(c.dw, c.dh, kBlank);
        pasteMovedOntoBlank(dst, src, c.dx, c.dy);
        int wrong = 0;
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x) {
                const int sx = x - c.dx, sy = y - c.dy;
                const bool inside = sx >= 0 && sy >= 0 && sx < c.sw && sy < c.sh;
                const Rgba want = inside ? pastedOntoBlank(src.pixel(sx, sy)) : kBlank;
                const Rgba got = dst.pixel(x, y);
                // Only the first five mismatches of a case are printed.
                if (!(got == want) && wrong++ < 5)
                    ADD_FAILURE() << "(" << x << "," << y << "): " << int(got.r) << ","
                                  << int(got.g) << "," << int(got.b) << "," << int(got.a);
            }
        // Written: exactly the tiles a written source tile (or, with a visible fill, any
        // source tile) reaches.
        for (size_t t = 0; t < dst.tileCount(); ++t) {
            // The destination tile in source coordinates: with dx = 50, columns 0 to 63 become -50
            // to 13.
            const PixelRect r = dst.tileRect(t).translated(-c.dx, -c.dy);
            bool reached = false;
            for (size_t s = 0; s < src.tileCount(); ++s)
                if (!src.tileRect(s).intersected(r).empty() &&
                    (src.materialised(s) || c.srcFill.a != 0))
                    reached = true;
            // Equality fails on a needlessly written tile as well as on a missed one.
            EXPECT_EQ(dst.materialised(t), reached) << "tile " << t;
        }
    }
}

}  // namespace
}  // namespace kb
