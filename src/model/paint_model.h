#pragma once
// Everything the program paints with, below the window, wired together: the two records,
// the view's sizes, the layers, the canvas view, the undo history, the random source and the
// stroke engine with its tools. The application owns one; tests and benchmarks make their own
// around a stand-in window.
#include <QString>
#include <functional>
#include <memory>

#include "core/file_chooser.h"
#include "core/memory_probe.h"
#include "core/message_sink.h"
#include "core/random_source.h"
#include "core/record_store.h"
#include "core/view_metrics.h"
#include "history/canvas_size.h"
#include "history/drawing_keeper.h"
#include "history/picture_files.h"
#include "history/undo_history.h"
#include "picture/canvas_view.h"
#include "picture/layers.h"
#include "tools/fill_and_clear.h"
#include "tools/stroke_engine.h"

namespace kb {

// What the model asks of the window it lives in. Nothing else of the window is called from
// below it: what a change shows on the canvas is handed back to whoever made the change
// (CanvasView::takeDamage, StrokeEngine's PointerResult).
struct ModelWindow {
    MessageSink& messages;           // short messages: the note over the window's bottom edge
    FileChooser& dialogs;            // the open and save dialogs
    std::function<void()> relayout;  // the picture was remade at another size
};

struct PaintModel {
    // dir: the folder of save.txt and brush.txt; window: the window (or a stand-in); random:
    // the random source the tools draw from (null: the model's own, seeded from the system);
    // memory: what every large working set asks before it is made (null: the system's figure);
    // drawingsFolder: where every drawing is kept as it is drawn (empty: nowhere), by
    // keepRules.
    PaintModel(const QString& dir, const ModelWindow& window, size_t historyBudget,
               RandomSource* randomSource = nullptr, const MemoryProbe* memoryProbe = nullptr,
               const QString& drawingsFolder = QString(), const KeepRules& keepRules = {});
    PaintModel(const PaintModel&) = delete;
    PaintModel& operator=(const PaintModel&) = delete;

    RecordStore records;
    ViewMetrics metrics;
    DialogFlags dialogs;
    Layers layers;
    CanvasView view;

  private:
    std::unique_ptr<RandomSource> ownRandom_;
    SystemMemory systemMemory_;

  public:
    RandomSource& random;
    const MemoryProbe& memory;
    // Every drawing kept as it is drawn; null when keeping is off. Made before the history
    // that tells it of each change, and so gone after it.
    std::unique_ptr<DrawingKeeper> keeper;
    std::unique_ptr<UndoHistory> history;
    std::unique_ptr<StrokeEngine> engine;
    std::unique_ptr<PictureFiles> files;
    std::unique_ptr<CanvasSize> canvasSize;
    // Fill and clear of the whole picture.
    std::unique_ptr<FillAndClear> fillAndClear;
};

}  // namespace kb
