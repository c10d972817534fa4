#include "model/paint_model.h"

#include "tools/tool_set.h"

namespace kb {

PaintModel::PaintModel(const QString& dir, Shell& shell, size_t historyBudget,
                       RandomSource* randomSource)
    : records(dir),
      layers(records, metrics),
      view(layers, shell),
      ownRandom_(randomSource ? nullptr : std::make_unique<StdRandomSource>()),
      random(randomSource ? *randomSource : *ownRandom_) {
    history = std::make_unique<UndoHistory>(records, layers, view, shell, historyBudget);
    engine = std::make_unique<StrokeEngine>(records, layers, view, metrics,
                                            [this] { history->undo_redo_ok(); });
    installTools(*engine, {records, layers, view, metrics, engine->steps(), random}, shell);
    files = std::make_unique<PictureFiles>(layers, *history, shell);
    canvasSize = std::make_unique<CanvasSize>(records, layers, *history, *files, shell);
    fillAndClear = std::make_unique<FillAndClear>(records, layers, view, shell,
                                                  [this] { history->undo_redo_ok(); });
    records.setShell(&shell);
}

}  // namespace kb
