/*
 * Builds the default settings and brush records from the slot tables, and judges one slot at a
 * time whether a loaded value may stay. Both jobs walk the same rows, so a slot's number is its
 * row's index in the table and in the record alike. The geometry parser sits under the size and
 * geometry checks as well as serving callers directly.
 */
#include "core/records.h"

#include <regex>
#include <span>

#include "core/default_sprites.h"

namespace kb {

namespace {

// Window sizes a window system can show: the canvas is twice the window's height, and X11
// windows stop at 32767 pixels.
constexpr int kMaxWindowSide = 16000;

// The position must be present exactly when asked for: "500x300" passes as a size and fails as a
// window geometry.
bool isWindowSize(const Slot& s, bool withPosition) {
    auto v = std::get_if<std::string>(&s);
    Geometry g;
    return v && parseGeometry(*v, g) && g.hasPosition == withPosition && g.w <= kMaxWindowSide &&
           g.h <= kMaxWindowSide;
}

// Whether a slot holds what its row's check accepts.
bool accepts(const SlotCheck& check, const Slot& s) {
    using K = SlotCheck::Kind;
    switch (check.kind) {
        case K::Colour: {
            auto v = std::get_if<std::string>(&s);
            // The whole string has to match, so "#fff" and "#ffffff " are both refused.
            static const std::regex re("#[0-9a-fA-F]{6}");
            return v && std::regex_match(*v, re);
        }
        case K::Integer: {
            // The bounds are small whole numbers, exact as doubles.
            auto v = std::get_if<int64_t>(&s);
            // A value stored as a double is refused here even when it is whole, such as 20.0.
            return v && double(*v) >= check.lo && double(*v) <= check.hi;
        }
        case K::Number: {
            double r;
            if (auto i = std::get_if<int64_t>(&s))
                r = double(*i);
            else if (auto d = std::get_if<double>(&s))
                r = *d;
            else
                return false;
            // A NaN fails both comparisons and so is refused.
            return r >= check.lo && r <= check.hi;
        }
        case K::Size:
            return isWindowSize(s, false);
        case K::Geometry:
            return isWindowSize(s, true);
        case K::Sprite: {
            if (auto v = std::get_if<int64_t>(&s)) return *v == 0;  // no sprite, as by default
            auto img = std::get_if<RgbaImage>(&s);
            return img && !img->isNull() && img->width() <= kMaxSpriteSide &&
                   img->height() <= kMaxSpriteSide;
        }
        case K::Anything:
            return true;
    }
    return false;
}

Record defaultsOf(std::span<const SlotRow> table) {
    std::vector<Slot> slots;
    slots.reserve(table.size());
    for (const SlotRow& row : table) {
        // A null text pointer is what marks an integer default.
        if (row.byDefault.text)
            slots.emplace_back(std::string(row.byDefault.text));
        else
            slots.emplace_back(row.byDefault.integer);
    }
    return Record(std::move(slots));
}

bool validIn(std::span<const SlotRow> table, size_t i, const Slot& s) {
    // The bound is tested before the row is read, so a slot beyond the table's end is invalid, not
    // an out-of-range access.
    return i < table.size() && accepts(table[i].check, s);
}

}  // namespace

Record defaultSettings() { return defaultsOf(kSettingsTable); }

Record defaultBrush(bool withSprites) {
    Record r = defaultsOf(kBrushTable);
    if (withSprites) {
        r[kCommonSprite] = makeCommonSprite();
        r[kRareSprite] = makeRareSprite();
    }
    return r;
}

bool settingsSlotValid(size_t i, const Slot& s) { return validIn(kSettingsTable, i, s); }

bool brushSlotValid(size_t i, const Slot& s) { return validIn(kBrushTable, i, s); }

bool parseGeometry(const std::string& s, Geometry& out) {
    // Six digits at most keep stoi within int. The two coordinates come together or not at all:
    // "500x300+5" does not match.
    static const std::regex re(R"((\d{1,6})x(\d{1,6})(?:([+-]-?\d{1,6})([+-]-?\d{1,6}))?)");
    std::smatch m;
    if (!std::regex_match(s, m, re)) return false;
    out.w = std::stoi(m[1]);
    out.h = std::stoi(m[2]);
    out.hasPosition = m[3].matched;
    if (out.hasPosition) {
        // The first character is dropped before stoi, which reads a second sign itself: "+-5"
        // leaves "-5", and "--5" negates -5 to give 5.
        auto coord = [](const std::string& t) {
            // "+5" is 5, "-5" and "+-5" are -5.
            const bool neg = t[0] == '-';
            int v = std::stoi(t.substr(1));
            return neg ? -v : v;
        };
        out.x = coord(m[3]);
        out.y = coord(m[4]);
    }
    // A zero side fails only after out has been filled, so callers must go by the result; a string
    // that does not match leaves out untouched.
    return out.w > 0 && out.h > 0;
}

std::string formatGeometry(int w, int h, int x, int y) {
    // A negative position is written "+-N", as window systems report it.
    return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" +
           std::to_string(y);
}

}  // namespace kb
