/*
 * Press and motion run the same step, which shows a fresh glow and adds dabs to img_m; release
 * pastes the symmetric copies, merges img_m into the picture and empties it. The trail, the finish
 * number and the dabs carry over from step to step, and keepState and putBack save and restore
 * them together.
 */
#include "tools/magic_brush.h"

#include <cstring>
#include <new>

#include "core/memory_probe.h"
#include "core/message_sink.h"
#include "core/messages.h"
#include "core/random_source.h"
#include "core/record_store.h"
#include "core/records.h"
#include "picture/canvas_changes.h"
#include "picture/layers.h"
#include "raster/layer_region.h"
#include "raster/rgba_image.h"
#include "tools/magic_finish.h"

namespace kb {

MagicBrush::MagicBrush(const ToolContext& context) : Tool(context) {
    // Room for the longest list a step builds, so filling it does not reallocate.
    centres_.reserve(kDabsPerMotion);
}

void MagicBrush::setUp(bool, CanvasChanges&) {
    trailX = trailY = 0;
    trailStarted = false;
}

bool MagicBrush::press(Stroke& s, OverlayPoint at, CanvasChanges& changed) {
    return motion(s, at, changed);
}

bool MagicBrush::motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) {
    magic_brush(s, at, changed);
    return true;
}

void MagicBrush::release(Stroke&, CanvasChanges& changed) { magic_brush2(changed); }

namespace {
struct MagicState : ToolState {
    int trailX = 0, trailY = 0;
    bool trailStarted = false;
    int yuki_hana = 0, maru = 0;
    PixelRect dabsAt;  // the magic layer's inked part, and its pixels
    RgbaImage dabs;
};
}  // namespace

// Only the inked box is copied. With no ink the image stays unallocated, and putBack tests the
// same box before reading it.
std::unique_ptr<ToolState> MagicBrush::keepState() const {
    auto kept = std::make_unique<MagicState>();
    kept->trailX = trailX;
    kept->trailY = trailY;
    kept->trailStarted = trailStarted;
    kept->yuki_hana = yuki_hana;
    kept->maru = maru;
    const TiledLayer& magic = img_m.layer;
    kept->dabsAt = magic.inkBounds();
    if (!kept->dabsAt.empty()) {
        kept->dabs = RgbaImage(int(kept->dabsAt.width()), int(kept->dabsAt.height()));
        readLayer(magic, kept->dabsAt, kept->dabs.view());
    }
    return kept;
}

// The cast is unchecked: the state must come from this class's keepState.
void MagicBrush::putBack(const ToolState& state, CanvasChanges&) {
    const auto& kept = static_cast<const MagicState&>(state);
    trailX = kept.trailX;
    trailY = kept.trailY;
    trailStarted = kept.trailStarted;
    yuki_hana = kept.yuki_hana;
    maru = kept.maru;
    // Drops the pointer into the glow's pixels along with its rectangle.
    shown_ = {};
    // The dabs as they were (the magic layer shows only through the finish).
    TiledLayer& magic = img_m.layer;
    // Cleared first because later dabs may lie outside the kept box, which is all the copy below
    // overwrites.
    magic.clear();
    if (!kept.dabsAt.empty()) {
        const ImageView to = magic.write(kept.dabsAt).local();
        const ImageView from = kept.dabs.view();
        for (int y = 0; y < from.h; ++y) std::memcpy(to.row(y), from.row(y), size_t(from.w) * 4);
    }
}

void MagicBrush::magic_brush(const Stroke& s, OverlayPoint glowAt, CanvasChanges& changed) {
    const Record& b = ctx.records.brush;
    const double r = brushRadius(b);
    const Rgba colour = brushColour(b);
    // 1. The glow, about the picture point taken as overlay coordinates (ToolSpace::Picture).
    maru = ctx.random.uniform(10, 100);
    const Glow& glow = glow_.step(ctx.layers.img3, glowAt, s.step(), scratchReach(r), maru, colour);
    // This points at pixels owned by glow_, which the next step overwrites; an empty glow gets a
    // null pointer instead.
    shown_ = {glow.rect.empty() ? nullptr : &glow.px, glow.rect, {}};
    changed.frozen(LayerId::Overlay, shown_);
    // 2. The finish of the stroke so far.
    yuki_hana = ctx.random.uniform(1, 6);
    // 3. The path dabs, then the wandering trail, into the magic layer.
    TiledLayer& magic = img_m.layer;
    dabCentres(s.x, s.y, s.step(), centres_);
    setDiscs(magic, centres_, r, colour, discs_, spans_);
    if (!trailStarted) {
        trailX = s.x;
        trailY = s.y;
        trailStarted = true;
    }
    const int nx = trailX + ctx.random.uniform(-100, 100);
    const int ny = trailY + ctx.random.uniform(-100, 100);
    // A wander from x = 100 to 182 has a step of 2, and starting at i = 1 puts its centres at 180
    // down to 102: neither end of the trail gets a dab.
    const DabStep wander = dabStep(trailX, trailY, nx, ny);
    trailX = nx;
    trailY = ny;
    dabCentres(nx, ny, wander, centres_, 1);
    setDiscs(magic, centres_, r, colour, discs_, spans_);
}

void MagicBrush::magic_brush2(CanvasChanges& changed) {
    TiledLayer& magic = img_m.layer;
    TiledLayer& picture = ctx.layers.img;
    PixelRect pasted;
    // A null result, as for 0, skips the copies and their memory test; the plain merge below still
    // runs.
    if (magicFinish(yuki_hana)) {
        // The working copies of the finish must fit, as every operation's working set does.
        bool made = ctx.memory.fits(magicFinishBytes(magic, yuki_hana));
        if (made) {
            try {
                pasted = pasteMagicCopies(magic, picture, yuki_hana);
            } catch (const std::bad_alloc&) {
                made = false;
            }
        }
        // Returns before the merge and the clear. The trail is still forgotten, so the next stroke
        // starts a new one at its own point.
        if (!made) {
            ctx.messages.showMessage(QString::fromUtf8(msg::kTooLarge));
            trailStarted = false;
            return;
        }
    }
    // Comes after the copies: those that yuki2_end pastes into the magic layer reach the picture
    // only through this merge. The union covers both kinds of change, so the view is told once.
    pasted = pasted.united(pasteLayer(picture, magic, 0, 0));
    changed.placed(LayerId::Picture, pasted);
    magic.clear();
    trailStarted = false;
}

}  // namespace kb
