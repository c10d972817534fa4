// The brush outline's pixels, drawn by rows, against its per-pixel formula; and the canvas
// pixels that must be repainted for it, against the device pixels it draws at every scale.
#include "raster/brush_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace kb {
namespace {

struct Drawn {
    PixelRect area;
    std::vector<uint32_t> words;
    uint32_t at(int64_t x, int64_t y) const {
        return words[size_t((y - area.y0) * area.width() + (x - area.x0))];
    }
};

constexpr uint32_t kUnder = 0xff123456u;

Drawn draw(const OutlineShape& s, const PixelRect& area) {
    Drawn d{area, std::vector<uint32_t>(size_t(area.width() * area.height()), kUnder)};
    drawOutline(s, area, d.words.data(), ptrdiff_t(area.width()) * 4);
    return d;
}

// drawOutline writes exactly the formula's pixels, in their tones, whatever part of the shape
// the area holds; nothing else in the area changes.
TEST(BrushOutline, DrawsItsFormulaPixelByPixel) {
    const std::vector<OutlineShape> shapes{
        {50, 50, 10, 0},
        {50.5, 49.25, 10, 0},
        {40.2, 61.7, 2, 0},
        {40, 40, 2.5, 0},
        {47.3, 52.9, 31.7, 0},
        {60, 60, 1.9, 3},
        {60.5, 60.4, 0.4, 4},
        {10, 10, 45, 0},
        // Tones two and three pixels thick (a sharp screen's), rings and crosses.
        {50, 50, 10, 0, 2},
        {50.5, 49.25, 20.1, 0, 3},
        {40, 40, 4, 0, 2},
        {60, 60, 3.9, 8, 2},
        {60.5, 60.4, 1, 12, 3},
        // Squares: on a pixel, between pixels, thin, thick, a small one that is a cross.
        {50, 50, 10, 0, 1, OutlineForm::Square},
        {50.5, 49.25, 10, 0, 1, OutlineForm::Square},
        {47.3, 52.9, 31.7, 0, 1, OutlineForm::Square},
        {40, 40, 2.5, 0, 1, OutlineForm::Square},
        {50.5, 49.25, 20.1, 0, 3, OutlineForm::Square},
        {40, 40, 4, 0, 2, OutlineForm::Square},
        {60, 60, 1.9, 3, 1, OutlineForm::Square},
    };
    const std::vector<PixelRect> areas{
        {0, 0, 120, 120}, {45, 0, 58, 120}, {0, 48, 120, 49}, {70, 70, 120, 120}, {55, 20, 56, 21},
    };
    for (const OutlineShape& s : shapes)
        for (const PixelRect& area : areas) {
            SCOPED_TRACE(testing::Message() << "centre " << s.cx << "," << s.cy << " radius "
                                            << s.radius << " area " << area.x0 << "," << area.y0);
            const Drawn d = draw(s, area);
            for (int64_t y = area.y0; y < area.y1; ++y)
                for (int64_t x = area.x0; x < area.x1; ++x) {
                    const OutlineTone t = outlineTone(s, x, y);
                    const uint32_t want = t == OutlineTone::Dark    ? kOutlineDark
                                          : t == OutlineTone::Light ? kOutlineLight
                                                                    : kUnder;
                    ASSERT_EQ(d.at(x, y), want) << x << "," << y;
                }
        }
}

// The runs hold exactly a ring's pixels (a cross's box holds its pixels), and the same shape
// moved by whole pixels has the same pixels moved.
TEST(BrushOutline, RunsHoldThePixelsAndMoveWithTheShape) {
    for (const OutlineShape& s : {OutlineShape{50, 50, 10, 0}, OutlineShape{50.5, 49.5, 23.3, 0},
                                  OutlineShape{40, 41, 2, 0}, OutlineShape{60.25, 60.75, 1.5, 3},
                                  OutlineShape{50.5, 50, 12.5, 0, 2}, OutlineShape{60, 60, 3, 8, 2},
                                  OutlineShape{50, 50, 10, 0, 1, OutlineForm::Square},
                                  OutlineShape{50.5, 49.5, 23.3, 0, 2, OutlineForm::Square}}) {
        SCOPED_TRACE(testing::Message() << s.cx << "," << s.cy << " radius " << s.radius);
        const OutlinePixels pixels(s);
        const OutlinePixels moved = pixels.translated(7, -5);
        const OutlinePixels there({s.cx + 7, s.cy - 5, s.radius, s.arm, s.thickness, s.form});
        EXPECT_TRUE(moved.shape() == there.shape());
        EXPECT_EQ(moved.top(), there.top());
        for (int64_t y = 0; y < 120; ++y) {
            OutlinePixels::Run runs[2], runsThere[2];
            const int n = pixels.runsAt(y, runs);
            ASSERT_EQ(moved.runsAt(y - 5, runsThere), n);
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(runsThere[i].x0, runs[i].x0 + 7);
                EXPECT_EQ(runsThere[i].x1, runs[i].x1 + 7);
            }
            ASSERT_EQ(there.runsAt(y - 5, runsThere), n);
            for (int64_t x = 0; x < 120; ++x) {
                bool inRun = false;
                for (int i = 0; i < n; ++i) inRun |= x >= runs[i].x0 && x < runs[i].x1;
                const bool drawn = outlineTone(s, x, y) != OutlineTone::None;
                if (s.cross()) {
                    ASSERT_TRUE(!drawn || inRun) << x << "," << y;
                } else {
                    ASSERT_EQ(inRun, drawn) << x << "," << y;
                }
            }
        }
    }
}

