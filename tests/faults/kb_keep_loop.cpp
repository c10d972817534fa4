// Draws on a large picture without end while the program keeps it, until it is killed.
// Usage: kb_keep_loop FOLDER SIDE
// A SIDE x SIDE picture whose drawing is kept in FOLDER: step n paints keepLoopStep(n) and
// pushes it, as a stroke's release does, every 100 ms. After step 1 is on disk it prints
// "ready"; after each step, "step N T" with T the monotonic clock in ms when the picture
// began to show step N.
#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdio>

#include "faults/keep_loop_steps.h"
#include "support/model_fixture.h"

namespace {
long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kb_keep_loop FOLDER SIDE\n");
        return 2;
    }
    const int side = std::atoi(argv[2]);
    kb::test::Model m(side, side, 1920, 1000, size_t(1) << 32, nullptr,
                      QString::fromLocal8Bit(argv[1]));
    auto step = [&](int n) {
        kb::keepLoopStep(m.layers.img, n);
        const long long at = nowMs();
        m.history->undo_redo_ok();
        std::printf("step %d %lld\n", n, at);
        std::fflush(stdout);
    };
    step(1);
    m.keeper->flush();
    std::printf("ready\n");
    std::fflush(stdout);
    for (int n = 2;; ++n) {
        QThread::msleep(100);
        step(n);
        QCoreApplication::processEvents();  // the writer's calls back
    }
}
