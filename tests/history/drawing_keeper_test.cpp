// Keeping every drawing: the keeper alone (what it writes, when, where, and what it removes),
// and the model's drawings (where one begins, what each change keeps).
#include "history/drawing_keeper.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "codec/picture_file.h"
#include "raster/fill.h"
#include "support/fake_window.h"
#include "support/folder_files.h"
#include "support/model_fixture.h"
#include "support/png_rows.h"
#include "support/tmpfs_mount.h"

namespace kb {
namespace {

using test::FakeWindow;
using test::strayFiles;

const QDateTime kBegan(QDate(2027, 1, 3), QTime(22, 45, 10));
const QString kName = QStringLiteral("2027-01-03_22-45-10.png");

// Rules that write at once, for tests that flush.
KeepRules quick() {
    KeepRules r;
    r.settle = r.longest = std::chrono::milliseconds(0);
    return r;
}

// A picture and its undo list, as the model holds them.
struct Picture {
    explicit Picture(int w = 300, int h = 200) : layer(w, h, kBlank), list(size_t(1) << 30) {
        list.reset(layer);
    }
    // Paints a rectangle and pushes: the picture shows something new.
    PictureSnapshot paint(const PixelRect& r, Rgba c) {
        fillRect(layer.write(r), r, c);
        list.push(layer);
        return now();
    }
    PictureSnapshot now() const { return list.snapshot(list.current()); }
    TiledLayer layer;
    TileHistory list;
};

// Whether the file is a PNG of exactly the layer's pixels, as stored (an erased pixel's colour
// too).
::testing::AssertionResult holds(const QString& path, const TiledLayer& layer) {
    test::PngRows rows;
    if (!test::readPngRows(test::bytesOf(path), rows))
        return ::testing::AssertionFailure() << qPrintable(path) << " is no whole PNG";
    if (int(rows.header.width) != layer.width() || int(rows.header.height) != layer.height())
        return ::testing::AssertionFailure() << "another size";
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            const uint8_t* p = rows.at(x, y);
            if (!(Rgba{p[0], p[1], p[2], p[3]} == layer.pixel(x, y)))
                return ::testing::AssertionFailure() << "differs at " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

// Files of the keeper's own name pattern in the folder, sorted.
QStringList keptIn(const QString& folder) {
    QStringList kept;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (isKeptDrawingName(name)) kept << name;
    return kept;
}

TEST(DrawingKeeper, NamesAreItsOwnPatternOnly) {
    for (const char* name :
         {"2027-01-03_22-45-10.png", "2027-01-03_22-45-10-2.png", "2027-01-03_22-45-10-17.png"})
        EXPECT_TRUE(isKeptDrawingName(name)) << name;
    for (const char* name : {"cat.png", "2027-01-03_22-45-10.jpg", "2027-01-03 22-45-10.png",
                             "x2027-01-03_22-45-10.png", "2027-01-03_22-45-10.png~",
                             ".kirabonta-abcdef.partial", "2027-01-03_22-45-10-.png"})
        EXPECT_FALSE(isKeptDrawingName(name)) << name;
}

// A drawing that never changes writes nothing; from its first change the folder (made then)
// holds one file named after the time it began, replaced by each change, always whole, with no
// temporary file left beside it.
TEST(DrawingKeeper, KeepsEachChangeInOneFileReplacedWhole) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Pictures/Kirabonta");
    FakeWindow window;
    DrawingKeeper keeper(folder, window, quick());
    Picture p;
    keeper.drawingBegan(p.now(), kBegan);
    keeper.pictureShown(p.now());  // the start again: no change
    p.list.push(p.layer);          // a release that painted nothing
    keeper.pictureShown(p.now());
    keeper.flush();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(keeper.currentFile(), QString());

    keeper.pictureShown(p.paint({10, 10, 60, 40}, {200, 0, 0, 255}));
    keeper.flush();
    EXPECT_EQ(keptIn(folder), QStringList{kName});
    EXPECT_EQ(keeper.currentFile(), QDir(folder).filePath(kName));
    EXPECT_TRUE(holds(keeper.currentFile(), p.layer));
    // An erased pixel keeps its colour in the file, as Save writes it.
    keeper.pictureShown(p.paint({0, 0, 300, 200}, {1, 2, 3, 0}));
    keeper.flush();
    EXPECT_TRUE(holds(keeper.currentFile(), p.layer));
    EXPECT_EQ(strayFiles(folder, {kName}), QStringList());
    EXPECT_TRUE(window.messages.isEmpty());
}

// Changes that come while a write waits are coalesced: the still picture is written once, the
// newest; a drawing's changes never start a write of their own while it is being drawn.
TEST(DrawingKeeper, CoalescesChangesIntoTheNewest) {
    QTemporaryDir dir;
    FakeWindow window;
    KeepRules rules;
    rules.settle = std::chrono::milliseconds(300);
    rules.longest = std::chrono::seconds(30);
    DrawingKeeper keeper(dir.path(), window, rules);
    Picture p;
    keeper.drawingBegan(p.now(), kBegan);
    for (int i = 0; i < 20; ++i) keeper.pictureShown(p.paint({i, i, i + 5, i + 5}, {0, 0, 9, 255}));
    EXPECT_EQ(keeper.writesDone(), 0u);
    // Still for the settling time: one write, of the last picture.
    for (int waited = 0; keeper.writesDone() == 0 && waited < 5000; waited += 10)
        QThread::msleep(10);
    EXPECT_EQ(keeper.writesDone(), 1u);
    keeper.flush();
    EXPECT_EQ(keeper.writesDone(), 1u);
    EXPECT_TRUE(holds(keeper.currentFile(), p.layer));
}

// Each drawing its own file: a drawing that begins in the same second as another takes the
// next free name, and a name another program's file has is never written over. The last
// change of a drawing that ended is still written.
TEST(DrawingKeeper, EachDrawingHasAFileOfItsOwn) {
    QTemporaryDir dir;
    FakeWindow window;
    QFile theirs(dir.filePath(kName));
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.write("not ours");
    theirs.close();
    KeepRules rules;  // the first drawing's write still waits when the second begins
    rules.settle = rules.longest = std::chrono::seconds(30);
    DrawingKeeper keeper(dir.path(), window, rules);
    Picture first, second(40, 30);
    keeper.drawingBegan(first.now(), kBegan);
    keeper.pictureShown(first.paint({0, 0, 10, 10}, {1, 1, 1, 255}));
    keeper.drawingBegan(second.now(), kBegan);
    keeper.pictureShown(second.paint({5, 5, 9, 9}, {2, 2, 2, 255}));
    keeper.flush();
    EXPECT_EQ(test::bytesOf(dir.filePath(kName)), QByteArray("not ours"));
    EXPECT_TRUE(holds(dir.filePath("2027-01-03_22-45-10-2.png"), first.layer));
    EXPECT_TRUE(holds(dir.filePath("2027-01-03_22-45-10-3.png"), second.layer));
    EXPECT_EQ(keeper.currentFile(), dir.filePath("2027-01-03_22-45-10-3.png"));
}

// Puts a file of `bytes` bytes named `name` in the folder, last modified `age` seconds ago.
void put(const QString& folder, const QString& name, qint64 bytes, int age) {
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'k'));
    f.flush();  // before the time is set: a later write would set it again
    f.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
}

