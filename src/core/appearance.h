#pragma once
// The look the View menu offers: ten text sizes, three window schemes and three checkerboard
// schemes, each a row of fixed values for the settings record.
#include <array>
#include <cstdint>

#include "core/record.h"

namespace kb {

// Text size n: font size n points, dialogs (20n + 100) x (10n + 100), sliders 10n pixels
// long, and n + 15 pixels of panel beyond the slider length.
struct TextSizeRow {
    int points;          // settings slot 2
    const char* dialog;  // settings slot 4, a size string
    int sliderLength;    // settings slot 19
    int panelExtra;      // settings slot 20
};

inline constexpr std::array<TextSizeRow, 10> kTextSizes{{
    {10, "300x200", 100, 25},
    {20, "500x300", 200, 35},
    {30, "700x400", 300, 45},
    {40, "900x500", 400, 55},
    {50, "1100x600", 500, 65},
    {60, "1300x700", 600, 75},
    {70, "1500x800", 700, 85},
    {80, "1700x900", 800, 95},
    {90, "1900x1000", 900, 105},
    {100, "2100x1100", 1000, 115},
}};

// Window scheme: the text colour (always white) and the background of the window, its
// frames, menus, labels, sliders and dialogs. The third scheme is a mid grey, not white.
struct WindowScheme {
    const char* text;        // settings slot 0
    const char* background;  // settings slot 1
};

inline constexpr std::array<WindowScheme, 3> kWindowSchemes{{
    {"#ffffff", "#000000"},
    {"#ffffff", "#3E3E3E"},
    {"#ffffff", "#808080"},
}};

// Checkerboard scheme: the two colours of the squares under the picture.
struct CanvasScheme {
    std::array<uint8_t, 3> a;  // settings slots 13 to 15
    std::array<uint8_t, 3> b;  // settings slots 16 to 18
};

inline constexpr std::array<CanvasScheme, 3> kCanvasSchemes{{
    {{255, 255, 255}, {200, 200, 200}},
    {{128, 128, 128}, {73, 73, 73}},
    {{55, 55, 55}, {0, 0, 0}},
}};

// Write one row into the settings record (nothing else changes; the caller relayouts).
void writeTextSize(Record& settings, const TextSizeRow& row);
void writeWindowScheme(Record& settings, const WindowScheme& row);
void writeCanvasScheme(Record& settings, const CanvasScheme& row);

// The row for text size n (10, 20, ... 100), or null.
const TextSizeRow* textSizeRow(int points);

}  // namespace kb
