#pragma once
// The program's tools: which unit serves each tool number, and the b key's cycle.
#include "tools/stroke_engine.h"

namespace kb {

// Makes the tools of the tool table (tools/tool_set.cpp) and the eyedropper with `context`
// and hands them to the engine.
void installTools(StrokeEngine& engine, const ToolContext& context);

}  // namespace kb
