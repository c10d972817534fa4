// The relayout (a change of text size, colours or panel side) in the real window, offscreen:
// the settings saved, every frame, the menu bar, the tool panel and the canvas made anew,
// the configure handler and the repaint of the window. On a 1000² and a 10000² picture in
// one run: nothing full-size is rebuilt, so both cost the same.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "app/kirabonta_app.h"
#include "app/root_window.h"
#include "core/record_file.h"
#include "core/records.h"
#include "offscreen_app.h"

namespace kb::bench {
namespace {

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// range(0): the picture's side. The window is 1600 x 1000, the panel on the left.
void BM_Relayout(benchmark::State& state) {
    ensureApplication();
    const int side = int(state.range(0));
    QTemporaryDir dir;
    Record s = defaultSettings();
    setWindowGeometry(s, "1600x1000+0+0");
    setPictureSize(s, side, side);
    saveRecordFile(dir.filePath("save.txt"), s);
    auto app = std::make_unique<KirabontaApp>(dir.path(), size_t(1) << 30);
    // Start-up prints both records; keep them out of the benchmark's report.
    std::fflush(stdout);
    const int out = dup(1), nul = open("/dev/null", O_WRONLY);
    dup2(nul, 1);
    app->startUp();
    std::fflush(stdout);
    dup2(out, 1);
    close(nul);
    close(out);
    settle();
    for (auto _ : state) {
        app->saikido();
        settle();
        app->root()->repaint();
    }
    state.counters["picture_px"] = double(side) * side;
    app.reset();
    settle();
}

BENCHMARK(BM_Relayout)
    ->Arg(1000)
    ->Arg(10000)
    ->MinTime(0.5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb::bench
