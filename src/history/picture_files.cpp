/*
 * Opens and saves the picture, with filename as the only link between the two. A chosen file, a
 * given path and bare bytes are each decoded first and then meet in takeOpened, which replaces
 * picture and name together or, on an error, touches neither. Saving takes its target from
 * filename and its format from that name's ending.
 */
#include "history/picture_files.h"

#include <QStringList>

#include "codec/picture_file.h"
#include "core/messages.h"
#include "picture/size_check.h"

namespace kb {

PictureFiles::PictureFiles(Layers& layers, UndoHistory& history, MessageSink& messages,
                           FileChooser& dialogs, const MemoryProbe& memory)
    : layers_(layers), history_(history), messages_(messages), dialogs_(dialogs), memory_(memory) {}

void PictureFiles::hiraku_ok() {
    const QString path =
        dialogs_.askOpenFileName(QString::fromUtf8("画像ファイルを開く"),
                                 {QString::fromUtf8("対応しているすべての画像形式 (*.png *.jpg)"),
                                  QStringLiteral("PNG (*.png)"), QStringLiteral("JPEG (*.jpg)")});
    if (path.isEmpty()) {
        filename.clear();
        return;
    }
    openFile(path);
}

bool PictureFiles::openFile(const QString& path) {
    // Decoded beside the current picture, which stays until the new one is complete.
    return takeOpened(
        openImageFile(path, {memory_.available(), uint64_t(layers_.img.reservedBytes())}), path);
}

bool PictureFiles::openData(const QByteArray& bytes) {
    return takeOpened(
        decodeImage(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                    {memory_.available(), uint64_t(layers_.img.reservedBytes())}),
        QString());
}

bool PictureFiles::takeOpened(OpenedImage opened, const QString& path) {
    // Errors other than TooLarge share one message.
    if (opened.error != OpenError::None) {
        messages_.showMessage(QString::fromUtf8(
            opened.error == OpenError::TooLarge ? msg::kTooLarge : msg::kCannotOpen));
        return false;
    }
    // From openData the path is empty, which drops the previous file's name, so hozon_ok can't
    // write this picture over that file.
    filename = path;
    // Read before the call: the picture is moved in the same argument list, whose evaluation order
    // isn't fixed.
    const int w = opened.picture.width(), h = opened.picture.height();
    // An opened picture's size is not the new-picture size.
    history_.replacePicture(std::move(opened.picture), w, h, SizeMemory::Keep,
                            HistoryStep::Restart);
    return true;
}

void PictureFiles::hozon_ok() {
    if (filename.isEmpty()) {
        messages_.showMessage(QString::fromUtf8(msg::kNoName));
        return;
    }
    // Only the last letters count, in any case: "a.JPEG" gives Jpeg, while "a.bmp" returns before
    // anything is written.
    SaveFormat format;
    if (filename.endsWith(QLatin1String("png"), Qt::CaseInsensitive))
        format = SaveFormat::Png;
    else if (filename.endsWith(QLatin1String("jpg"), Qt::CaseInsensitive) ||
             filename.endsWith(QLatin1String("jpeg"), Qt::CaseInsensitive))
        format = SaveFormat::Jpeg;
    else {
        messages_.showMessage(QString::fromUtf8(msg::kBadExtension));
        return;
    }
    if (!savePictureFile(layers_.img, filename, format))
        messages_.showMessage(QString::fromUtf8(msg::kNotSaved));
}

void PictureFiles::namae_hozon_ok() {
    // The answer replaces filename before the write, so the new name stays even when saving fails.
    filename = dialogs_.askSaveFileName(
        QString::fromUtf8("名前を付けて保存"),
        {QStringLiteral("PNG (*.png)"), QStringLiteral("JPEG (*.jpg)")}, QStringLiteral("png"));
    // Without this return, hozon_ok would answer a cancel with kNoName.
    if (filename.isEmpty()) return;
    hozon_ok();
}

}  // namespace kb
