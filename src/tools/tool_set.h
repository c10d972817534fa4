#pragma once
// The program's tools: which unit serves each tool index.
#include "tools/stroke_engine.h"

namespace kb {

// Makes the six tools and the eyedropper with `context` and hands them to the engine. A new
// tool replaces its row here. The eyedropper shows the colour it picks through `shell`.
void installTools(StrokeEngine& engine, const ToolContext& context, Shell& shell);

}  // namespace kb
