#include "core/appearance.h"

#include <string>

namespace kb {

void writeTextSize(Record& settings, const TextSizeRow& row) {
    settings[2] = int64_t(row.points);
    settings[4] = std::string(row.dialog);
    settings[19] = int64_t(row.sliderLength);
    settings[20] = int64_t(row.panelExtra);
}

void writeWindowScheme(Record& settings, const WindowScheme& row) {
    settings[0] = std::string(row.text);
    settings[1] = std::string(row.background);
}

void writeCanvasScheme(Record& settings, const CanvasScheme& row) {
    for (size_t i = 0; i < 3; ++i) {
        settings[13 + i] = int64_t(row.a[i]);
        settings[16 + i] = int64_t(row.b[i]);
    }
}

const TextSizeRow* textSizeRow(int points) {
    for (const TextSizeRow& row : kTextSizes)
        if (row.points == points) return &row;
    return nullptr;
}

}  // namespace kb
