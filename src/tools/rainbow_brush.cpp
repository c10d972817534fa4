#include "tools/rainbow_brush.h"

#include <algorithm>

#include "core/record_store.h"
#include "core/records.h"
#include "tools/normal_brush.h"
#include "tools/stroke_steps.h"

namespace kb {

void rainbow_brush(RandomSource& random, Record& brush) {
    for (int channel = 0; channel < 3; ++channel) {
        const int drifted = brushChannel(brush, channel) + random.uniform(-10, 10);
        setBrushChannel(brush, channel, std::clamp(drifted, 0, 255));
    }
}

void rainbow_brush2(Stroke& s, Record& brush) {
    if (!s.colourSaved) return;
    setBrushRgb(brush, s.brush1, s.brush2, s.brush3);
    s.colourSaved = false;
}

void rainbowChannelChosen(Stroke& s, int channel, int value) {
    if (!s.colourSaved) return;
    (channel == 0 ? s.brush1 : channel == 1 ? s.brush2 : s.brush3) = value;
}

Rgba panelColour(const Stroke& s, const Record& brush) {
    if (s.colourSaved) return {uint8_t(s.brush1), uint8_t(s.brush2), uint8_t(s.brush3), 255};
    return {uint8_t(brushChannel(brush, 0)), uint8_t(brushChannel(brush, 1)),
            uint8_t(brushChannel(brush, 2)), 255};
}

void RainbowBrush::saveColour(Stroke& s) {
    if (s.colourSaved) return;
    const Record& brush = ctx.records.brush;
    s.brush1 = brushChannel(brush, 0);
    s.brush2 = brushChannel(brush, 1);
    s.brush3 = brushChannel(brush, 2);
    s.brushSavesAtColourSave = ctx.records.brushSaves();
    s.colourSaved = true;
}

bool RainbowBrush::press(Stroke& s, CanvasChanges& changed) {
    saveColour(s);
    Record& brush = ctx.records.brush;
    for (int channel = 0; channel < 3; ++channel)
        setBrushChannel(brush, channel, ctx.random.uniform(0, 255));
    return paint(s, changed);
}

bool RainbowBrush::motion(Stroke& s, CanvasChanges& changed) {
    saveColour(s);
    return paint(s, changed);
}

void RainbowBrush::release(Stroke& s, CanvasChanges& changed) {
    ctx.steps.commitOverlay(s, changed);
}

bool RainbowBrush::paint(Stroke& s, CanvasChanges& changed) {
    const std::optional<OverlayPoint> at = ctx.steps.canvas_byoga_minus(s);
    if (!at) return false;  // the picture is out of view
    rainbow_brush(ctx.random, ctx.records.brush);
    normal_brush(ctx.steps, s, *at, ctx.records.brush, changed);
    return true;
}

}  // namespace kb
