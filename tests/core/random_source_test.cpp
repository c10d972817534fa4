// The program's random source: draws stay within their inclusive range and reach both ends;
// a seed gives a repeatable sequence.
#include "core/random_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

namespace kb {
namespace {

TEST(RandomSource, DrawsCoverTheInclusiveRangeAndNothingElse) {
    StdRandomSource r(7);
    for (auto [lo, hi] : {std::pair{-10, 10}, std::pair{0, 255}, std::pair{3, 3}}) {
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) seen.insert(r.uniform(lo, hi));
        EXPECT_EQ(*seen.begin(), lo);
        EXPECT_EQ(*seen.rbegin(), hi);
        EXPECT_EQ(seen.size(), size_t(hi - lo + 1));
    }
}

TEST(RandomSource, TheSameSeedGivesTheSameSequence) {
    StdRandomSource a(42), b(42), c(43);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 50; ++i) {
        va.push_back(a.uniform(0, 1000));
        vb.push_back(b.uniform(0, 1000));
        vc.push_back(c.uniform(0, 1000));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
}

TEST(RandomSource, KirabontaSeedMakesTheProgramsSourceRepeatable) {
    struct Case {
        const char* value;  // nullptr: unset
        std::optional<uint32_t> seed;
    };
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"2026", 2026u},
        {"0", 0u},
        {"4294967295", UINT32_MAX},
        {"4294967296", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {" 5", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            setenv("KIRABONTA_SEED", c.value, 1);
        else
            unsetenv("KIRABONTA_SEED");
        EXPECT_EQ(seedFromEnvironment(), c.seed);
    }
    // With a seed in the environment, the program's source draws as a source given that seed.
    setenv("KIRABONTA_SEED", "2026", 1);
    StdRandomSource fromEnvironment, given(2026);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(fromEnvironment.uniform(0, 1000), given.uniform(0, 1000));
    unsetenv("KIRABONTA_SEED");
}

}  // namespace
}  // namespace kb