// The line has no gaps: every row and every column across the ring (or the square) meets its
// dark line on both sides of the centre, with light beyond it, and the light line is outside.
TEST(BrushOutline, TheRingIsClosedDarkInsideLightOutside) {
    for (OutlineForm form : {OutlineForm::Ring, OutlineForm::Square})
        for (int thickness : {1, 2})
            for (double radius : {2.0, 3.3, 10.0, 57.5, 200.0})
                for (double cx : {100.0, 100.5, 100.37}) {
                    SCOPED_TRACE(testing::Message()
                                 << radius << " " << cx << " thickness " << thickness);
                    const OutlineShape s{cx, cx - 0.2, radius * thickness, 0, thickness, form};
                    if (s.cross()) continue;
                    const int64_t span = int64_t(s.radius) + 3 * thickness;
                    const PixelRect area{int64_t(cx) - span, int64_t(cx) - span,
                                         int64_t(cx) + span + 1, int64_t(cx) + span + 1};
                    const Drawn d = draw(s, area);
                    const double reach = s.radius - thickness;
                    for (int64_t k = int64_t(std::ceil(-reach)); k <= int64_t(reach); ++k) {
                        // Walking out from the centre along a row and along a column, either way:
                        // the first outline pixel is dark, and dark gives way to light.
                        const int64_t x0 = int64_t(std::round(s.cx)),
                                      y0 = int64_t(std::round(s.cy));
                        for (auto [sx, sy, along] :
                             {std::tuple{1, 0, true}, std::tuple{-1, 0, true},
                              std::tuple{0, 1, false}, std::tuple{0, -1, false}}) {
                            int64_t x = along ? x0 : x0 + k, y = along ? y0 + k : y0;
                            if (along && std::abs(double(y) - s.cy) > reach) continue;
                            if (!along && std::abs(double(x) - s.cx) > reach) continue;
                            while (d.at(x, y) == kUnder) x += sx, y += sy;
                            EXPECT_EQ(d.at(x, y), kOutlineDark) << x << "," << y;
                            while (d.at(x, y) == kOutlineDark) x += sx, y += sy;
                            EXPECT_EQ(d.at(x, y), kOutlineLight) << x << "," << y;
                        }
                    }
                }
}

