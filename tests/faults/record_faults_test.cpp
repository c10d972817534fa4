// The program in a working directory it cannot write to, and on a full disk: it starts, tells
// the user once per run, keeps the records current in memory, and never damages the files it
// had.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/kirabonta_app.h"
#include "app/root_window.h"
#include "app/view_commands.h"
#include "core/record_file.h"
#include "core/records.h"
#include "support/folder_files.h"
#include "support/tmpfs_mount.h"
#include "ui/message_note.h"

namespace kb {
namespace {

using test::bytesOf;
using test::strayFiles;
using test::TmpfsMount;

const QString kSettingsNotSaved = QString::fromUtf8("設定を保存できません");

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

std::unique_ptr<KirabontaApp> startIn(const QString& dir) {
    auto app = std::make_unique<KirabontaApp>(dir, size_t(1) << 28);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    app->startUp();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    settle();
    return app;
}

// Records that differ from the defaults in every kind of slot a user changes.
Record customSettings() {
    Record s = defaultSettings();
    s[5] = int64_t(3);
    s[6] = std::string("900x700+10+20");
    s[8] = int64_t(1);
    return s;
}
Record customBrush() {
    Record b = defaultBrush(true);
    b[0] = 12.3;
    b[1] = int64_t(200);
    return b;
}

// Changes both records the ways a user does: the size and a colour slider (brush), a window
// move and a tool button (settings).
void userChangesRecords(KirabontaApp& app, int round) {
    app.panel()->size()->slider()->setValue(40 + round);
    app.panel()->red()->slider()->setValue(10 + round);
    app.root()->move(30 + round, 40 + round);
    app.panel()->toolButton(round % 6)->click();
    settle();
}

TEST(ReadOnlyFolder, TheProgramRunsTellsOnceAndKeepsTheRecordsInMemory) {
    struct Case {
        const char* name;
        bool withFiles;
    } cases[] = {{"empty folder (a first run)", false}, {"folder holding both records", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TmpfsMount mnt(1 << 20);
        if (!mnt.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
        if (c.withFiles) {
            ASSERT_TRUE(saveRecordFile(mnt.file("save.txt"), customSettings()));
            ASSERT_TRUE(saveRecordFile(mnt.file("brush.txt"), customBrush()));
        }
        const QByteArray settingsBefore = bytesOf(mnt.file("save.txt"));
        const QByteArray brushBefore = bytesOf(mnt.file("brush.txt"));
        ASSERT_TRUE(mnt.setReadOnly(true));

        auto app = startIn(mnt.path());
        // Loaded as they were, not replaced by defaults.
        EXPECT_EQ(app->model().records.brush, c.withFiles ? customBrush() : defaultBrush(true));
        EXPECT_EQ(app->model().records.moji_haikei.integer(5), c.withFiles ? 3 : 1);
        ASSERT_NE(app->canvas(), nullptr);
        ASSERT_NE(app->panel(), nullptr);

        userChangesRecords(*app, 0);
        EXPECT_EQ(app->note()->text(), kSettingsNotSaved);
        EXPECT_TRUE(app->note()->isVisible());
        // The records in memory are current.
        EXPECT_DOUBLE_EQ(app->model().records.brush.number(0), 4.0);
        EXPECT_EQ(app->model().records.brush.integer(1), 10);
        EXPECT_EQ(app->model().records.moji_haikei.integer(5), 0);
        EXPECT_EQ(app->model().records.moji_haikei.string(6).substr(
                      app->model().records.moji_haikei.string(6).find('+')),
                  "+30+40");

        // Once per run: later failures stay silent.
        app->note()->hide();
        for (int round = 1; round < 4; ++round) userChangesRecords(*app, round);
        toolbar_ok(*app);
        toolbar_ok(*app);
        settle();
        EXPECT_FALSE(app->note()->isVisible());
        EXPECT_DOUBLE_EQ(app->model().records.brush.number(0), 4.3);

        // Painting still works.
        app->panel()->toolButton(1)->click();
        QTest::mousePress(app->canvas(), Qt::LeftButton, {}, QPoint(150, 150));
        QTest::mouseRelease(app->canvas(), Qt::LeftButton, {}, QPoint(150, 150));
        EXPECT_EQ(app->model().layers.img.pixel(50, 50).a, 255);
        app.reset();

        EXPECT_EQ(bytesOf(mnt.file("save.txt")), settingsBefore);
        EXPECT_EQ(bytesOf(mnt.file("brush.txt")), brushBefore);
    }
}

TEST(FullDisk, ARecordSaveThatFailsKeepsTheOldFileAndTellsOnce) {
    TmpfsMount mnt(256 << 10);
    if (!mnt.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
    ASSERT_TRUE(saveRecordFile(mnt.file("save.txt"), customSettings()));
    ASSERT_TRUE(saveRecordFile(mnt.file("brush.txt"), customBrush()));

    auto app = startIn(mnt.path());
    EXPECT_FALSE(app->note()->isVisible());
    EXPECT_EQ(app->model().records.brush, customBrush());
    settle();
    const QByteArray settingsBefore = bytesOf(mnt.file("save.txt"));
    const QByteArray brushBefore = bytesOf(mnt.file("brush.txt"));
    ASSERT_FALSE(brushBefore.isEmpty());

    mnt.fill();
    userChangesRecords(*app, 0);
    EXPECT_EQ(app->note()->text(), kSettingsNotSaved);
    EXPECT_TRUE(app->note()->isVisible());
    app->note()->hide();
    for (int round = 1; round < 4; ++round) userChangesRecords(*app, round);
    EXPECT_FALSE(app->note()->isVisible());
    // The old files survive whole; no half-written temporary file is left behind.
    EXPECT_EQ(bytesOf(mnt.file("save.txt")), settingsBefore);
    EXPECT_EQ(bytesOf(mnt.file("brush.txt")), brushBefore);
    EXPECT_EQ(strayFiles(mnt.path(), {"save.txt", "brush.txt", "filler"}), QStringList());
    EXPECT_DOUBLE_EQ(app->model().records.brush.number(0), 4.3);

    // Room again: the next change writes the records as they are in memory.
    ASSERT_TRUE(QFile::remove(mnt.file("filler")));
    userChangesRecords(*app, 4);
    const RecordSchema brushSchema{defaultBrush(false), brushSlotValid};
    EXPECT_EQ(loadRecordFile(mnt.file("brush.txt"), brushSchema), app->model().records.brush);
    EXPECT_EQ(loadRecordFile(mnt.file("save.txt"), {defaultSettings(), settingsSlotValid}),
              app->model().records.moji_haikei);
}

}  // namespace
}  // namespace kb
