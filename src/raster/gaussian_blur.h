#pragma once
// Gaussian blur of standard deviation 20 on straight RGBA, every channel on its own: alpha is
// blurred like the colours, and the colour of a transparent pixel mixes in as it is.
#include <cstdint>

#include "raster/image_view.h"

namespace kb {

// Along each axis the kernel is three passes of
//   b = [1, 2, 2, ..., 2, 1] / 80        (41 taps: a box of width 40 with half-weight ends)
// whose variance is 133.5, so K = b * b * b has 121 taps (reach 60) and variance 400.5, a
// standard deviation of 20.01. Pixels beyond the image's edge repeat the edge pixel:
//   out(x, y) = sum_{i,j = -60..60} K[i] K[j] src(clamp(x + i), clamp(y + j))
// computed exactly in integers along y, rounded to 1/16, then along x, rounded to a whole
// number. Each output pixel depends only on the source within 60 pixels of it (after the
// clamping), so the blur of any rectangle equals the blur of the whole image cropped there.
inline constexpr int kBlurReach = 60;

// Blurs the part `out` of src (src's coordinates, clipped to src) into dst, whose top-left
// pixel receives out's top-left. src is the whole image: its edges are where clamping starts.
// Reads only src within `out` grown by kBlurReach.
void gaussianBlur20(const ImageView& src, const PixelRect& out, const ImageView& dst);

// The 121 taps of K times 80^3 (they sum to 512000), for references and tests.
void gaussianBlur20Taps(int64_t taps[2 * kBlurReach + 1]);

}  // namespace kb
