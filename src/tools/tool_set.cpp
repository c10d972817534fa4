// The tool table. A new tool is a unit of its own (a class derived from Tool, see tools/tool.h)
// and one row here: its number (its value of moji_haikei[5] and its button's place in the
// panel, 0 to kToolCount - 1 of core/records.h, which bounds what the settings file may hold),
// its place in the b key's cycle and the unit. A number without a row, or with two, does not
// compile.
#include "tools/tool_set.h"

#include <iterator>

#include "tools/eraser.h"
#include "tools/magic_brush.h"
#include "tools/normal_brush.h"
#include "tools/poop_brush.h"
#include "tools/rainbow_brush.h"
#include "tools/upside_down_brush.h"

namespace kb {

namespace {

template <class T>
std::unique_ptr<Tool> make(const ToolContext& context) {
    return std::make_unique<T>(context);
}

struct ToolRow {
    int number;  // the tool index
    int bPlace;  // its place in the b key's cycle, 1 first; 0 keeps it out (the eraser, e)
    std::unique_ptr<Tool> (*make)(const ToolContext&);
};

constexpr int kNotInBCycle = 0;

constexpr ToolRow kTools[] = {
    {kEraser, kNotInBCycle, make<Eraser>},  {kNormalBrush, 1, make<NormalBrush>},
    {kRainbowBrush, 2, make<RainbowBrush>}, {kUpsideDownBrush, 3, make<UpsideDownBrush>},
    {kMagicBrush, 4, make<MagicBrush>},     {kPoopBrush, 5, make<PoopBrush>},
};

// Every tool number has exactly one row.
constexpr bool everyNumberOnce() {
    if (std::size(kTools) != size_t(kToolCount)) return false;
    for (int number = 0; number < kToolCount; ++number) {
        int rows = 0;
        for (const ToolRow& row : kTools) rows += row.number == number;
        if (rows != 1) return false;
    }
    return true;
}
static_assert(everyNumberOnce(),
              "each tool number 0 .. kToolCount - 1 (core/records.h) needs exactly one row");

// The b places in use are 1, 2, ... without a gap or a repeat.
constexpr bool bPlacesInOrder() {
    int inCycle = 0;
    for (const ToolRow& row : kTools) inCycle += row.bPlace != kNotInBCycle;
    for (int place = 1; place <= inCycle; ++place) {
        int rows = 0;
        for (const ToolRow& row : kTools) rows += row.bPlace == place;
        if (rows != 1) return false;
    }
    return true;
}
static_assert(bPlacesInOrder(), "the b places run 1, 2, 3, ... without a gap or a repeat");

}  // namespace

void installTools(StrokeEngine& engine, const ToolContext& context) {
    for (const ToolRow& row : kTools) engine.setTool(row.number, row.make(context), row.bPlace);
    engine.setEyedropper(std::make_unique<Eyedropper>(context));
}

}  // namespace kb
