// The model's wiring: the parts it makes and what it hands each of them.
#include "model/paint_model.h"

#include <gtest/gtest.h>

#include "support/model_fixture.h"
#include "support/scripted_random.h"
#include "support/tool_rows.h"

namespace kb {
namespace {

using test::Model;

constexpr struct {
    int tool;
    const char* label;  // its button's label
} kToolLabels[] = {
    {kEraser, "消しゴム"},
    {kNormalBrush, "ノーマルブラシ"},
    {kRainbowBrush, "レインボーブラシ"},
    {kUpsideDownBrush, "あべこべブラシ"},
    {kMagicBrush, "マジックブラシ"},
    {kPoopBrush, "ウンコブラシ"},
};
static_assert(test::oneRowPerTool(kToolLabels), "each tool needs its label's row");

// Each tool number holds the tool of its button label, and the tools draw from the random
// source the model was given.
TEST(PaintModel, InstallsTheToolsInIndexOrderWithTheRandomSourceItIsGiven) {
    test::ScriptedRandom random;
    Model m(1000, 1000, 1920, 1000, size_t(1) << 30, &random);
    for (const auto& row : kToolLabels) {
        ASSERT_NE(m.engine->toolAt(row.tool), nullptr) << row.tool;
        EXPECT_STREQ(m.engine->toolAt(row.tool)->label(), row.label);
    }
    EXPECT_EQ(&m.random, &random);
}

}  // namespace
}  // namespace kb
