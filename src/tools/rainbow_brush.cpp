/*
 * Paints strokes with the normal brush's step while changing the colour held in the shared brush
 * record. Each event passes through beforeMapping, which secures the user's colour, and then
 * through press or motion, which drifts the record and paints from it. The drift lives in the
 * record between events, so the colour must be saved before the first change.
 */
#include "tools/rainbow_brush.h"

#include <algorithm>

#include "core/record_store.h"
#include "core/records.h"
#include "tools/normal_brush.h"
#include "tools/saved_colour.h"
#include "tools/stroke_steps.h"

namespace kb {

void rainbow_brush(RandomSource& random, Record& brush) {
    for (int channel = 0; channel < 3; ++channel) {
        // The drift starts from the stored, already clamped value: 250 with a draw of 10 gives
        // 260, kept as 255, and the next draw starts from 255.
        const int drifted = brushChannel(brush, channel) + random.uniform(-10, 10);
        setBrushChannel(brush, channel, std::clamp(drifted, 0, 255));
    }
}

void RainbowBrush::beforeMapping(Stroke&, bool atPress) {
    // Must run before the random colour below overwrites the record; on later events of the stroke
    // the held colour makes it a no-op.
    ctx.savedColour.save(ctx.records);
    if (!atPress) return;
    Record& brush = ctx.records.brush;
    for (int channel = 0; channel < 3; ++channel)
        setBrushChannel(brush, channel, ctx.random.uniform(0, 255));
}

bool RainbowBrush::press(Stroke& s, OverlayPoint at, CanvasChanges& changed) {
    // The first dabs are therefore already one drift away from the random start colour.
    return motion(s, at, changed);
}

bool RainbowBrush::motion(Stroke& s, OverlayPoint at, CanvasChanges& changed) {
    rainbow_brush(ctx.random, ctx.records.brush);
    normal_brush(ctx.steps, s, at, ctx.records.brush, changed);
    return true;
}

void RainbowBrush::release(Stroke& s, CanvasChanges& changed) {
    ctx.steps.commitOverlay(s, changed);
}

}  // namespace kb
