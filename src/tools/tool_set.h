#pragma once
// The program's tools: which unit serves each tool index.
#include "tools/stroke_engine.h"

namespace kb {

// Makes the six tools and the eyedropper with `context` and hands them to the engine. A new
// tool replaces its row here.
void installTools(StrokeEngine& engine, const ToolContext& context);

}  // namespace kb
