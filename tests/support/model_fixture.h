#pragma once
// The model below the window, wired as the application wires it, in a temporary folder.
#include <QTemporaryDir>

#include "core/records.h"
#include "model/paint_model.h"
#include "support/fake_window.h"
#include "support/settable_memory.h"

namespace kb::test {

// The folder, the stand-in window and the memory figure, made before the model that refers
// to them.
struct ModelSurroundings {
    QTemporaryDir dir;
    FakeWindow window;
    SettableMemory memoryProbe;
};

struct Model : ModelSurroundings, PaintModel {
    // drawingsFolder: where every drawing is kept (empty: nowhere), by keepRules.
    explicit Model(int w = 1000, int h = 1000, int canvasW = 1920, int rootH = 1000,
                   size_t historyBudget = size_t(1) << 30, RandomSource* random = nullptr,
                   const QString& drawingsFolder = QString(), const KeepRules& keepRules = {})
        : PaintModel(dir.path(), {window, window, [this] { window.relayout(); }}, historyBudget,
                     random, &memoryProbe, drawingsFolder, keepRules) {
        setPictureSize(records.moji_haikei, w, h);
        metrics.root_w = metrics.canvas_w = canvasW;
        metrics.root_h = rootH;
        // A new picture on a new canvas, as start-up makes them.
        layers.remake(w, h);
        view.newCanvas(canvasW, 2 * rootH);
        view.canvas_ichimatsu();
        view.canvas_img();
        view.canvas_byoga();
        history->undo_redo_syokika();
    }
    Rgba pic(int x, int y) const { return layers.img.pixel(x, y); }
    // The canvas rectangles the view changed since they were last taken (what a command
    // changed; a pointer event returns its own), taken.
    std::vector<PixelRect> takeDamage() { return view.takeDamage().rects(); }
};

}  // namespace kb::test
