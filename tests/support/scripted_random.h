#pragma once
// A random source that answers from a script, for tests: each draw takes the next value and
// records the range it was drawn from. A value outside the asked range, or a draw past the
// script's end, fails the test.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/random_source.h"

namespace kb::test {

struct ScriptedRandom : RandomSource {
    explicit ScriptedRandom(std::vector<int> script = {}) : values(std::move(script)) {}
    int uniform(int lo, int hi) override {
        ranges.push_back({lo, hi});
        if (next >= values.size()) {
            ADD_FAILURE() << "random draw " << next << " is past the script's end";
            return lo;
        }
        const int v = values[next++];
        EXPECT_TRUE(v >= lo && v <= hi) << v << " is outside " << lo << ".." << hi;
        return v;
    }
    std::vector<int> values;
    size_t next = 0;
    std::vector<std::pair<int, int>> ranges;  // the range of each draw, in order
};

}  // namespace kb::test
