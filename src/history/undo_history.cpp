/*
 * Moves the picture through a list of full copies and swaps in replacement pictures. Each push,
 * reset and restore acts on the list first and then hands the keeper, if one is set, a snapshot of
 * the entry now current. A step to an entry of another size remakes the layers before the entry is
 * restored into them.
 */
#include "history/undo_history.h"

#include <unistd.h>

#include "core/messages.h"
#include "core/records.h"
#include "picture/canvas_changes.h"
#include "picture/size_check.h"

namespace kb {

size_t defaultHistoryBudget() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a figure it cannot supply, and the budget is then 1 GiB. With 4194304
    // pages of 4096 bytes (16 GiB) it is 4 GiB.
    if (pages <= 0 || pageSize <= 0) return size_t(1) << 30;
    return size_t(pages) * size_t(pageSize) / 4;
}

UndoHistory::UndoHistory(RecordStore& records, Layers& layers, CanvasView& view,
                         MessageSink& messages, std::function<void()> relayout,
                         const MemoryProbe& memory, size_t budgetBytes)
    : records_(records),
      layers_(layers),
      view_(view),
      messages_(messages),
      relayout_(std::move(relayout)),
      memory_(memory),
      list_(budgetBytes) {}

void UndoHistory::undo_redo_ok() {
    list_.push(layers_.img);
    shown();
}

void UndoHistory::undo_redo_syokika() {
    list_.reset(layers_.img);
    if (keeper_)
        keeper_->drawingBegan(list_.snapshot(list_.current()), QDateTime::currentDateTime());
}

void UndoHistory::shown() {
    if (keeper_) keeper_->pictureShown(list_.snapshot(list_.current()));
}

void UndoHistory::replacePicture(TiledLayer picture, int w, int h, SizeMemory memory,
                                 HistoryStep step) {
    // An opened picture wider or taller than the size dialog allows is not remembered as the
    // new-picture size, which holds only sizes the dialog can make.
    if (memory == SizeMemory::Remember && w <= kMaxPictureSide && h <= kMaxPictureSide)
        setPictureSize(records_.moji_haikei, w, h);
    layers_.remake(w, h, std::move(picture));
    relayout_();
    // The history step comes last because it copies layers_.img, which holds the new picture only
    // after the remake.
    if (step == HistoryStep::Restart) undo_redo_syokika();
    if (step == HistoryStep::Push) undo_redo_ok();
}

void UndoHistory::motonimodosu_ok() {
    if (list_.current() > 0) undo_redo_go(list_.current() - 1);
}

void UndoHistory::yarinaoshi_ok() {
    if (list_.current() + 1 < list_.size()) undo_redo_go(list_.current() + 1);
}

bool UndoHistory::undo_redo_go(size_t index) {
    const int ew = list_.entryWidth(index), eh = list_.entryHeight(index);
    if (ew != layers_.w || eh != layers_.h) {
        // Memory only: an entry's size was a picture a moment ago, whatever the size dialog
        // allows.
        if (!workingSetFits(ew, eh, 0, 0, memory_.available())) {
            messages_.showMessage(QString::fromUtf8(msg::kTooLarge));
            return false;
        }
        // HistoryStep::None leaves the list alone: a push here would drop the entries after the
        // current one, and index might no longer exist.
        replacePicture({}, ew, eh, SizeMemory::Remember, HistoryStep::None);
    }
    list_.restore(index, layers_.img);
    shown();
    CanvasChanges changed;
    changed.placed(LayerId::Picture);
    view_.show(changed);
    return true;
}

}  // namespace kb
