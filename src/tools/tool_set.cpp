#include "tools/tool_set.h"

#include "tools/eraser.h"
#include "tools/magic_brush.h"
#include "tools/normal_brush.h"
#include "tools/poop_brush.h"
#include "tools/rainbow_brush.h"
#include "tools/upside_down_brush.h"

namespace kb {

void installTools(StrokeEngine& engine, const ToolContext& context) {
    engine.setTool(kEraser, std::make_unique<Eraser>(context));
    engine.setTool(kNormalBrush, std::make_unique<NormalBrush>(context));
    engine.setTool(kRainbowBrush, std::make_unique<RainbowBrush>(context));
    engine.setTool(kUpsideDownBrush, std::make_unique<UpsideDownBrush>(context));
    engine.setTool(kMagicBrush, std::make_unique<MagicBrush>(context));
    engine.setTool(kPoopBrush, std::make_unique<PoopBrush>(context));
    engine.setEyedropper(std::make_unique<Eyedropper>(context));
}

}  // namespace kb