// Each tone is one logical pixel thick, so the outline is as thick on a sharp screen as on a
// plain one: across the ring's line and across the cross's arms, `thickness` dark pixels, then
// as many light ones; the cross is as long as the ring it stands for would be wide.
TEST(BrushOutline, EachToneIsOneLogicalPixelThick) {
    struct Row {
        double scale;
        int thickness;
    };
    for (const Row& row :
         {Row{1, 1}, Row{1.25, 1}, Row{1.5, 2}, Row{1.75, 2}, Row{2, 2}, Row{3, 3}}) {
        SCOPED_TRACE(testing::Message() << "scale " << row.scale);
        const int t = outlineThickness(row.scale);
        ASSERT_EQ(t, row.thickness);
        const OutlineShape ring{100, 100, 20 * row.scale, 0, t};
        const OutlineShape square{100, 100, 20 * row.scale, 0, t, OutlineForm::Square};
        const OutlineShape cross{100, 100, 1.5 * row.scale, int(std::lround(4 * row.scale)), t};
        ASSERT_FALSE(ring.cross());
        ASSERT_FALSE(square.cross());
        ASSERT_TRUE(cross.cross());
        for (const OutlineShape& s : {ring, square, cross})
            for (auto [sx, sy] :
                 {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                // Out from the centre along a row or column, then (for the cross) across the
                // arm there, near its end (clear of the other arm's light edge).
                int64_t x = 100, y = 100;
                if (s.cross()) {
                    x += sx * (s.arm - 1) - sy * (s.arm + 2 * t);
                    y += sy * (s.arm - 1) - sx * (s.arm + 2 * t);
                    std::swap(sx, sy);
                }
                while (outlineTone(s, x, y) == OutlineTone::None) x += sx, y += sy;
                int dark = 0, light = 0;
                while (outlineTone(s, x, y) == OutlineTone::Light) x += sx, y += sy, ++light;
                while (outlineTone(s, x, y) == OutlineTone::Dark) x += sx, y += sy, ++dark;
                if (!s.cross()) {  // the ring's walk meets dark first: inside is dark
                    EXPECT_EQ(light, 0);
                    while (outlineTone(s, x, y) == OutlineTone::Light) x += sx, y += sy, ++light;
                }
                EXPECT_EQ(dark, t);
                EXPECT_EQ(light, t);
            }
    }
}

// The canvas pixels whose blocks hold a pixel of the outline of a dab of radius r about
// canvas pixel (px, py), at `scale`, the canvas `offset` Qt units into the window.
std::set<std::pair<int64_t, int64_t>> showsOn(int64_t px, int64_t py, double r, double scale,
                                              int64_t offset, int arm,
                                              OutlineForm form = OutlineForm::Ring) {
    const OutlineShape s{double(px + offset) * scale,
                         double(py + offset) * scale,
                         r * scale,
                         arm,
                         outlineThickness(scale),
                         form};
    std::set<std::pair<int64_t, int64_t>> shows;
    const int64_t reach = int64_t(std::ceil(s.radius + s.arm + 3 * s.thickness));
    const int64_t dx0 = int64_t(s.cx) - reach, dy0 = int64_t(s.cy) - reach;
    for (int64_t y = dy0; y <= dy0 + 2 * reach; ++y)
        for (int64_t x = dx0; x <= dx0 + 2 * reach; ++x)
            if (outlineTone(s, x, y) != OutlineTone::None)
                shows.insert({int64_t(std::floor(double(x) / scale + 0.5)) - offset,
                              int64_t(std::floor(double(y) / scale + 0.5)) - offset});
    return shows;
}

std::set<std::pair<int64_t, int64_t>> pixelsOf(const std::vector<PixelRect>& rects) {
    std::set<std::pair<int64_t, int64_t>> in;
    for (const PixelRect& c : rects)
        for (int64_t y = c.y0; y < c.y1; ++y)
            for (int64_t x = c.x0; x < c.x1; ++x) in.insert({x, y});
    return in;
}

// Every device pixel the outline draws shows a canvas pixel of the cover, at 100 % to 200 %,
// wherever the canvas lies in the window; and the cover keeps to the ring: a few times the
// canvas pixels the ring shows on, in rectangles that never overlap, a band along the circle
// (or the square).
TEST(BrushOutline, TheCoverHoldsEveryPixelItDrawsAndLittleElse) {
    for (OutlineForm form : {OutlineForm::Ring, OutlineForm::Square})
        for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0})
            for (double r : {0.1, 0.9, 1.5, 2.0, 4.0, 10.0, 50.5, 200.0})
                for (int64_t offset : {0, 1, 7}) {
                    SCOPED_TRACE(testing::Message() << "form " << int(form) << " scale " << scale
                                                    << " radius " << r << " offset " << offset);
                    std::vector<PixelRect> cover;
                    outlineCover(300, 280, r, form, scale, 3, outlineThickness(scale), 0, cover);
                    int64_t area = 0;
                    for (size_t i = 0; i < cover.size(); ++i) {
                        const PixelRect& c = cover[i];
                        ASSERT_FALSE(c.empty());
                        area += c.width() * c.height();
                        if (i > 0) {  // by rows, then columns; a band's rectangles share its rows
                            const PixelRect& b = cover[i - 1];
                            ASSERT_TRUE(b.y1 <= c.y0 ||
                                        (b.y0 == c.y0 && b.y1 == c.y1 && b.x1 < c.x0));
                        }
                    }
                    const auto covered = pixelsOf(cover);
                    const auto shows = showsOn(300, 280, r, scale, offset, 3, form);
                    for (const auto& p : shows)
                        ASSERT_TRUE(covered.count(p)) << p.first << "," << p.second;
                    EXPECT_LE(area, 4 * int64_t(shows.size()) + 64);
                    if (r >= 10) {  // the line's length, 2 pi r or 8 r, a few pixels wide
                        EXPECT_LT(double(area),
                                  (form == OutlineForm::Ring ? 2 * M_PI : 8.0) * r * 8);
                    }
                }
}

// With room added all round (where the window counts a canvas pixel's block a device pixel
// early), the canvas pixels next to those the outline shows on are in the cover too.
TEST(BrushOutline, PaddingWidensTheCoverAllRound) {
    for (OutlineForm form : {OutlineForm::Ring, OutlineForm::Square})
        for (double r : {0.5, 10.0, 33.3}) {
            std::vector<PixelRect> padded;
            outlineCover(100, 100, r, form, 1.5, 4, outlineThickness(1.5), 1.5, padded);
            const auto in = pixelsOf(padded);
            for (const auto& [x, y] : showsOn(100, 100, r, 1.5, 3, 4, form))
                for (int64_t ny = y - 1; ny <= y + 1; ++ny)
                    for (int64_t nx = x - 1; nx <= x + 1; ++nx)
                        ASSERT_TRUE(in.count({nx, ny})) << r << ": " << nx << "," << ny;
        }
}

}  // namespace
}  // namespace kb
