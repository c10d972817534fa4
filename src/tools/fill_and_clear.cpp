/*
 * Fill and clear share one order: change the picture layer, show the damage through the view, then
 * push the snapshot, so the undo entry holds the result.
 */
#include "tools/fill_and_clear.h"

#include "core/messages.h"
#include "core/records.h"
#include "picture/canvas_changes.h"

namespace kb {

// Widening to 64 bits comes before the multiplication; 1000 tiles give 17000 bytes.
uint64_t fillWorkingSetBytes(const TiledLayer& picture) {
    return uint64_t(picture.tileCount()) * (16 + 1);
}

FillAndClear::FillAndClear(RecordStore& records, Layers& layers, CanvasView& view,
                           MessageSink& messages, const MemoryProbe& memory,
                           std::function<void()> pushSnapshot)
    : records_(records),
      layers_(layers),
      view_(view),
      messages_(messages),
      memory_(memory),
      pushSnapshot_(std::move(pushSnapshot)) {}

void FillAndClear::showPicture(const PixelRect& damage) {
    CanvasChanges changed;
    changed.placed(LayerId::Picture, damage);
    view_.show(changed);
}

void FillAndClear::nuritsubushi_ok() {
    // Tested first, so a refusal leaves picture, view and undo list alone.
    if (!memory_.fits(fillWorkingSetBytes(layers_.img))) {
        messages_.showMessage(QString::fromUtf8(msg::kTooLarge));
        return;
    }
    layers_.img.reset(brushColour(records_.brush));
    showPicture(kWholeLayer);
    pushSnapshot_();
}

void FillAndClear::zenkeshi_ok() {
    TiledLayer& picture = layers_.img;
    // Measured before clear() removes the ink. A fill colour with alpha shows across the whole
    // picture, so its full bounds are damaged; otherwise only the inked box can change.
    const PixelRect shown = picture.fill().a ? picture.bounds() : picture.inkBounds();
    picture.clear();
    showPicture(shown);
    pushSnapshot_();
}

}  // namespace kb
