#pragma once
// The settings record (21 slots) and the brush record (8 slots): their default tables and
// what each slot may hold.
#include "core/record.h"

namespace kb {

constexpr size_t kSettingsSlots = 21;
constexpr size_t kBrushSlots = 8;

// The settings record's slots (moji_haikei).
inline constexpr size_t kTextColour = 0;         // moji_haikei[0]: colour string, UI text
inline constexpr size_t kBackground = 1;         // moji_haikei[1]: colour string, window and UI
inline constexpr size_t kFontPoints = 2;         // moji_haikei[2]: UI font size, 1 to 400
inline constexpr size_t kTroughColour = 3;       // moji_haikei[3]: colour string, slider troughs
inline constexpr size_t kDialogSize = 4;         // moji_haikei[4]: size string of both dialogs
inline constexpr size_t kToolIndex = 5;          // moji_haikei[5]: the current tool, 0 to 5
inline constexpr size_t kWindowGeometry = 6;     // moji_haikei[6]: geometry of the main window
inline constexpr size_t kHoverColour = 7;        // moji_haikei[7]: colour string under the pointer
inline constexpr size_t kPanelSide = 8;          // moji_haikei[8]: tool panel side, 0 left, 1 right
inline constexpr size_t kPanelShown = 9;         // moji_haikei[9]: tool panel shown, 1 or 0
inline constexpr size_t kPictureWidth = 10;      // moji_haikei[10]: width of a new picture
inline constexpr size_t kPictureHeight = 11;     // moji_haikei[11]: height of a new picture
inline constexpr size_t kSettingsReserved = 12;  // moji_haikei[12]: kept as it is
inline constexpr size_t kCheckerA = 13;          // moji_haikei[13..15]: checkerboard colour A
inline constexpr size_t kCheckerB = 16;          // moji_haikei[16..18]: checkerboard colour B
inline constexpr size_t kSliderLength = 19;      // moji_haikei[19]: slider length, pixels
inline constexpr size_t kPanelExtra = 20;        // moji_haikei[20]: panel width beyond a slider

// The brush record's slots (brush).
inline constexpr size_t kBrushRadius = 0;    // brush[0]: radius, 0.1 to 500
inline constexpr size_t kBrushRed = 1;       // brush[1]: colour red (green, blue follow)
inline constexpr size_t kBrushGreen = 2;     // brush[2]
inline constexpr size_t kBrushBlue = 3;      // brush[3]
inline constexpr size_t kBrushAlpha = 4;     // brush[4]: alpha of the brush colour
inline constexpr size_t kBrushReserved = 5;  // brush[5]: kept as it is
inline constexpr size_t kCommonSprite = 6;   // brush[6]: the poop brush's common sprite
inline constexpr size_t kRareSprite = 7;     // brush[7]: the poop brush's rare sprite

// The tools, by tool index (the values of moji_haikei[5]).
inline constexpr int kToolCount = 6;
inline constexpr int kEraser = 0;
inline constexpr int kNormalBrush = 1;
inline constexpr int kRainbowBrush = 2;
inline constexpr int kUpsideDownBrush = 3;
inline constexpr int kMagicBrush = 4;
inline constexpr int kPoopBrush = 5;

// Typed reads and writes of the settings record.
inline int toolIndex(const Record& s) { return int(s.integer(kToolIndex)); }
inline void setToolIndex(Record& s, int tool) { s[kToolIndex] = int64_t(tool); }
inline std::string settingString(const Record& s, size_t slot) { return s.string(slot); }
inline int fontPoints(const Record& s) { return int(s.integer(kFontPoints)); }
inline std::string windowGeometry(const Record& s) { return s.string(kWindowGeometry); }
inline void setWindowGeometry(Record& s, const std::string& g) { s[kWindowGeometry] = g; }
// Side and shown flags of the tool panel as stored: 0 or 1 in a record that loaded.
inline int64_t panelSide(const Record& s) { return s.integer(kPanelSide); }
inline int64_t panelShown(const Record& s) { return s.integer(kPanelShown); }
inline void setPanelSide(Record& s, int side) { s[kPanelSide] = int64_t(side); }
inline void setPanelShown(Record& s, int shown) { s[kPanelShown] = int64_t(shown); }
inline int64_t pictureWidth(const Record& s) { return s.integer(kPictureWidth); }
inline int64_t pictureHeight(const Record& s) { return s.integer(kPictureHeight); }
inline void setPictureSize(Record& s, int64_t w, int64_t h) {
    s[kPictureWidth] = w;
    s[kPictureHeight] = h;
}
// Checkerboard colour at `first` (kCheckerA or kCheckerB), opaque.
inline Rgba checkerColour(const Record& s, size_t first) {
    return {uint8_t(s.integer(first)), uint8_t(s.integer(first + 1)), uint8_t(s.integer(first + 2)),
            255};
}
inline void setCheckerColour(Record& s, size_t first, int r, int g, int b) {
    s[first] = int64_t(r);
    s[first + 1] = int64_t(g);
    s[first + 2] = int64_t(b);
}
inline int sliderLength(const Record& s) { return int(s.integer(kSliderLength)); }
inline int panelExtra(const Record& s) { return int(s.integer(kPanelExtra)); }

// Typed reads and writes of the brush record.
inline double brushRadius(const Record& b) { return b.number(kBrushRadius); }
inline void setBrushRadius(Record& b, double r) { b[kBrushRadius] = r; }
// channel: 0 red, 1 green, 2 blue.
inline int brushChannel(const Record& b, int channel) {
    return int(b.integer(kBrushRed + size_t(channel)));
}
inline void setBrushChannel(Record& b, int channel, int value) {
    b[kBrushRed + size_t(channel)] = int64_t(value);
}
inline void setBrushRgb(Record& b, int r, int g, int bl) {
    setBrushChannel(b, 0, r);
    setBrushChannel(b, 1, g);
    setBrushChannel(b, 2, bl);
}
inline int brushAlpha(const Record& b) { return int(b.integer(kBrushAlpha)); }
// The brush colour with its alpha.
inline Rgba brushColour(const Record& b) {
    return {uint8_t(b.integer(kBrushRed)), uint8_t(b.integer(kBrushGreen)),
            uint8_t(b.integer(kBrushBlue)), uint8_t(b.integer(kBrushAlpha))};
}
// The sprites; null when the slot holds no image.
inline const RgbaImage* commonSprite(const Record& b) { return b.image(kCommonSprite); }
inline const RgbaImage* rareSprite(const Record& b) { return b.image(kRareSprite); }

// A settings record made from the defaults.
Record defaultSettings();
// A brush record made from the defaults: slots 6 and 7 hold the number 0, or the program's
// own two sprites when withSprites is set (what a missing brush file gives).
Record defaultBrush(bool withSprites);

// Whether slot i of a loaded record holds a usable value (type and range).
bool settingsSlotValid(size_t i, const Slot& s);
bool brushSlotValid(size_t i, const Slot& s);

// The largest sprite side a brush file may carry.
constexpr int kMaxSpriteSide = 1024;
// The largest picture side anyone may ask for.
constexpr int kMaxPictureSide = 50000;

// Parses "WxH" (size string) or "WxH+X+Y" / "WxH-X-Y" (geometry string).
struct Geometry {
    int w = 0, h = 0, x = 0, y = 0;
    bool hasPosition = false;
};
bool parseGeometry(const std::string& s, Geometry& out);
std::string formatGeometry(int w, int h, int x, int y);

}  // namespace kb
