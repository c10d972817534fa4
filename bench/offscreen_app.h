#pragma once
// One offscreen application for the whole benchmark run, for the benchmarks that drive widgets.
#include <QApplication>

namespace kb::bench {

inline void ensureApplication() {
    if (QApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kirabonta_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace kb::bench
