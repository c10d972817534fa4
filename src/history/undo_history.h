#pragma once
// Undo and redo through the whole run: the list of pictures, the current index, and showing
// an entry again (remaking every layer when the entry has another size).
#include "core/memory_probe.h"
#include "core/record_store.h"
#include "core/shell.h"
#include "history/tile_history.h"
#include "picture/canvas_view.h"

namespace kb {

// The history's memory budget: a quarter of the machine's memory.
size_t defaultHistoryBudget();

class UndoHistory {
  public:
    UndoHistory(RecordStore& records, Layers& layers, CanvasView& view, Shell& shell,
                const MemoryProbe& memory, size_t budgetBytes = defaultHistoryBudget());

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

    size_t ur_i() const { return list_.current(); }
    size_t size() const { return list_.size(); }
    const TileHistory& list() const { return list_; }
    TileHistory& list() { return list_; }

  private:
    RecordStore& records_;
    Layers& layers_;
    CanvasView& view_;
    Shell& shell_;
    const MemoryProbe& memory_;
    TileHistory list_;
};

}  // namespace kb
