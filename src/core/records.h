#pragma once
// The settings record (21 slots) and the brush record (8 slots): one table each, a row per
// slot with its name, default and what a loaded file may hold there; and typed accessors.
#include "core/record.h"

namespace kb {

// The largest sprite side a brush file may carry.
constexpr int kMaxSpriteSide = 1024;
// The largest picture side anyone may ask for.
constexpr int kMaxPictureSide = 50000;

// The tools, by tool index (the values of moji_haikei[5], and the buttons' order in the
// panel). A new tool is a name here, before kToolCount, which follows from the list; a unit
// of its own in src/tools; and a row of the tool table (tools/tool_set.cpp), which does not
// compile while a number has no row.
enum ToolNumber : int {
    kEraser,
    kNormalBrush,
    kRainbowBrush,
    kUpsideDownBrush,
    kMagicBrush,
    kPoopBrush,
    kToolCount
};

// A slot's default: an integer or a string.
struct SlotDefault {
    constexpr SlotDefault(int value) : integer(value) {}
    constexpr SlotDefault(const char* value) : text(value) {}
    int64_t integer = 0;
    const char* text = nullptr;  // set: the default is this string
};

// What a slot of a loaded file must hold to be kept; anything else gives the slot its
// default (records.cpp holds the rules).
struct SlotCheck {
    enum class Kind { Colour, Integer, Number, Size, Geometry, Sprite, Anything };
    Kind kind = Kind::Anything;
    double lo = 0, hi = 0;  // Integer and Number: the range, both ends included

