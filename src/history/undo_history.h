#pragma once
// Undo and redo through the whole run: the list of pictures, the current index, and showing
// an entry again (remaking every layer when the entry has another size). Also the one way the
// picture is replaced by another (new picture, canvas size, open, start-up, an undo step across
// sizes), since each such replacement ends in the history.
#include <functional>

#include "core/memory_probe.h"
#include "core/message_sink.h"
#include "core/record_store.h"
#include "history/drawing_keeper.h"
#include "history/tile_history.h"
#include "picture/canvas_view.h"

namespace kb {

// The history's memory budget: a quarter of the machine's memory.
size_t defaultHistoryBudget();

// What the history does once a replacement picture is in place.
enum class HistoryStep {
    Restart,  // one entry, the new picture (start-up, new picture, open)
    Push,     // the new picture becomes the newest entry (canvas size)
    None,     // nothing: the caller restores an entry into it (undo and redo)
};

// Whether a replacement's size becomes the new-picture size in the settings.
enum class SizeMemory { Remember, Keep };

class UndoHistory {
  public:
    // relayout: the window rebuilds every frame for the picture's new size (called each
    // time the layers are remade at a size).
    UndoHistory(RecordStore& records, Layers& layers, CanvasView& view, MessageSink& messages,
                std::function<void()> relayout, const MemoryProbe& memory,
                size_t budgetBytes = defaultHistoryBudget());

    // Push: a copy of the picture becomes the newest entry; the entries redo could have
    // brought back are dropped. Called after every stroke, fill, clear and canvas size change.
    void undo_redo_ok();
    // Reset: one entry, a copy of the current picture (start-up, new picture, open).
    void undo_redo_syokika();
    // Undo and redo: one step back or forward; nothing at either end.
    void motonimodosu_ok();
    void yarinaoshi_ok();
    // Makes the picture a copy of entry `index` and shows it. An entry of another size
    // remakes the layers at that size (and remembers it as the new-picture size when the size
    // dialog could make it, sides up to 50000) and rebuilds the window first; a size whose
    // memory cannot be had changes nothing and shows the message. Returns whether it moved.
    bool undo_redo_go(size_t index);

    // Replaces the picture by `picture` (a blank one when it is empty or not w x h), in order:
    //  1. with SizeMemory::Remember, w x h becomes the new-picture size when the size dialog
    //     could make it (sides up to 50000; a larger picture from a file is not remembered);
    //  2. every layer is remade at w x h around it;
    //  3. the window is told (its relayout rebuilds every frame for the new size);
    //  4. the history takes its `step`.
    // Whether the memory allows w x h is each caller's check: they differ in what they keep
    // beside the new picture while it is made.
    void replacePicture(TiledLayer picture, int w, int h, SizeMemory memory, HistoryStep step);

    // Where every drawing is kept as it is drawn (null: nowhere). The history tells it when a
    // drawing begins (each reset) and what the picture shows after each push and restore.
    void setKeeper(DrawingKeeper* keeper) { keeper_ = keeper; }

    size_t ur_i() const { return list_.current(); }
    size_t size() const { return list_.size(); }
    const TileHistory& list() const { return list_; }
    TileHistory& list() { return list_; }

  private:
    RecordStore& records_;
    Layers& layers_;
    CanvasView& view_;
    MessageSink& messages_;
    std::function<void()> relayout_;
    const MemoryProbe& memory_;
    TileHistory list_;
    DrawingKeeper* keeper_ = nullptr;
    // Tells the keeper what the picture shows now.
    void shown();
};

}  // namespace kb
