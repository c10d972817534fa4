/*
 * Builds the painting parts in dependency order and joins them by references and callbacks. The
 * history is made over the layers and the view, and the engine made after it reaches it through
 * two callbacks. The tools come next, since they take the engine's steps and saved colour.
 */
#include "model/paint_model.h"

#include "tools/tool_set.h"

namespace kb {

PaintModel::PaintModel(const QString& dir, const ModelWindow& window, size_t historyBudget,
                       RandomSource* randomSource, const MemoryProbe* memoryProbe,
                       const QString& drawingsFolder, const KeepRules& keepRules)
    : records(dir),
      layers(records, metrics),
      view(layers),
      ownRandom_(randomSource ? nullptr : std::make_unique<StdRandomSource>()),
      random(randomSource ? *randomSource : *ownRandom_),
      memory(memoryProbe ? *memoryProbe : systemMemory_) {
    if (!drawingsFolder.isEmpty())
        keeper = std::make_unique<DrawingKeeper>(drawingsFolder, window.messages, keepRules);
    history = std::make_unique<UndoHistory>(records, layers, view, window.messages, window.relayout,
                                            memory, historyBudget);
    history->setKeeper(keeper.get());
    // The first callback pushes the picture as a new entry; the second restores the entry already
    // current, dropping what changed in the picture since. Both capture this, so they rely on the
    // model staying at its address.
    engine = std::make_unique<StrokeEngine>(
        records, layers, view, metrics, [this] { history->undo_redo_ok(); },
        [this] { history->undo_redo_go(history->ur_i()); });
    installTools(*engine, {records, layers, view, metrics, engine->steps(), engine->savedColour(),
                           random, memory, window.messages});
    files =
        std::make_unique<PictureFiles>(layers, *history, window.messages, window.dialogs, memory);
    canvasSize =
        std::make_unique<CanvasSize>(records, layers, *history, *files, window.messages, memory);
    fillAndClear = std::make_unique<FillAndClear>(records, layers, view, window.messages, memory,
                                                  [this] { history->undo_redo_ok(); });
    records.setMessages(&window.messages);
}

}  // namespace kb