// Past a bound, the oldest files of the keeper's own pattern go first, and only they: another
// program's files and the drawing being kept stay, however old.
TEST(DrawingKeeper, BoundsRemoveTheOldestOwnFilesOnly) {
    struct Case {
        const char* name;
        size_t maxFiles;
        uint64_t maxBytes;
        QStringList stays;
    } cases[] = {
        {"at most 3 drawings",
         3,
         uint64_t(1) << 30,
         {"2026-12-30_10-00-00.png", "2026-12-31_10-00-00.png", kName}},
        {"at most 250 kB of them", 1000, 250'000, {"2026-12-31_10-00-00.png", kName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.path();
        put(folder, "2026-12-28_10-00-00.png", 100'000, 5000);
        put(folder, "2026-12-29_10-00-00.png", 100'000, 4000);
        put(folder, "2026-12-30_10-00-00.png", 100'000, 3000);
        put(folder, "2026-12-31_10-00-00.png", 100'000, 2000);
        put(folder, "cat.png", 100'000, 9000);  // another program's, older than all
        put(folder, "notes.txt", 100'000, 9000);
        // A write's temporary file left by a run killed 20 minutes ago goes; one another
        // instance may be writing now stays.
        put(folder, ".kirabonta-abc123.partial", 10, 1200);
        put(folder, ".kirabonta-def456.partial", 10, 0);
        FakeWindow window;
        KeepRules rules = quick();
        rules.maxFiles = c.maxFiles;
        rules.maxBytes = c.maxBytes;
        DrawingKeeper keeper(folder, window, rules);
        Picture p;
        keeper.drawingBegan(p.now(), kBegan);
        keeper.pictureShown(p.paint({0, 0, 5, 5}, {9, 9, 9, 255}));
        keeper.flush();
        // Once more: the drawing's own file is never counted out.
        keeper.pictureShown(p.paint({0, 0, 6, 6}, {8, 8, 8, 255}));
        keeper.flush();
        EXPECT_EQ(keptIn(folder), c.stays);
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("cat.png")));
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("notes.txt")));
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(".kirabonta-abc123.partial")));
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(".kirabonta-def456.partial")));
        EXPECT_TRUE(holds(keeper.currentFile(), p.layer));
    }
}

