/*
 * Copies rows of the fixed look tables into a settings record, and finds a text size row by its
 * points.
 */
#include "core/appearance.h"

#include <string>

#include "core/records.h"

namespace kb {

void writeTextSize(Record& settings, const TextSizeRow& row) {
    // Numbers are widened to int64_t and text becomes std::string before being stored.
    settings[kFontPoints] = int64_t(row.points);
    settings[kDialogSize] = std::string(row.dialog);
    settings[kSliderLength] = int64_t(row.sliderLength);
    settings[kPanelExtra] = int64_t(row.panelExtra);
}

void writeWindowScheme(Record& settings, const WindowScheme& row) {
    settings[kTextColour] = std::string(row.text);
    settings[kBackground] = std::string(row.background);
}

void writeCanvasScheme(Record& settings, const CanvasScheme& row) {
    setCheckerColour(settings, kCheckerA, row.a[0], row.a[1], row.a[2]);
    setCheckerColour(settings, kCheckerB, row.b[0], row.b[1], row.b[2]);
}

// Exact match only: 20 finds the second row, 25 gives null, so check before dereferencing.
const TextSizeRow* textSizeRow(int points) {
    for (const TextSizeRow& row : kTextSizes)
        if (row.points == points) return &row;
    return nullptr;
}

}  // namespace kb
