#pragma once
// Everything the program paints with, below the window, wired together: the two records,
// the view's sizes, the layers, the canvas view, the undo history and the stroke engine.
// The application owns one; tests and benchmarks make their own around a stand-in shell.
#include <QString>
#include <memory>

#include "core/record_store.h"
#include "core/shell.h"
#include "core/view_metrics.h"
#include "history/canvas_size.h"
#include "history/picture_files.h"
#include "history/undo_history.h"
#include "picture/canvas_view.h"
#include "picture/layers.h"
#include "tools/stroke_engine.h"

namespace kb {

struct PaintModel {
    // dir: the folder of save.txt and brush.txt; shell: the window (or a stand-in).
    PaintModel(const QString& dir, Shell& shell, size_t historyBudget)
        : records(dir), layers(records, metrics), view(layers, shell) {
        history = std::make_unique<UndoHistory>(records, layers, view, shell, historyBudget);
        engine = std::make_unique<StrokeEngine>(records, layers, view, metrics,
                                                [this] { history->undo_redo_ok(); });
        files = std::make_unique<PictureFiles>(layers, *history, shell);
        canvasSize = std::make_unique<CanvasSize>(records, layers, *history, *files, shell);
        records.setShell(&shell);
    }
    PaintModel(const PaintModel&) = delete;
    PaintModel& operator=(const PaintModel&) = delete;

    RecordStore records;
    ViewMetrics metrics;
    DialogFlags dialogs;
    Layers layers;
    CanvasView view;
    std::unique_ptr<UndoHistory> history;
    std::unique_ptr<StrokeEngine> engine;
    std::unique_ptr<PictureFiles> files;
    std::unique_ptr<CanvasSize> canvasSize;
};

}  // namespace kb