// A folder that cannot be made or written, or a full disk: the note says so once per run,
// nothing else changes, and the next change tries again.
TEST(DrawingKeeper, AFailureSaysSoOnceAndTheNextChangeTriesAgain) {
    QTemporaryDir dir;
    // A folder that cannot be made: a file stands where its parent should be.
    QFile blocker(dir.filePath("Pictures"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = dir.filePath("Pictures/Kirabonta");
    FakeWindow window;
    DrawingKeeper keeper(folder, window, quick());
    Picture p;
    keeper.drawingBegan(p.now(), kBegan);
    keeper.pictureShown(p.paint({0, 0, 5, 5}, {9, 9, 9, 255}));
    keeper.flush();
    keeper.pictureShown(p.paint({0, 0, 7, 5}, {9, 9, 9, 255}));
    keeper.flush();
    EXPECT_EQ(window.messages, QStringList{QString::fromUtf8("絵を保管できません")});
    ASSERT_TRUE(QFile::remove(dir.filePath("Pictures")));
    keeper.pictureShown(p.paint({0, 0, 9, 5}, {9, 9, 9, 255}));
    keeper.flush();
    EXPECT_TRUE(holds(keeper.currentFile(), p.layer));
    EXPECT_EQ(window.messages.size(), 1);
}

TEST(DrawingKeeper, AFullDiskKeepsTheLastWholeFileAndRoomTriesAgain) {
    test::TmpfsMount mnt(4 << 20);
    if (!mnt.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
    FakeWindow window;
    KeepRules rules = quick();
    rules.freeBytes = 0;  // no room kept back: only the full disk stops the write
    DrawingKeeper keeper(mnt.path(), window, rules);
    Picture p(400, 400);
    keeper.drawingBegan(p.now(), kBegan);
    keeper.pictureShown(p.paint({0, 0, 50, 50}, {9, 9, 9, 255}));
    keeper.flush();
    const QByteArray before = test::bytesOf(keeper.currentFile());
    ASSERT_FALSE(before.isEmpty());
    mnt.fill();
    // Noise: a file larger than the room left.
    const WriteView v = p.layer.write(p.layer.bounds());
    uint32_t x = 7;
    for (int y = 0; y < 400; ++y)
        for (int i = 0; i < 1600; ++i)
            v.at(0, y)[i] = uint8_t((x = x * 1664525u + 1013904223u) >> 24);
    p.list.push(p.layer);
    keeper.pictureShown(p.now());
    keeper.flush();
    EXPECT_EQ(window.messages, QStringList{QString::fromUtf8("絵を保管できません")});
    EXPECT_EQ(test::bytesOf(keeper.currentFile()), before);
    EXPECT_EQ(strayFiles(mnt.path(), {kName, "filler"}), QStringList());
    ASSERT_TRUE(QFile::remove(mnt.file("filler")));
    keeper.pictureShown(p.paint({0, 0, 1, 1}, {1, 1, 1, 255}));
    keeper.flush();
    EXPECT_TRUE(holds(keeper.currentFile(), p.layer));
    EXPECT_EQ(window.messages.size(), 1);
}

// The keeper never fills the disk: short of the free space it must leave, it removes its own
// oldest drawings, and where they are not enough it writes nothing.
TEST(DrawingKeeper, LeavesTheLastFreeSpace) {
    test::TmpfsMount mnt(2 << 20);
    if (!mnt.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
    FakeWindow window;
    KeepRules rules = quick();
    rules.freeFraction = 0.25;  // leave 512 kB
    put(mnt.path(), "2026-12-28_10-00-00.png", 800'000, 5000);
    put(mnt.path(), "2026-12-29_10-00-00.png", 800'000, 4000);
    DrawingKeeper keeper(mnt.path(), window, rules);
    Picture p;
    keeper.drawingBegan(p.now(), kBegan);
    keeper.pictureShown(p.paint({0, 0, 5, 5}, {9, 9, 9, 255}));
    keeper.flush();
    EXPECT_EQ(keptIn(mnt.path()), (QStringList{"2026-12-29_10-00-00.png", kName}));
    EXPECT_TRUE(window.messages.isEmpty());
    // Another program's file takes the room: nothing of its own is left to remove.
    ASSERT_TRUE(QFile::remove(mnt.file("2026-12-29_10-00-00.png")));
    put(mnt.path(), "theirs.bin", 1'600'000, 0);
    keeper.pictureShown(p.paint({0, 0, 300, 200}, {9, 9, 9, 255}));
    keeper.flush();
    EXPECT_EQ(window.messages, QStringList{QString::fromUtf8("絵を保管できません")});
    EXPECT_TRUE(QFileInfo::exists(mnt.file("theirs.bin")));
}

// The model: a drawing begins at start-up, New picture and Open, each in a file of its own
// from its first change; undo and redo keep the picture they show; the model's end writes the
// change not yet on disk.
TEST(DrawingKeeperModel, EveryDrawingBoundaryAndChangeIsKept) {
    QTemporaryDir drawings, files;
    test::ModelSurroundings around;
    // The model of test::Model, with keeping on.
    auto model = std::make_unique<PaintModel>(
        around.dir.path(), ModelWindow{around.window, around.window, [] {}}, size_t(1) << 30,
        nullptr, &around.memoryProbe, drawings.path());
    PaintModel& m = *model;
    m.metrics.root_w = m.metrics.canvas_w = 1920;
    m.metrics.root_h = 1000;
    m.layers.remake(1000, 1000);
    m.view.newCanvas(1920, 2000);
    m.history->undo_redo_syokika();
    auto stroke = [&](int x) {
        m.engine->byoga_oshita(x, 200);
        m.engine->byoga_ido(x + 50, 220, true, false);
        m.engine->byoga_hanashita();
    };
    auto keptNow = [&] {
        m.keeper->flush();
        return keptIn(drawings.path());
    };
    EXPECT_EQ(keptNow(), QStringList());
    stroke(200);
    const QStringList one = keptNow();
    ASSERT_EQ(one.size(), 1);
    const QString first = m.keeper->currentFile();
    EXPECT_TRUE(holds(first, m.layers.img));
    // Undo shows the blank start again: the file follows what the picture shows.
    m.history->motonimodosu_ok();
    EXPECT_TRUE(keptNow() == one && holds(first, m.layers.img));
    m.history->yarinaoshi_ok();
    EXPECT_TRUE(holds((keptNow(), first), m.layers.img));
    // New picture: a new drawing, written from its first change only.
    ASSERT_TRUE(m.canvasSize->shinki_size_go(400, 300));
    EXPECT_EQ(keptNow(), one);
    stroke(100);
    EXPECT_EQ(keptNow().size(), 2);
    const QString second = m.keeper->currentFile();
    EXPECT_NE(second, first);
    EXPECT_TRUE(holds(second, m.layers.img));
    // Open: another; the opened picture alone writes nothing.
    const QString photo = files.filePath("photo.png");
    ASSERT_TRUE(savePictureFile(m.layers.img, photo, SaveFormat::Png));
    around.window.openAnswers << photo;
    m.files->hiraku_ok();
    EXPECT_EQ(keptNow().size(), 2);
    stroke(50);
    // The end of the model writes what is not yet on disk, at once.
    EXPECT_EQ(keptIn(drawings.path()).size(), 2);
    std::vector<Rgba> last;
    for (int y = 0; y < m.layers.h; ++y)
        for (int x = 0; x < m.layers.w; ++x) last.push_back(m.layers.img.pixel(x, y));
    const int w = m.layers.w, h = m.layers.h;
    model.reset();
    const QStringList all = keptIn(drawings.path());
    ASSERT_EQ(all.size(), 3);
    QString third;
    for (const QString& name : all)
        if (QDir(drawings.path()).filePath(name) != first &&
            QDir(drawings.path()).filePath(name) != second)
            third = QDir(drawings.path()).filePath(name);
    OpenedImage kept = openImageFile(third, {uint64_t(1) << 34, 0});
    ASSERT_EQ(kept.error, OpenError::None);
    ASSERT_EQ(kept.picture.width(), w);
    bool same = kept.picture.height() == h;
    for (int y = 0; same && y < h; ++y)
        for (int x = 0; x < w; ++x) same &= kept.picture.pixel(x, y) == last[size_t(y) * w + x];
    EXPECT_TRUE(same);
    EXPECT_TRUE(around.window.messages.isEmpty());
}

}  // namespace
}  // namespace kb
