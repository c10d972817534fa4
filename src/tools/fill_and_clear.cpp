#include "tools/fill_and_clear.h"

#include "core/messages.h"
#include "core/records.h"
#include "picture/size_check.h"

namespace kb {

bool fillWorkingSetFits(const TiledLayer& picture, uint64_t available) {
    return uint64_t(picture.tileCount()) * (16 + 1) <= available / 4 * 3;
}

FillAndClear::FillAndClear(RecordStore& records, Layers& layers, CanvasView& view, Shell& shell,
                           std::function<void()> pushSnapshot)
    : fillFits([](const TiledLayer& p) { return fillWorkingSetFits(p, availableMemoryBytes()); }),
      records_(records),
      layers_(layers),
      view_(view),
      shell_(shell),
      pushSnapshot_(std::move(pushSnapshot)) {}

void FillAndClear::nuritsubushi_ok() {
    if (!fillFits(layers_.img)) {
        shell_.showMessage(QString::fromUtf8(msg::kTooLarge));
        return;
    }
    layers_.img.reset(brushColour(records_.brush));
    view_.canvas_img();
    pushSnapshot_();
}

void FillAndClear::zenkeshi_ok() {
    TiledLayer& picture = layers_.img;
    const PixelRect shown = picture.fill().a ? picture.bounds() : picture.inkBounds();
    picture.clear();
    view_.canvas_img(shown);
    pushSnapshot_();
}

}  // namespace kb
