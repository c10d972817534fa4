/*
 * Supplies the defaults and the per-slot acceptance rules of the settings and brush records, and
 * converts window geometry to and from text. RecordStore pairs each set of defaults with its rule
 * in a schema; during decoding, a slot that the rule rejects keeps its default. Slot numbers tie
 * the two together, so a default's position and its case in the switch must change together.
 */
#include "core/records.h"

#include <regex>

#include "core/default_sprites.h"

namespace kb {

Record defaultSettings() {
    using S = std::string;
    // Position is the slot number. The decoder compares a file's length with this list's, so
    // adding a slot makes existing 21-slot files load as defaults entirely.
    return Record({S("#ffffff"),  S("#000000"),       int64_t(20),  S("#3794ff"), S("500x300"),
                   int64_t(1),    S("2000x2000+0+0"), S("#1858a1"), int64_t(0),   int64_t(1),
                   int64_t(1000), int64_t(1000),      S("#ffffff"), int64_t(255), int64_t(255),
                   int64_t(255),  int64_t(200),       int64_t(200), int64_t(200), int64_t(200),
                   int64_t(35)});
}

Record defaultBrush(bool withSprites) {
    // Without sprites their slots stay integer 0, which brushSlotValid accepts.
    Record r({int64_t(10), int64_t(0), int64_t(0), int64_t(0), int64_t(255), int64_t(0), int64_t(0),
              int64_t(0)});
    if (withSprites) {
        r[kCommonSprite] = makeCommonSprite();
        r[kRareSprite] = makeRareSprite();
    }
    return r;
}

namespace {
bool isColour(const Slot& s) {
    auto v = std::get_if<std::string>(&s);
    static const std::regex re("#[0-9a-fA-F]{6}");
    return v && std::regex_match(*v, re);
}
// A real never passes, but the file decoder has already turned 20.0 into the integer 20.
bool intIn(const Slot& s, int64_t lo, int64_t hi) {
    auto v = std::get_if<int64_t>(&s);
    return v && *v >= lo && *v <= hi;
}
// Window sizes a window system can show: the canvas is twice the window's height, and X11
// windows stop at 32767 pixels.
constexpr int kMaxWindowSide = 16000;
bool isSize(const Slot& s) {
    auto v = std::get_if<std::string>(&s);
    Geometry g;
    // The order matters: g is examined only after parsing has succeeded.
    return v && parseGeometry(*v, g) && !g.hasPosition && g.w <= kMaxWindowSide &&
           g.h <= kMaxWindowSide;
}
bool isGeometry(const Slot& s) {
    auto v = std::get_if<std::string>(&s);
    Geometry g;
    return v && parseGeometry(*v, g) && g.hasPosition && g.w <= kMaxWindowSide &&
           g.h <= kMaxWindowSide;
}
}  // namespace

bool settingsSlotValid(size_t i, const Slot& s) {
    switch (i) {
        case kTextColour:
        case kBackground:
        case kTroughColour:
        case kHoverColour:
            return isColour(s);
        case kFontPoints:
            return intIn(s, 1, 400);
        case kDialogSize:
            return isSize(s);
        case kToolIndex:
            return intIn(s, 0, kToolCount - 1);
        case kWindowGeometry:
            return isGeometry(s);
        case kPanelSide:
        case kPanelShown:
            return intIn(s, 0, 1);
        case kPictureWidth:
        case kPictureHeight:
            return intIn(s, 1, kMaxPictureSide);
        case kSettingsReserved:
            return true;  // reserved: kept as it is
        // Each checker colour spans three consecutive slots, one per component.
        case kCheckerA:
        case kCheckerA + 1:
        case kCheckerA + 2:
        case kCheckerB:
        case kCheckerB + 1:
        case kCheckerB + 2:
            return intIn(s, 0, 255);
        case kSliderLength:
            return intIn(s, 1, 10000);
        case kPanelExtra:
            return intIn(s, 0, 10000);
        default:
            return false;
    }
}

bool brushSlotValid(size_t i, const Slot& s) {
    switch (i) {
        case kBrushRadius: {
            // The radius may be either kind, because a whole number such as 10.0 reads back from a
            // file as an integer. Other kinds become -1, which fails the range check.
            double r = std::holds_alternative<int64_t>(s)  ? double(std::get<int64_t>(s))
                       : std::holds_alternative<double>(s) ? std::get<double>(s)
                                                           : -1;
            return r >= 0.1 && r <= 500;
        }
        case kBrushRed:
        case kBrushGreen:
        case kBrushBlue:
        case kBrushAlpha:
            return intIn(s, 0, 255);
        case kBrushReserved:
            return true;  // reserved: kept as it is
        case kCommonSprite:
        case kRareSprite: {
            if (intIn(s, 0, 0)) return true;  // "no sprite", as a default record holds
            auto img = std::get_if<RgbaImage>(&s);
            return img && !img->isNull() && img->width() <= kMaxSpriteSide &&
                   img->height() <= kMaxSpriteSide;
        }
        default:
            return false;
    }
}

bool parseGeometry(const std::string& s, Geometry& out) {
    // Six digits at most keep every std::stoi below within int. The position is optional, but x
    // and y come together or not at all.
    static const std::regex re(R"((\d{1,6})x(\d{1,6})(?:([+-]-?\d{1,6})([+-]-?\d{1,6}))?)");
    std::smatch m;
    if (!std::regex_match(s, m, re)) return false;
    out.w = std::stoi(m[1]);
    out.h = std::stoi(m[2]);
    out.hasPosition = m[3].matched;
    if (out.hasPosition) {
        auto coord = [](const std::string& t) {
            // "+5" is 5, "-5" and "+-5" are -5.
            const bool neg = t[0] == '-';
            // Only the first sign is removed, so "+-5" leaves "-5" for stoi, and "-5" leaves "5",
            // negated afterwards.
            int v = std::stoi(t.substr(1));
            return neg ? -v : v;
        };
        out.x = coord(m[3]);
        out.y = coord(m[4]);
    }
    // "0x300" fits the pattern but is refused here, after out has been filled; callers must check
    // the result first.
    return out.w > 0 && out.h > 0;
}

std::string formatGeometry(int w, int h, int x, int y) {
    // A negative position is written "+-N", as window systems report it.
    return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" +
           std::to_string(y);
}

}  // namespace kb
