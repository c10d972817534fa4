// Undo and redo driven through strokes and picture-size changes.
#include <gtest/gtest.h>

#include <QDir>

#include "core/record_file.h"
#include "core/records.h"
#include "raster/fill.h"
#include "support/model_fixture.h"

namespace kb {
namespace {

using test::Model;

// One press, move and release, which ends in one new history entry. The coordinates go through the
// view rather than naming picture pixels, so scrolling the picture away makes the same stroke miss
// it.
void stroke(Model& m, int x, int y) {
    m.engine->byoga_oshita(x, y);
    m.engine->byoga_ido(x + 30, y + 10, true, false);
    m.engine->byoga_hanashita();
}

// What a canvas-size change does: a new picture of the new size holding the old content,
// then a push.
void changeSize(Model& m, int w, int h) {
    // Copied out before remake() replaces the layers; afterwards the old pixels could no longer be
    // read. Rows are packed ow wide, so going from 400 x 400, pixel (5, 2) is old[2 * 400 + 5],
    // index 805.
    std::vector<Rgba> old;
    const int ow = m.layers.w, oh = m.layers.h;
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) old.push_back(m.pic(x, y));
    m.records.moji_haikei[kPictureWidth] = int64_t(w);
    m.records.moji_haikei[kPictureHeight] = int64_t(h);
    m.layers.remake(w, h);
    const WriteView v = m.layers.img.write(m.layers.img.bounds());
    // Only the overlap of both sizes is copied, anchored at the top left: 1000 x 1000 to 1000 x
    // 500 keeps rows 0 to 499. Without the min, growing would read past old and shrinking would
    // write past the new picture.
    for (int y = 0; y < std::min(h, oh); ++y)
        for (int x = 0; x < std::min(w, ow); ++x) {
            const Rgba c = old[size_t(y) * ow + x];
            uint8_t* p = v.at(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    m.records.saveSettings();
    // The push comes last so that the entry holds the copied content and not the freshly made
    // layer.
    m.history->undo_redo_ok();
}

// The bytes carry no width or height, so tests that cross sizes check those separately.
std::vector<uint8_t> pixels(const Model& m) {
    std::vector<uint8_t> out;
    for (int y = 0; y < m.layers.h; ++y)
        for (int x = 0; x < m.layers.w; ++x) {
            const Rgba c = m.pic(x, y);
            out.insert(out.end(), {c.r, c.g, c.b, c.a});
        }
    return out;
}

TEST(Undo, TypicalSequence) {
    Model m(150, 97, 1920, 1000);
    EXPECT_EQ(m.history->size(), 1u);
    // At the only entry both undo and redo must leave the index at 0.
    m.history->motonimodosu_ok();  // nothing to undo
    m.history->yarinaoshi_ok();
    EXPECT_EQ(m.history->ur_i(), 0u);
    const auto blank = pixels(m);
    stroke(m, 120, 120);
    const auto first = pixels(m);
    EXPECT_NE(first, blank);
    EXPECT_EQ(m.history->size(), 2u);
    EXPECT_EQ(m.history->ur_i(), 1u);
    m.history->motonimodosu_ok();
    EXPECT_EQ(m.history->ur_i(), 0u);
    EXPECT_EQ(pixels(m), blank);
    m.history->yarinaoshi_ok();
    EXPECT_EQ(pixels(m), first);
    m.history->motonimodosu_ok();
    // The index is 0 here, so the push replaces entry 1: the size stays 2 instead of becoming 3,
    // and the redo below finds nothing newer.
    stroke(m, 150, 150);  // drops the redo branch
    EXPECT_EQ(m.history->size(), 2u);
    EXPECT_EQ(m.history->ur_i(), 1u);
    const auto second = pixels(m);
    m.history->yarinaoshi_ok();
    EXPECT_EQ(pixels(m), second);
    // A stroke after an undo leaves the stored entry as it was.
    m.history->motonimodosu_ok();
    stroke(m, 130, 160);
    m.history->motonimodosu_ok();
    EXPECT_EQ(pixels(m), blank);
    // A click that changes nothing still adds an entry.
    m.history->yarinaoshi_ok();
    m.view.cx = -5000;
    m.view.tenohira_ok();
    // The redo above matters: it puts the index on the last entry. Pushed from entry 0, the stroke
    // would drop entry 1 and add its own, and the size would not grow.
    const size_t before = m.history->size();
    stroke(m, 10, 10);
    EXPECT_EQ(m.history->size(), before + 1);
}

TEST(Undo, AcrossASizeChangeRemakesEverythingAndRedoReturns) {
    Model m(1000, 1000, 1920, 1000);
    stroke(m, 200, 200);
    const auto big = pixels(m);
    changeSize(m, 1000, 500);
    EXPECT_EQ(m.history->size(), 3u);
    // Entries are now blank, stroke and resized. Counting starts here so that only the relayouts
    // of the undo and the redo show: one for each crossing between sizes.
    m.window.relayouts = 0;
    m.history->motonimodosu_ok();
    EXPECT_EQ(m.layers.w, 1000);
    EXPECT_EQ(m.layers.h, 1000);
    EXPECT_EQ(m.img_m().height(), 1000);
    EXPECT_EQ(m.img_unko().height(), 1000);
    EXPECT_EQ(m.records.moji_haikei.integer(kPictureHeight), 1000);
    EXPECT_EQ(m.window.relayouts, 1);
    EXPECT_EQ(pixels(m), big);
    m.history->yarinaoshi_ok();
    EXPECT_EQ(m.layers.h, 500);
    EXPECT_EQ(m.records.moji_haikei.integer(kPictureHeight), 500);
    EXPECT_EQ(m.window.relayouts, 2);
    // The stroke lies in the rows the shorter picture kept, so it must come back with the redo.
    EXPECT_EQ(m.pic(100, 100).a, 255);
    // The relayout saves the settings: here the model saves as the window would.
    m.records.saveSettings();
    // Read back from disk, since the record in memory could be right while the saved file still
    // held the undone height.
    Record onDisk =
        loadRecordFile(m.records.settingsPath(), {defaultSettings(), settingsSlotValid});
    EXPECT_EQ(onDisk.integer(kPictureWidth), 1000);
    EXPECT_EQ(onDisk.integer(kPictureHeight), 500);
}

TEST(Undo, BetweenEqualSizesTouchesOnlyThePicture) {
    Model m(300, 300, 1920, 1000);
    stroke(m, 150, 150);
    // A different colour in each of the other layers shows if undo or redo remakes one or mixes
    // them up.
    fillView(m.img_m().write({0, 0, 4, 4}).local(), {9, 9, 9, 255});
    fillView(m.img_unko().write({0, 0, 4, 4}).local(), {8, 8, 8, 255});
    fillView(m.layers.img3.write({0, 0, 4, 4}).local(), {7, 7, 7, 255});
    // Taken after the marker writes, so a different serial later can only come from the undo or
    // redo.
    const uint64_t overlay = m.layers.img3.serial(), magic = m.img_m().serial();
    m.history->motonimodosu_ok();
    m.history->yarinaoshi_ok();
    EXPECT_EQ(m.window.relayouts, 0);
    EXPECT_EQ(m.layers.img3.serial(), overlay);
    EXPECT_EQ(m.img_m().serial(), magic);
    EXPECT_EQ(m.layers.img3.pixel(1, 1), (Rgba{7, 7, 7, 255}));
    EXPECT_EQ(m.img_m().pixel(1, 1), (Rgba{9, 9, 9, 255}));
    EXPECT_EQ(m.img_unko().pixel(1, 1), (Rgba{8, 8, 8, 255}));
    EXPECT_EQ(m.view.placements().back().id, LayerId::Picture);
}

TEST(Undo, AnEntryWhoseSizeCannotBeMadeChangesNothing) {
    Model m(400, 400, 1920, 1000);
    stroke(m, 150, 150);
    changeSize(m, 200, 100);
    const auto now = pixels(m);
    // Set only once the setup is done, so the refusal meets the undo alone. Going from 200 x 100
    // back to 400 x 400 needs new layers, and the undo has to give up before it moves the index,
    // the size record or the pixels.
    m.memoryProbe.bytes = 0;
    m.history->motonimodosu_ok();
    EXPECT_EQ(m.history->ur_i(), 2u);
    EXPECT_EQ(m.layers.w, 200);
    EXPECT_EQ(m.records.moji_haikei.integer(kPictureWidth), 200);
    EXPECT_EQ(pixels(m), now);
    ASSERT_EQ(m.window.messages.size(), 1);
    EXPECT_EQ(m.window.messages[0], QString::fromUtf8("大きすぎて作れません"));
}

TEST(Undo, ClearingThePictureIsRecorded) {
    Model m(200, 200, 1920, 1000);
    stroke(m, 150, 150);
    // Clearing the layer directly adds no entry; the push after it is what lets undo and redo step
    // across the clear.
    m.layers.img.clear();
    m.history->undo_redo_ok();
    EXPECT_EQ(m.pic(50, 50).a, 0);
    m.history->motonimodosu_ok();
    EXPECT_EQ(m.pic(50, 50).a, 255);
    m.history->yarinaoshi_ok();
    EXPECT_EQ(m.pic(50, 50), (Rgba{0, 0, 0, 0}));  // cleared: the colour stays
}

TEST(Undo, ResetLeavesOneEntryOfTheCurrentPicture) {
    Model m(200, 200, 1920, 1000);
    stroke(m, 150, 150);
    stroke(m, 160, 170);
    // Three entries collapse into one holding the picture as it is now, so the undo below has
    // nowhere to go.
    m.history->undo_redo_syokika();
    EXPECT_EQ(m.history->size(), 1u);
    EXPECT_EQ(m.history->ur_i(), 0u);
    const auto now = pixels(m);
    m.history->motonimodosu_ok();
    EXPECT_EQ(pixels(m), now);
}

TEST(Undo, BudgetDropsTheOldestEntries) {
    Model m(640, 640, 1920, 1000);
    // Room for 40 full tiles, 655360 bytes, while a fully painted 640 x 640 picture takes 100.
    m.history->list().setBudget(40 * 64 * 64 * 4);
    // Strokes over the same few tiles in changing colours: every entry differs.
    for (int i = 0; i < 30; ++i) {
        // Red runs from 0 to 232 in steps of 8, so it never wraps round to a value already used.
        m.records.brush[kBrushRed] = int64_t(i * 8);
        stroke(m, 200, 200);
    }
    EXPECT_GT(m.history->size(), 2u);
    // The first entry and 30 strokes would make 31, so fewer means that the oldest were dropped.
    EXPECT_LT(m.history->size(), 31u);
    EXPECT_LE(m.history->list().heldBytes(), m.history->list().budget());
    // Dropping entries from the front shifts the index down with them, so it still names the
    // newest.
    EXPECT_EQ(m.history->ur_i(), m.history->size() - 1);
    const auto newest = pixels(m);
    while (m.history->ur_i() > 0) m.history->motonimodosu_ok();
    // Index 0 is now the oldest entry that survived, no longer the blank start.
    EXPECT_NE(pixels(m), newest);
    while (m.history->ur_i() + 1 < m.history->size()) m.history->yarinaoshi_ok();
    EXPECT_EQ(pixels(m), newest);
}

}  // namespace
}  // namespace kb
