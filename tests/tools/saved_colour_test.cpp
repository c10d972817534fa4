// The rainbow stroke's saved colour as a value: what each operation does while a colour is
// held and while none is. Its place in whole strokes is in rainbow_test.cpp.
#include "tools/saved_colour.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "core/record_store.h"
#include "core/records.h"

namespace kb {
namespace {

constexpr Rgba kBefore{10, 20, 30, 255};  // the brush colour when the stroke began

struct Held {
    Held() : records(dir.path()) { setBrushRgb(records.brush, kBefore.r, kBefore.g, kBefore.b); }
    Rgba brush() const {
        return {uint8_t(brushChannel(records.brush, 0)), uint8_t(brushChannel(records.brush, 1)),
                uint8_t(brushChannel(records.brush, 2)), 255};
    }
    QTemporaryDir dir;
    RecordStore records;
    SavedColour saved;
};

// Each row: what happens after the save while the brush drifts to (1, 2, 3); the colour the
// panel shows then, the colour the release restores, and whether it writes the brush file.
TEST(SavedColour, WhatTheReleaseRestores) {
    struct Row {
        const char* name;
        std::function<void(Held&)> meanwhile;
        Rgba restored;
        bool writesFile;
    };
    const Row rows[] = {
        {"nothing", [](Held&) {}, kBefore, false},
        {"aSecondSaveKeepsTheFirst", [](Held& h) { h.saved.save(h.records); }, kBefore, false},
        {"aSliderReplacesItsChannel",
         [](Held& h) {
             h.saved.chooseChannel(1, 99);
             h.records.saveBrush();
         },
         Rgba{10, 99, 30, 255}, true},
        {"aPickReplacesTheColour",
         [](Held& h) {
             h.saved.pick(7, 8, 9);
             h.records.saveBrush();
         },
         Rgba{7, 8, 9, 255}, true},
        {"aChannelOutsideRedGreenBlueChangesNothing", [](Held& h) { h.saved.chooseChannel(3, 99); },
         kBefore, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Held h;
        h.saved.save(h.records);
        setBrushRgb(h.records.brush, 1, 2, 3);  // the drift
        row.meanwhile(h);
        EXPECT_TRUE(h.saved.held());
        EXPECT_EQ(h.saved.panelColour(h.records.brush), row.restored);
        const uint64_t savesBefore = h.records.brushSaves();
        h.saved.restore(h.records);
        EXPECT_FALSE(h.saved.held());
        EXPECT_EQ(h.brush(), row.restored);
        EXPECT_EQ(h.records.brushSaves() - savesBefore, row.writesFile ? 1u : 0u);
    }
}

// Without a save (a stroke with no rainbow step) every operation leaves the brush alone and
// the panel shows the brush colour.
TEST(SavedColour, HoldingNoneChangesNothing) {
    Held h;
    h.saved.chooseChannel(0, 200);
    h.saved.pick(1, 1, 1);
    EXPECT_EQ(h.saved.panelColour(h.records.brush), kBefore);
    h.saved.restore(h.records);
    EXPECT_FALSE(h.saved.held());
    EXPECT_EQ(h.brush(), kBefore);
    EXPECT_EQ(h.records.brushSaves(), 0u);
}

}  // namespace
}  // namespace kb
