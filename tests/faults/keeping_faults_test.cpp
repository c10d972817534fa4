// A drawing being kept, killed at random moments (SIGKILL, as a crash or a power cut ends it):
// after each kill the kept file is a whole PNG of the picture as it stood at most two seconds
// before the kill.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <map>
#include <random>

#include "faults/keep_loop_steps.h"
#include "history/drawing_keeper.h"
#include "picture/layers.h"
#include "support/child_process.h"
#include "support/folder_files.h"
#include "support/png_rows.h"

namespace kb {
namespace {

constexpr int kSide = 4000;

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The picture of step n, made again as kb_keep_loop made it, compared row by row.
bool showsStep(const test::PngRows& file, int n) {
    TiledLayer layer(kSide, kSide, kBlank);
    for (int i = 1; i <= n; ++i) keepLoopStep(layer, i);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Rgba p = layer.pixel(x, y);
            const uint8_t* q = file.at(x, y);
            if (p.r != q[0] || p.g != q[1] || p.b != q[2] || p.a != q[3]) return false;
        }
    return true;
}

TEST(KilledWhileKeeping, TheKeptFileIsWholeAndAtMostTwoSecondsOld) {
    if (const std::string why = test::whyNoChildProcess(); !why.empty()) GTEST_SKIP() << why;
    const int rounds = qEnvironmentVariableIntValue("KB_KILL_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("KB_KILL_ROUNDS")
                           : 50;
    const uint32_t seed = std::random_device{}();
    std::printf("KilledWhileKeeping: seed %u, %d kills of a %d x %d drawing\n", seed, rounds, kSide,
                kSide);
    std::mt19937 rng(seed);
    long long oldest = 0;
    int partials = 0;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir dir;
        QProcess drawer;
        test::startBuiltProgram(drawer, KB_KEEP_LOOP, {dir.path(), QString::number(kSide)});
        ASSERT_TRUE(drawer.waitForStarted(10000));
        std::map<int, long long> shownAt;  // step -> when the picture began to show it
        bool ready = false;
        auto readLines = [&] {
            while (drawer.canReadLine()) {
                const QList<QByteArray> words = drawer.readLine().trimmed().split(' ');
                if (words.value(0) == "ready") ready = true;
                if (words.value(0) == "step")
                    shownAt[words.value(1).toInt()] = words.value(2).toLongLong();
            }
        };
        while (!ready && drawer.waitForReadyRead(60000)) readLines();
        ASSERT_TRUE(ready) << "the drawer never got ready";
        // Somewhere among the next writes.
        const long long until = nowMs() + std::uniform_int_distribution<int>(0, 1500)(rng);
        while (nowMs() < until) {
            drawer.waitForReadyRead(int(std::max<long long>(1, until - nowMs())));
            readLines();
        }
        drawer.kill();  // SIGKILL
        const long long killedAt = nowMs();
        drawer.waitForFinished(10000);
        readLines();

        const QStringList kept = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QStringList own;
        for (const QString& name : kept)
            if (isKeptDrawingName(name)) own << name;
        ASSERT_EQ(own.size(), 1) << qPrintable(kept.join(", "));
        partials += int(kept.size() - own.size());
        const QByteArray bytes = test::bytesOf(QDir(dir.path()).filePath(own.first()));
        test::PngRows file;
        ASSERT_TRUE(test::readPngRows(bytes, file)) << "the kept file is not a whole PNG";
        ASSERT_EQ(int(file.header.width), kSide);
        const uint8_t* corner = file.pixels.data();
        const int n = keepLoopStepShown({corner[0], corner[1], corner[2], corner[3]});
        ASSERT_TRUE(shownAt.count(n)) << "the kept file shows step " << n << ", never drawn";
        EXPECT_TRUE(showsStep(file, n)) << "the kept file is not the picture of step " << n;
        // The picture stood as the file holds it until the next step began to show.
        const auto next = shownAt.find(n + 1);
        const long long stoodUntil = next == shownAt.end() ? killedAt : next->second;
        const long long age = killedAt - stoodUntil;
        EXPECT_LE(age, 2000) << "the kept file shows the picture of " << age << " ms before";
        oldest = std::max(oldest, age);
    }
    std::printf(
        "KilledWhileKeeping: %d kills, the oldest kept picture %lld ms before its kill, "
        "%d temporary files left by a kill\n",
        rounds, oldest, partials);
}

}  // namespace
}  // namespace kb
