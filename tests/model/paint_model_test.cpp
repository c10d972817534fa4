// The model's wiring: the parts it makes and what it hands each of them.
#include "model/paint_model.h"

#include <gtest/gtest.h>

#include "support/model_fixture.h"
#include "support/scripted_random.h"

namespace kb {
namespace {

using test::Model;

// Each tool number holds the tool of its button label, and the tools draw from the random
// source the model was given.
TEST(PaintModel, InstallsTheToolsInIndexOrderWithTheRandomSourceItIsGiven) {
    test::ScriptedRandom random;
    Model m(1000, 1000, 1920, 1000, size_t(1) << 30, &random);
    const char* labels[kToolCount] = {"消しゴム",       "ノーマルブラシ", "レインボーブラシ",
                                      "あべこべブラシ", "マジックブラシ", "ウンコブラシ"};
    for (int i = 0; i < kToolCount; ++i) EXPECT_STREQ(m.engine->toolAt(i)->label(), labels[i]);
    EXPECT_EQ(&m.random, &random);
}

}  // namespace
}  // namespace kb
