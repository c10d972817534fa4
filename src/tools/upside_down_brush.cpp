/*
 * Paints each event's dabs into the overlay, then brings a half-turned copy up to date and reports
 * that copy for display in the overlay's place. Stroke number, overlay serial and version tell
 * whether turning the changed bands is enough or the whole copy must be remade. Release commits
 * the copy, not the overlay.
 */
#include "tools/upside_down_brush.h"

#include <vector>

#include "core/record_store.h"
#include "core/records.h"
#include "picture/canvas_changes.h"
#include "raster/half_turn.h"
#include "tools/stroke_steps.h"

namespace kb {

// The step is 0 at a press, so all 41 dabs land on one spot.
bool UpsideDownBrush::press(Stroke& s, OverlayPoint at, CanvasChanges& changed) {
    return motion(s, at, changed);
}

namespace {
struct TurnState : ToolState {
    unsigned madeIn = 0;
    uint64_t overlaySerial = 0, overlayVersion = 0;
};
}  // namespace

std::unique_ptr<ToolState> UpsideDownBrush::keepState() const {
    auto kept = std::make_unique<TurnState>();
    kept->madeIn = madeIn_;
    kept->overlaySerial = overlaySerial_;
    kept->overlayVersion = overlayVersion_;
    return kept;
}

// img3_r's pixels stay: it shows only in a stroke of its own, which turns it whole first
// (madeIn_ is then an earlier stroke's).
void UpsideDownBrush::putBack(const ToolState& state, CanvasChanges&) {
    // The cast holds because StrokeTakeBack hands each tool the state kept under its own index.
    const auto& kept = static_cast<const TurnState&>(state);
    madeIn_ = kept.madeIn;
    overlaySerial_ = kept.overlaySerial;
    overlayVersion_ = kept.overlayVersion;
}

void UpsideDownBrush::release(Stroke& s, CanvasChanges& changed) {
    // Only a turned overlay made during this stroke: a stroke that made none commits nothing.
    if (madeIn_ == s.number && madeIn_ != 0) ctx.steps.commitLayer(s, img3_r.layer, changed);
}

bool UpsideDownBrush::motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) {
    TiledLayer& overlay = ctx.steps.overlay();
    TiledLayer& turned = img3_r.layer;
    // Must be tested before paintDabs, whose own changes to the overlay would otherwise look like
    // another tool's.
    const bool inStep = madeIn_ == s.number && overlay.serial() == overlaySerial_ &&
                        overlay.version() == overlayVersion_ && turned.width() == overlay.width() &&
                        turned.height() == overlay.height();
    const std::vector<PixelRect>& bands = ctx.steps.paintDabs(
        at, s.step(), brushRadius(ctx.records.brush), brushColour(ctx.records.brush));
    if (inStep) {
        turnedBands_.clear();
        for (const PixelRect& band : bands) {
            if (band.empty()) continue;
            halfTurnRect(overlay, band, turned);
            // In an overlay 80 rows high, a band of rows 8 to 15 lands on rows 64 to 71.
            turnedBands_.push_back(halfTurned(band, overlay.width(), overlay.height()));
        }
        changed.placed(LayerId::Overlay, img3_r.layer, turnedBands_);
    } else {
        // Taken before the turn overwrites the layer, so that places losing their old ink are
        // shown again too.
        const PixelRect before = turned.inkBounds();
        halfTurnInked(overlay, turned);
        changed.placed(LayerId::Overlay, turned, before.united(turned.inkBounds()));
    }
    madeIn_ = s.number;
    overlaySerial_ = overlay.serial();
    overlayVersion_ = overlay.version();
    return true;
}

}  // namespace kb
