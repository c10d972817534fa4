#pragma once
// The model below the window, wired as the application wires it, in a temporary folder.
#include <QTemporaryDir>
#include <memory>

#include "core/record_store.h"
#include "history/undo_history.h"
#include "picture/canvas_view.h"
#include "picture/layers.h"
#include "support/fake_shell.h"
#include "tools/stroke_engine.h"

namespace kb::test {

struct Model {
    explicit Model(int w = 1000, int h = 1000, int canvasW = 1920, int rootH = 1000)
        : records(dir.path()), layers(records, metrics), view(layers, shell) {
        records.moji_haikei[10] = int64_t(w);
        records.moji_haikei[11] = int64_t(h);
        metrics.root_w = metrics.canvas_w = canvasW;
        metrics.root_h = rootH;
        history = std::make_unique<UndoHistory>(records, layers, view, shell, size_t(1) << 30);
        engine = std::make_unique<StrokeEngine>(records, layers, view, metrics,
                                                [this] { history->undo_redo_ok(); });
        layers.shinki_ok();
        layers.ichimatsumoyo();
        view.newCanvas(canvasW, 2 * rootH);
        view.canvas_ichimatsu();
        view.canvas_img();
        view.canvas_byoga();
        history->undo_redo_syokika();
    }
    Rgba pic(int x, int y) const { return layers.img.pixel(x, y); }

    QTemporaryDir dir;
    FakeShell shell;
    ViewMetrics metrics;
    RecordStore records;
    Layers layers;
    CanvasView view;
    std::unique_ptr<UndoHistory> history;
    std::unique_ptr<StrokeEngine> engine;
};

}  // namespace kb::test
