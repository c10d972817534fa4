// The size check: what picture sizes can be made.
#include "picture/size_check.h"

#include <gtest/gtest.h>

#include "core/memory_probe.h"

namespace kb {
namespace {

TEST(SizeCheck, RefusesWhatCannotBeMade) {
    const uint64_t gib = uint64_t(1) << 30;
    EXPECT_TRUE(pictureSizeFits(1000, 1000, 1, 8 * gib));
    EXPECT_TRUE(pictureSizeFits(50000, 1, 1, 8 * gib));
    EXPECT_FALSE(pictureSizeFits(50001, 1, 1, 8 * gib));
    EXPECT_FALSE(pictureSizeFits(0, 10, 1, 8 * gib));
    EXPECT_FALSE(pictureSizeFits(20000, 20000, 1, 8 * gib));                     // 1.6 GB a layer
    EXPECT_FALSE(pictureSizeFits(50000, 50000, 0, SystemMemory().available()));  // far beyond
                                                                                 // this machine
}

}  // namespace
}  // namespace kb
