#include "history/undo_history.h"

#include <unistd.h>

#include "core/messages.h"
#include "core/records.h"
#include "picture/size_check.h"

namespace kb {

size_t defaultHistoryBudget() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return size_t(1) << 30;
    return size_t(pages) * size_t(pageSize) / 4;
}

UndoHistory::UndoHistory(RecordStore& records, Layers& layers, CanvasView& view, Shell& shell,
                         size_t budgetBytes)
    // Memory only: an entry's size was a picture a moment ago, whatever the size dialog allows.
    : sizeFits([](int64_t w, int64_t h) { return workingSetFits(w, h, 0, 0); }),
      records_(records),
      layers_(layers),
      view_(view),
      shell_(shell),
      list_(budgetBytes) {}

void UndoHistory::undo_redo_ok() { list_.push(layers_.img); }

void UndoHistory::undo_redo_syokika() { list_.reset(layers_.img); }

void UndoHistory::motonimodosu_ok() {
    if (list_.current() > 0) undo_redo_go(list_.current() - 1);
}

void UndoHistory::yarinaoshi_ok() {
    if (list_.current() + 1 < list_.size()) undo_redo_go(list_.current() + 1);
}

bool UndoHistory::undo_redo_go(size_t index) {
    const int ew = list_.entryWidth(index), eh = list_.entryHeight(index);
    if (ew != layers_.w || eh != layers_.h) {
        if (!sizeFits(ew, eh)) {
            shell_.showMessage(QString::fromUtf8(msg::kTooLarge));
            return false;
        }
        if (ew <= kMaxPictureSide && eh <= kMaxPictureSide) {
            setPictureSize(records_.moji_haikei, ew, eh);
            layers_.shinki_ok();
        } else {
            // An opened picture wider or taller than the size dialog allows: the remembered
            // new-picture size holds only sizes the dialog can make, so it stays as it is.
            layers_.w = ew;
            layers_.h = eh;
            layers_.hiraku_shinki_ok();
        }
        layers_.ichimatsumoyo();
        layers_.shinki_ok2();
        shell_.saikido();
    }
    list_.restore(index, layers_.img);
    view_.canvas_img();
    return true;
}

}  // namespace kb
