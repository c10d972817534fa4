/*
 * Holds one colour aside while a stroke changes the brush record, and writes it back when the
 * stroke ends. The held flag governs everything: save sets it, restore clears it, and edits in
 * between reach the held copy only while it is set. A count of brush file writes taken at the save
 * tells restore whether the file needs writing again.
 */
#include "tools/saved_colour.h"

#include "core/record_store.h"
#include "core/records.h"

namespace kb {

void SavedColour::save(const RecordStore& records) {
    // Without this return, the second rainbow step would replace the user's colour with a drifted
    // one.
    if (held_) return;
    for (int channel = 0; channel < 3; ++channel)
        channels_[channel] = brushChannel(records.brush, channel);
    brushSavesAtSave_ = records.brushSaves();
    held_ = true;
}

void SavedColour::chooseChannel(int channel, int value) {
    if (held_ && channel >= 0 && channel < 3) channels_[channel] = value;
}

void SavedColour::pick(int r, int g, int b) {
    if (!held_) return;
    channels_[0] = r;
    channels_[1] = g;
    channels_[2] = b;
}

void SavedColour::restore(RecordStore& records) {
    if (!held_) return;
    // The record is set before the file is written, since saveBrush takes no colour of its own.
    setBrushRgb(records.brush, channels_[0], channels_[1], channels_[2]);
    held_ = false;
    // A count of 7 at the save and 8 now means the file was written during the stroke; equal
    // counts spare the write.
    if (records.brushSaves() != brushSavesAtSave_) records.saveBrush();
}

Rgba SavedColour::panelColour(const Record& brush) const {
    if (held_) return {uint8_t(channels_[0]), uint8_t(channels_[1]), uint8_t(channels_[2]), 255};
    return {uint8_t(brushChannel(brush, 0)), uint8_t(brushChannel(brush, 1)),
            uint8_t(brushChannel(brush, 2)), 255};
}

}  // namespace kb
