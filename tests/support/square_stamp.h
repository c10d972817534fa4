#pragma once
// A stand-in tool whose dab is a square: it paints nothing, only its outline matters.
#include <memory>

#include "support/model_fixture.h"
#include "tools/tool.h"

namespace kb::test {

struct SquareStamp : Tool {
    using Tool::Tool;
    const char* label() const override { return "square"; }
    ToolSpace space() const override { return ToolSpace::Overlay; }
    OutlineForm outlineForm() const override { return OutlineForm::Square; }
    bool press(Stroke&, OverlayPoint, CanvasChanges&) override { return true; }
    bool motion(Stroke&, OverlayPoint, CanvasChanges&) override { return true; }
    void release(Stroke&, CanvasChanges&) override {}
    std::unique_ptr<ToolState> keepState() const override { return nullptr; }
    void putBack(const ToolState&, CanvasChanges&) override {}
};

// The square stamp in the place of tool `index` of the model.
inline void installSquareStamp(Model& m, int index) {
    m.engine->setTool(index, std::make_unique<SquareStamp>(ToolContext{
                                 m.records, m.layers, m.view, m.metrics, m.engine->steps(),
                                 m.engine->savedColour(), m.random, m.memory, m.window}));
}

}  // namespace kb::test
