/*
 * Builds the painting model in dependency order: the history first, then the engine and the
 * commands, which reach it by reference or through callbacks.
 */
#include "model/paint_model.h"

#include "tools/tool_set.h"

namespace kb {

// Members initialise in declaration order, so ownRandom_ and systemMemory_ exist before random and
// memory bind to them.
PaintModel::PaintModel(const QString& dir, Shell& shell, size_t historyBudget,
                       RandomSource* randomSource, const MemoryProbe* memoryProbe)
    : records(dir),
      layers(records, metrics),
      view(layers, shell),
      ownRandom_(randomSource ? nullptr : std::make_unique<StdRandomSource>()),
      random(randomSource ? *randomSource : *ownRandom_),
      memory(memoryProbe ? *memoryProbe : systemMemory_) {
    history = std::make_unique<UndoHistory>(records, layers, view, shell, memory, historyBudget);
    // The second callback restores the current entry without moving the index, so the picture
    // loses whatever changed since the last push.
    engine = std::make_unique<StrokeEngine>(
        records, layers, view, metrics, [this] { history->undo_redo_ok(); },
        [this] { history->undo_redo_go(history->ur_i()); });
    installTools(*engine, {records, layers, view, metrics, engine->steps(), engine->savedColour(),
                           random, memory, shell});
    files = std::make_unique<PictureFiles>(layers, *history, shell, memory);
    // Dereferences files as well as history, so both must already be made.
    canvasSize = std::make_unique<CanvasSize>(records, layers, *history, *files, shell, memory);
    fillAndClear = std::make_unique<FillAndClear>(records, layers, view, shell, memory,
                                                  [this] { history->undo_redo_ok(); });
    records.setShell(&shell);
}

}  // namespace kb
