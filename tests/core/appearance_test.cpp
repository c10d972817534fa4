// The View menu's appearance rows: their values, and that writing one changes only its slots.
#include "core/appearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/records.h"

namespace kb {
namespace {

// Every text size row follows one rule: dialogs (20n + 100) x (10n + 100), sliders 10n,
// panel extra n + 15; the row for 20 equals a fresh record.
TEST(Appearance, TextSizeRowsFollowTheirRuleAndTwentyIsTheDefault) {
    ASSERT_EQ(kTextSizes.size(), 10u);
    for (size_t i = 0; i < kTextSizes.size(); ++i) {
        const TextSizeRow& row = kTextSizes[i];
        const int n = 10 * int(i + 1);
        SCOPED_TRACE(n);
        EXPECT_EQ(row.points, n);
        EXPECT_EQ(std::string(row.dialog),
                  std::to_string(20 * n + 100) + "x" + std::to_string(10 * n + 100));
        EXPECT_EQ(row.sliderLength, 10 * n);
        EXPECT_EQ(row.panelExtra, n + 15);
        EXPECT_EQ(textSizeRow(n), &row);
    }
    EXPECT_EQ(textSizeRow(15), nullptr);

    Record fresh = defaultSettings(), written = defaultSettings();
    writeTextSize(written, *textSizeRow(20));
    EXPECT_EQ(written, fresh);
}

TEST(Appearance, TheExtremeTextSizesTakeNoLimitFromTheScreen) {
    Record s = defaultSettings();
    writeTextSize(s, kTextSizes.back());
    EXPECT_EQ(s.integer(2), 100);
    EXPECT_EQ(s.string(4), "2100x1100");
    EXPECT_EQ(s.integer(19), 1000);
    EXPECT_EQ(s.integer(20), 115);
    writeTextSize(s, kTextSizes.front());
    EXPECT_EQ(s.integer(2), 10);
    EXPECT_EQ(s.string(4), "300x200");
    EXPECT_EQ(s.integer(19), 100);
    EXPECT_EQ(s.integer(20), 25);
}

// Each kind of row writes its own slots with values a record file accepts back, and leaves
// every other slot (the trough and the hover colour included) as it was.
TEST(Appearance, EachRowWritesOnlyItsSlotsWithValidValues) {
    struct Case {
        const char* name;
        std::function<void(Record&)> write;
        std::vector<size_t> slots;
        std::vector<Slot> values;
    };
    using S = std::string;
    const std::vector<Case> cases = {
        {"text 50",
         [](Record& r) { writeTextSize(r, *textSizeRow(50)); },
         {2, 4, 19, 20},
         {int64_t(50), S("1100x600"), int64_t(500), int64_t(65)}},
        {"window black",
         [](Record& r) { writeWindowScheme(r, kWindowSchemes[0]); },
         {0, 1},
         {S("#ffffff"), S("#000000")}},
        {"window grey",
         [](Record& r) { writeWindowScheme(r, kWindowSchemes[1]); },
         {0, 1},
         {S("#ffffff"), S("#3E3E3E")}},
        // The scheme named white is white text on mid grey.
        {"window white",
         [](Record& r) { writeWindowScheme(r, kWindowSchemes[2]); },
         {0, 1},
         {S("#ffffff"), S("#808080")}},
        {"canvas white",
         [](Record& r) { writeCanvasScheme(r, kCanvasSchemes[0]); },
         {13, 14, 15, 16, 17, 18},
         {int64_t(255), int64_t(255), int64_t(255), int64_t(200), int64_t(200), int64_t(200)}},
        {"canvas grey",
         [](Record& r) { writeCanvasScheme(r, kCanvasSchemes[1]); },
         {13, 14, 15, 16, 17, 18},
         {int64_t(128), int64_t(128), int64_t(128), int64_t(73), int64_t(73), int64_t(73)}},
        {"canvas black",
         [](Record& r) { writeCanvasScheme(r, kCanvasSchemes[2]); },
         {13, 14, 15, 16, 17, 18},
         {int64_t(55), int64_t(55), int64_t(55), int64_t(0), int64_t(0), int64_t(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A record that differs from every value a row writes.
        Record before = defaultSettings();
        before[0] = S("#123456");
        before[1] = S("#654321");
        before[2] = int64_t(33);
        before[4] = S("10x10");
        for (size_t i = 13; i <= 20; ++i) before[i] = int64_t(7);
        Record after = before;
        c.write(after);
        for (size_t i = 0; i < kSettingsSlots; ++i) {
            auto at = std::find(c.slots.begin(), c.slots.end(), i);
            if (at == c.slots.end()) {
                EXPECT_EQ(after[i], before[i]) << "slot " << i;
            } else {
                EXPECT_EQ(after[i], c.values[size_t(at - c.slots.begin())]) << "slot " << i;
                EXPECT_TRUE(settingsSlotValid(i, after[i])) << "slot " << i;
            }
        }
    }
}

}  // namespace
}  // namespace kb
