#pragma once
// The settings record (21 slots) and the brush record (8 slots): their default tables and
// what each slot may hold.
#include "core/record.h"

namespace kb {

constexpr size_t kSettingsSlots = 21;
constexpr size_t kBrushSlots = 8;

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
