// The one-line text of a record printed at start-up.
#include "core/record.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(RecordText, EverySlotKindReadsBackAsWritten) {
    const Record r({int64_t(20), 12.3, 0.1, 1e20, 2.5, std::string("#3794ff"), RgbaImage(64, 48)});
    EXPECT_EQ(r.oneLine(), "[20, 12.3, 0.1, 1e+20, 2.5, '#3794ff', <image 64x48>]");
}

}  // namespace
}  // namespace kb
