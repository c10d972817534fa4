#pragma once
// The brush outline: a thin two-tone line the canvas draws over what it shows, where a dab
// would land, as large as the dab and of its shape (a ring about a round dab, a square's edge
// about a square one). It lives in the window's (device) pixels only.
//
// Device coordinates are those of ui/device_grid.h: device pixel X stands for the point X
// itself, and the canvas pixel c shows on the device pixels about (c + offset) * scale. A ring
// of radius R device pixels about (cx, cy), each tone t device pixels thick, is, with
// d2 = (X - cx)^2 + (Y - cy)^2,
//   dark:  max(R - t, 0)^2 < d2 <= R^2      (every d2 <= R^2 when R <= t)
//   light:  R^2            < d2 <= (R + t)^2
// t device pixels of each across the line, dark inside and light outside, so that it shows
// on any picture and on the checkerboard; t is one logical pixel (outlineThickness), so the
// ring is as thick on a sharp screen as on a plain one. A square's edge of half side R is the
// same with the distance d = max(|X - cx|, |Y - cy|) in place of the ring's:
//   dark:  max(R - t, 0) < d <= R           (every d <= R when R <= t)
//   light:  R            < d <= R + t A ring under kMinRingRadius * t
// device pixels would be a blot; a cross marks the spot instead, about the device pixel nearest
// the centre (X0, Y0). With u = X - X0, v = Y - Y0 and its lines' band B = lo..lo + t - 1,
// lo = -floor(t / 2) (the pixel X0 alone when t = 1):
//   dark:  (v in B and |u| <= arm) or (u in B and |v| <= arm)
//   light: not dark, and (v in lo - t .. lo + 2t - 1 and |u| <= arm + t)
//                     or (u in lo - t .. lo + 2t - 1 and |v| <= arm + t)
#include <cstdint>
#include <vector>

#include "raster/image_view.h"

namespace kb {

inline constexpr double kMinRingRadius = 2;            // in tone thicknesses
inline constexpr uint32_t kOutlineDark = 0xff000000u;  // opaque 0xffRRGGBB words
inline constexpr uint32_t kOutlineLight = 0xffffffffu;

// The dab's shape the outline follows: a disc (the ring) or a square (its edge).
enum class OutlineForm { Ring, Square };

struct OutlineShape {
    double cx = 0, cy = 0;  // the centre, device coordinates
    double radius = 0;      // device pixels
    int arm = 0;            // the cross's arm, device pixels (a radius under kMinRingRadius)
    int thickness = 1;      // each tone's, device pixels: t above
    OutlineForm form = OutlineForm::Ring;
    bool cross() const { return radius < kMinRingRadius * thickness; }
    friend bool operator==(const OutlineShape&, const OutlineShape&) = default;
};

enum class OutlineTone { None, Dark, Light };

// Each tone's thickness in device pixels at `scale` device pixels per logical pixel: one
// logical pixel, rounded to the nearest whole device pixel (halves up), at least one: 1 at
// 100 % and 125 %, 2 at 150 % to 200 %, 3 at 250 % and 300 %.
int outlineThickness(double scale);

// What the shape makes of device pixel (x, y): the formulas above, pixel by pixel.
OutlineTone outlineTone(const OutlineShape& shape, int64_t x, int64_t y);

// The shape's pixels worked out row by row once, for as many draws as it takes (a paint
// draws it into every rectangle it repaints).
class OutlinePixels {
  public:
    OutlinePixels() = default;
    explicit OutlinePixels(const OutlineShape& shape);
    const OutlineShape& shape() const { return shape_; }
    // The same pixels moved by whole pixels: those of the shape with its centre moved so.
    OutlinePixels translated(int64_t dx, int64_t dy) const;

    // Writes the pixels that lie in `area` (device coordinates) as kOutlineDark and
    // kOutlineLight words; `words` holds area's top-left pixel, rows strideBytes apart. Costs
    // the rows of `area` the shape reaches and the pixels it writes, never the rest of `area`.
    void draw(const PixelRect& area, uint32_t* words, ptrdiff_t strideBytes) const;

    // Row y's pixels x0..x1 - 1 (empty runs have x1 <= x0): all the shape may write, those
    // within the radius (the dab: a disc, or a square of half side the radius) and those
    // inside the dark line (a cross: its box, with no dab and no inside).
    struct Row {
        int64_t allX0, allX1, dabX0, dabX1, insideX0, insideX1;
    };
    int64_t top() const { return top_; }
    const std::vector<Row>& rows() const { return rows_; }

    // The pixels the shape may write, row by row: rows top() .. end() - 1, each as up to two
    // runs [x0, x1) in increasing x (a ring's line either side of its inside, the cross's
    // whole box). Returns how many runs row y has.
    struct Run {
        int64_t x0, x1;
    };
    int64_t end() const { return top_ + int64_t(rows_.size()); }
    int runsAt(int64_t y, Run (&runs)[2]) const {
        if (y < top_ || y >= end()) return 0;
        const Row& r = rows_[size_t(y - top_)];
        if (r.allX1 <= r.allX0) return 0;
        if (r.insideX1 <= r.insideX0) {
            runs[0] = {r.allX0, r.allX1};
            return 1;
        }
        runs[0] = {r.allX0, r.insideX0};
        runs[1] = {r.insideX1, r.allX1};
        return 2;
    }
    // Writes the shape's pixels among x0..x1 - 1 of row y (within one of its runs); `words`
    // holds pixel x0.
    void drawSpan(int64_t y, int64_t x0, int64_t x1, uint32_t* words) const;

  private:
    OutlineShape shape_;
    int64_t top_ = 0;
    std::vector<Row> rows_;
};

// The same, once.
void drawOutline(const OutlineShape& shape, const PixelRect& area, uint32_t* words,
                 ptrdiff_t strideBytes);

// The canvas pixels that may show a pixel of the outline of a dab of radius r canvas pixels
// about canvas pixel (px, py), of shape `form`, at `scale` device pixels per canvas pixel,
// tones `thickness` device pixels thick, with `pad` canvas pixels more all round. At 100 % with
// no pad they are the outline's own pixels. Otherwise a canvas pixel is in when its square
// (c - 1/2 .. c + 1/2) comes within pad of the band r - t/scale .. r + t/scale from the centre
// (by the ring's distance or the square's), or of the cross's box. Replaces
// `out` with rectangles sorted by rows, then columns, that share their rows (a band of rows holds
// one or two rectangles): rows are grouped while a group's rectangles hold at most kGroupWaste
// pixels that its rows' own spans do not (a rectangle more costs a paint about as much), so the
// cover keeps to the ring's pixels (never its bounding box) in few rectangles.
inline constexpr int64_t kGroupWaste = 64;
void outlineCover(int64_t px, int64_t py, double r, OutlineForm form, double scale, int arm,
                  int thickness, double pad, std::vector<PixelRect>& out);
// The cover at 100 % with no pad, of a shape whose centre is a whole pixel, from its pixels.
void outlineCover(const OutlinePixels& shape, std::vector<PixelRect>& out);

}  // namespace kb