    // A colour string "#rrggbb".
    static constexpr SlotCheck colour() { return {Kind::Colour}; }
    // An integer from lo to hi.
    static constexpr SlotCheck integer(double lo, double hi) { return {Kind::Integer, lo, hi}; }
    // An integer or a real from lo to hi.
    static constexpr SlotCheck number(double lo, double hi) { return {Kind::Number, lo, hi}; }
    // A size string "WxH" a window system can show.
    static constexpr SlotCheck size() { return {Kind::Size}; }
    // A geometry string "WxH+X+Y" a window system can show.
    static constexpr SlotCheck geometry() { return {Kind::Geometry}; }
    // An image of at most kMaxSpriteSide a side, or the integer 0 (no sprite).
    static constexpr SlotCheck sprite() { return {Kind::Sprite}; }
    // Whatever the file holds, kept as it is.
    static constexpr SlotCheck anything() { return {Kind::Anything}; }
};

// One slot of a record: its name (the constant that gives its number), its default and what
// a loaded file may hold there.
struct SlotRow {
    const char* name;
    SlotDefault byDefault;
    SlotCheck check;
};

// The slots of each record, one row a slot in file order: ROW(name, default, check), [i] being
// the slot's number in moji_haikei or brush; the name becomes that number. A new slot is one
// more row at the end of its table (the files hold the slots by position).
//   kTextColour, kBackground, kTroughColour: the program's look (text, window, slider troughs)
//   kDialogSize: both dialogs' size          kToolIndex: the current tool (see the tools above)
//   kHoverColour: the colour under the pointer
//   kPanelSide: the tool panel's side, 0 left, 1 right; kPanelShown: 1 shown, 0 hidden
//   kPictureWidth, kPictureHeight: a new picture's size
//   kCheckerA.., kCheckerB..: the checkerboard's two colours
//   kSliderLength: in pixels                 kPanelExtra: the panel's width beyond a slider
//   kSettingsReserved, kBrushReserved: kept as the file holds them
//   kCommonSprite, kRareSprite: the poop brush's sprites, or 0 for none
// clang-format off
#define KB_SETTINGS_SLOTS(ROW)                                                                 \
    ROW(kTextColour,       "#ffffff",       SlotCheck::colour())                    /* [0] */  \
    ROW(kBackground,       "#000000",       SlotCheck::colour())                    /* [1] */  \
    ROW(kFontPoints,       20,              SlotCheck::integer(1, 400))             /* [2] */  \
    ROW(kTroughColour,     "#3794ff",       SlotCheck::colour())                    /* [3] */  \
    ROW(kDialogSize,       "500x300",       SlotCheck::size())                      /* [4] */  \
    ROW(kToolIndex,        1,               SlotCheck::integer(0, kToolCount - 1))  /* [5] */  \
    ROW(kWindowGeometry,   "2000x2000+0+0", SlotCheck::geometry())                  /* [6] */  \
    ROW(kHoverColour,      "#1858a1",       SlotCheck::colour())                    /* [7] */  \
    ROW(kPanelSide,        0,               SlotCheck::integer(0, 1))               /* [8] */  \
    ROW(kPanelShown,       1,               SlotCheck::integer(0, 1))               /* [9] */  \
    ROW(kPictureWidth,     1000,            SlotCheck::integer(1, kMaxPictureSide)) /* [10] */ \
    ROW(kPictureHeight,    1000,            SlotCheck::integer(1, kMaxPictureSide)) /* [11] */ \
    ROW(kSettingsReserved, "#ffffff",       SlotCheck::anything())                  /* [12] */ \
    ROW(kCheckerARed,      255,             SlotCheck::integer(0, 255))             /* [13] */ \
    ROW(kCheckerAGreen,    255,             SlotCheck::integer(0, 255))             /* [14] */ \
    ROW(kCheckerABlue,     255,             SlotCheck::integer(0, 255))             /* [15] */ \
    ROW(kCheckerBRed,      200,             SlotCheck::integer(0, 255))             /* [16] */ \
    ROW(kCheckerBGreen,    200,             SlotCheck::integer(0, 255))             /* [17] */ \
    ROW(kCheckerBBlue,     200,             SlotCheck::integer(0, 255))             /* [18] */ \
    ROW(kSliderLength,     200,             SlotCheck::integer(1, 10000))           /* [19] */ \
    ROW(kPanelExtra,       35,              SlotCheck::integer(0, 10000))           /* [20] */

#define KB_BRUSH_SLOTS(ROW)                                         \
    ROW(kBrushRadius,   10,  SlotCheck::number(0.1, 500)) /* [0] */ \
    ROW(kBrushRed,      0,   SlotCheck::integer(0, 255))  /* [1] */ \
    ROW(kBrushGreen,    0,   SlotCheck::integer(0, 255))  /* [2] */ \
    ROW(kBrushBlue,     0,   SlotCheck::integer(0, 255))  /* [3] */ \
    ROW(kBrushAlpha,    255, SlotCheck::integer(0, 255))  /* [4] */ \
    ROW(kBrushReserved, 0,   SlotCheck::anything())       /* [5] */ \
    ROW(kCommonSprite,  0,   SlotCheck::sprite())         /* [6] */ \
    ROW(kRareSprite,    0,   SlotCheck::sprite())         /* [7] */
// clang-format on

#define KB_SLOT_NUMBER(name, byDefault, check) name,
#define KB_SLOT_ROW(name, byDefault, check) SlotRow{#name, byDefault, check},
enum SettingsSlot : size_t { KB_SETTINGS_SLOTS(KB_SLOT_NUMBER) kSettingsSlots };
enum BrushSlot : size_t { KB_BRUSH_SLOTS(KB_SLOT_NUMBER) kBrushSlots };
inline constexpr SlotRow kSettingsTable[] = {KB_SETTINGS_SLOTS(KB_SLOT_ROW)};
inline constexpr SlotRow kBrushTable[] = {KB_BRUSH_SLOTS(KB_SLOT_ROW)};
#undef KB_SLOT_NUMBER
#undef KB_SLOT_ROW

// The first of a checkerboard colour's three slots (red, green, blue).
inline constexpr size_t kCheckerA = kCheckerARed;
inline constexpr size_t kCheckerB = kCheckerBRed;
// The accessors below read a colour's channels as the slots that follow its first.
static_assert(kCheckerAGreen == kCheckerA + 1 && kCheckerABlue == kCheckerA + 2 &&
              kCheckerBGreen == kCheckerB + 1 && kCheckerBBlue == kCheckerB + 2);
static_assert(kBrushGreen == kBrushRed + 1 && kBrushBlue == kBrushRed + 2);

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
// A whole radius is kept as an integer, as the brush file gives it back (16.0 reads back as
// 16), so the record in memory always equals the one its file holds.
inline void setBrushRadius(Record& b, double r) {
    if (r == double(int64_t(r)))
        b[kBrushRadius] = int64_t(r);
    else
        b[kBrushRadius] = r;
}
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

// Parses "WxH" (size string) or "WxH+X+Y" / "WxH-X-Y" (geometry string).
struct Geometry {
    int w = 0, h = 0, x = 0, y = 0;
    bool hasPosition = false;
};
bool parseGeometry(const std::string& s, Geometry& out);
std::string formatGeometry(int w, int h, int x, int y);

}  // namespace kb
