#include "history/canvas_size.h"

#include "core/messages.h"
#include "core/records.h"
#include "picture/size_check.h"
#include "raster/moved_onto_blank.h"

namespace kb {

std::optional<int> parseSide(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    int64_t v = 0;
    for (QChar c : t) {
        if (!c.isDigit()) return std::nullopt;  // any script's decimal digits
        v = v * 10 + c.digitValue();
        if (v > kMaxPictureSide) return std::nullopt;
    }
    if (v < 1) return std::nullopt;
    return int(v);
}

CanvasSize::CanvasSize(RecordStore& records, Layers& layers, UndoHistory& history,
                       PictureFiles& files, MessageSink& messages, const MemoryProbe& memory)
    : records_(records),
      layers_(layers),
      history_(history),
      files_(files),
      messages_(messages),
      memory_(memory) {}

bool CanvasSize::canvas_size(const QString& widthText, const QString& heightText) {
    const std::optional<int> W = parseSide(widthText), H = parseSide(heightText);
    if (!W || !H) return false;
    return shin_can == 0 ? shinki_size_go(*W, *H) : canvas_size_go(*W, *H);
}

// The new layers beside the current picture, which stays until they replace it.
bool CanvasSize::fits(int W, int H) {
    if (W <= kMaxPictureSide && H <= kMaxPictureSide &&
        workingSetFits(W, H, 0, layers_.img.reservedBytes(), memory_.available()))
        return true;
    messages_.showMessage(QString::fromUtf8(msg::kTooLarge));
    return false;
}

void CanvasSize::close() {
    if (canvas_end) canvas_end();
}

bool CanvasSize::shinki_size_go(int W, int H) {
    if (!fits(W, H)) return false;
    files_.filename.clear();
    history_.replacePicture({}, W, H, SizeMemory::Remember, HistoryStep::Restart);
    close();
    return true;
}

bool CanvasSize::canvas_size_go(int W, int H) {
    if (!fits(W, H)) return false;
    const TiledLayer& old = layers_.img;
    const int ow = layers_.w, oh = layers_.h;
    // (W - ow) / 2 rounded toward minus infinity.
    auto floorHalf = [](int64_t d) { return d >= 0 ? d / 2 : -((-d + 1) / 2); };
    const int64_t dx = floorHalf(int64_t(W) - ow), dy = floorHalf(int64_t(H) - oh);
    TiledLayer pic(W, H, kBlank);
    // A picture painted nearly all over is pasted nearly all over: large pages save most of
    // the page faults.
    size_t written = 0;
    for (size_t i = 0; i < old.tileCount(); ++i) written += old.materialised(i);
    if (written * 2 >= old.tileCount()) pic.preferLargePages();
    // Each new pixel is written once, row after row; the undo push then reads the new tiles
    // in place rather than copying them.
    pasteMovedOntoBlank(pic, old, dx, dy);
    history_.replacePicture(std::move(pic), W, H, SizeMemory::Remember, HistoryStep::Push);
    close();
    return true;
}

}  // namespace kb
