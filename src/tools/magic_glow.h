#pragma once
// The magic brush's glow: the step's discs, blurred, shown in place of the stroke overlay.
#include <vector>

#include "raster/disc_union.h"
#include "raster/rgba_image.h"
#include "raster/tiled_layer.h"
#include "tools/dab_path.h"
#include "tools/tool.h"

namespace kb {

// The part of the blurred overlay that can show anything (overlay coordinates) and its pixels.
struct Glow {
    PixelRect rect;
    RgbaImage px;
};

// Alpha of the glow's discs, whatever the brush's own alpha.
inline constexpr uint8_t kGlowAlpha = 200;

class MagicGlow {
  public:
    // One step's glow about `at`, the current point in overlay coordinates, with the dab step
    // (xx, yy) and the scratch's centre c = scratchReach(r) for the brush radius r:
    //  1. 41 discs of radius maru about (x - i xx, y - i yy), i = 0..40, in (r, g, b, 200),
    //     clipped to the scratch (x - c .. x + c - 1 in both axes), mask-pasted onto the
    //     overlay through alpha 200 (what falls outside the overlay is dropped);
    //  2. the Gaussian blur of the whole overlay, kept only where it can show anything: within
    //     the blur's reach of a pixel with alpha > 0 (elsewhere the blur's alpha is 0);
    //  3. the overlay cleared.
    // The result is valid until the next call.
    const Glow& step(TiledLayer& overlay, OverlayPoint at, DabStep step, int64_t c, int maru,
                     Rgba colour);

  private:
    Glow glow_;
    RgbaImage source_;
    DiscUnion discs_;
    std::vector<DabCentre> centres_;
    std::vector<Span> spans_;
};

// Sets every pixel of the layer covered by one of the discs of radius r about `centres` to c
// (no blending). Returns the bounding box of the pixels set.
PixelRect setDiscs(TiledLayer& layer, const std::vector<DabCentre>& centres, double r, Rgba c,
                   DiscUnion& discs, std::vector<Span>& spans);

}  // namespace kb
