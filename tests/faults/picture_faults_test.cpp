// Saving a picture when things go wrong: the program killed in the middle of a save, and a
// disk that fills up during one. The file on disk is always the old picture or the new one,
// whole, never a damaged mixture, and a failed save tells the user.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <random>

#include "history/picture_files.h"
#include "support/child_process.h"
#include "support/folder_files.h"
#include "support/model_fixture.h"
#include "support/tmpfs_mount.h"

namespace kb {
namespace {

using test::bytesOf;
using test::strayFiles;
using test::TmpfsMount;

// Paints noise over part of the picture, so that its file is large and differs from before.
void paintNoise(TiledLayer& img, const PixelRect& r, uint32_t seed) {
    const WriteView v = img.write(r);
    std::mt19937 rng(seed);
    for (int64_t y = r.y0; y < r.y1; ++y)
        for (int64_t x = r.x0 * 4; x < r.x1 * 4; ++x) v.at(r.x0, y)[x - r.x0 * 4] = uint8_t(rng());
}

TEST(KilledMidSave, ThePictureFileIsTheOldOrTheNewNeverDamaged) {
    if (const std::string why = test::whyNoChildProcess(); !why.empty()) GTEST_SKIP() << why;
    const int rounds = qEnvironmentVariableIntValue("KB_KILL_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("KB_KILL_ROUNDS")
                           : 8;
    const uint32_t seed = std::random_device{}();
    std::printf("KilledMidSave: seed %u, %d kills per format\n", seed, rounds);
    std::mt19937 rng(seed);
    for (const char* ending : {"png", "jpg"}) {
        SCOPED_TRACE(ending);
        QTemporaryDir dir;
        const QString file = dir.filePath(QString("picture.") + ending);
        const QString refA = dir.filePath(QString("a.") + ending);
        const QString refB = dir.filePath(QString("b.") + ending);
        int strays = 0;
        for (int round = 1; round <= rounds; ++round) {
            QProcess saver;
            test::startBuiltProgram(saver, KB_SAVE_LOOP, {file, refA, refB});
            ASSERT_TRUE(saver.waitForStarted(10000));
            ASSERT_TRUE(saver.waitForReadyRead(60000)) << "the saver never got ready";
            ASSERT_TRUE(saver.readLine().startsWith("ready"));
            // Somewhere inside one of the next few saves.
            QThread::msleep(std::uniform_int_distribution<int>(0, 600)(rng));
            saver.kill();  // SIGKILL
            saver.waitForFinished(10000);
            const QByteArray now = bytesOf(file);
            const bool whole = now == bytesOf(refA) || now == bytesOf(refB);
            EXPECT_TRUE(whole) << "round " << round << ": the file is neither picture ("
                               << now.size() << " bytes)";
            strays +=
                int(strayFiles(dir.path(), {QFileInfo(file).fileName(), QFileInfo(refA).fileName(),
                                            QFileInfo(refB).fileName()})
                        .size());
            if (!whole) break;
        }
        std::printf("KilledMidSave: %s: %d kills, %d stray temporary files\n", ending, rounds,
                    strays);
    }
}

TEST(FullDisk, APictureSaveThatFailsKeepsTheOldFileAndTellsTheUser) {
    // A large file fails part-way through writing; a small one fits in the file's write
    // buffer, so it can only fail when the buffer is written out at the end.
    struct Case {
        const char* ending;
        int w, h;
    } cases[] = {{"png", 600, 400}, {"jpg", 600, 400}, {"png", 8, 8}, {"jpg", 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ending << " " << c.w << "x" << c.h);
        TmpfsMount mnt(1 << 20);
        if (!mnt.mounted()) GTEST_SKIP() << "needs root to mount a tmpfs";
        test::Model m(c.w, c.h);
        PictureFiles files(m.layers, *m.history, m.window, m.window, m.memory);
        files.filename = mnt.file(QString("picture.") + c.ending);
        paintNoise(m.layers.img, {0, 0, std::min(c.w, 100), std::min(c.h, 100)}, 1);
        files.hozon_ok();
        ASSERT_TRUE(m.window.messages.isEmpty());
        const QByteArray before = bytesOf(files.filename);
        ASSERT_FALSE(before.isEmpty());

        // Noise over the whole picture: a file that differs, larger than the room left.
        mnt.fill();
        paintNoise(m.layers.img, m.layers.img.bounds(), 2);
        files.hozon_ok();
        EXPECT_EQ(m.window.messages, QStringList{QString::fromUtf8("保存できませんでした")});
        EXPECT_EQ(bytesOf(files.filename), before);
        EXPECT_EQ(strayFiles(mnt.path(), {QFileInfo(files.filename).fileName(), "filler"}),
                  QStringList());

        // Room again: the same save goes through.
        ASSERT_TRUE(QFile::remove(mnt.file("filler")));
        m.window.messages.clear();
        files.hozon_ok();
        EXPECT_TRUE(m.window.messages.isEmpty());
        EXPECT_NE(bytesOf(files.filename), before);
    }
}

}  // namespace
}  // namespace kb
