#pragma once
// The model below the window, wired as the application wires it, in a temporary folder.
#include <QTemporaryDir>

#include "core/records.h"
#include "model/paint_model.h"
#include "support/fake_window.h"
#include "support/settable_memory.h"
#include "tools/magic_brush.h"
#include "tools/poop_brush.h"
#include "tools/upside_down_brush.h"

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
    // The tools' own layers: the magic layer, the sprite layer and the turned overlay.
    TiledLayer& img_m() const { return tool<MagicBrush>(kMagicBrush).img_m.layer; }
    TiledLayer& img_unko() const { return tool<PoopBrush>(kPoopBrush).img_unko.layer; }
    TiledLayer& img3_r() const { return tool<UpsideDownBrush>(kUpsideDownBrush).img3_r.layer; }
    template <class T>
    T& tool(int index) const {
        return *static_cast<T*>(engine->toolAt(index));
    }
    // The canvas rectangles the view changed since they were last taken (what a command
    // changed; a pointer event returns its own), taken.
    std::vector<PixelRect> takeDamage() { return view.takeDamage().rects(); }
};

}  // namespace kb::test
