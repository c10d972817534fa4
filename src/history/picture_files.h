#pragma once
// Open, Save and Save As, and the file name that links them.
#include <QString>
#include <functional>

#include "codec/open_limits.h"
#include "core/file_chooser.h"
#include "core/message_sink.h"
#include "history/undo_history.h"
#include "picture/layers.h"

namespace kb {

class PictureFiles {
  public:
    PictureFiles(Layers& layers, UndoHistory& history, MessageSink& messages, FileChooser& dialogs,
                 const MemoryProbe& memory);

    // Open: asks for a file; its image, pasted onto a blank picture through its alpha, becomes
    // the picture at the image's size, and the history starts again from it. A cancel forgets
    // the file name. A file that is no image, is damaged or is too large changes nothing and
    // shows a message.
    void hiraku_ok();
    // The same with the file already chosen (named on the command line, dropped onto the
    // window): `path` opens as Open opens a file chosen in its dialog. Returns whether it
    // opened; a file that does not open changes nothing and shows the message.
    bool openFile(const QString& path);
    // The same for a picture's bytes without a file (dragged from a browser): it opens with no
    // file name, so Save asks for one.
    bool openData(const QByteArray& bytes);
    // Save: writes the picture to `filename`, as PNG (RGBA) when it ends in "png", as JPEG (RGB,
    // quality 95) when it ends in "jpg" or "jpeg", in any case (a camera's IMG_0001.JPG). No
    // name, another ending or a failed write writes nothing (an earlier file stays whole) and
    // shows a message.
    void hozon_ok();
    // Save As: asks for a name, then saves; a cancel forgets the name and says nothing.
    void namae_hozon_ok();

    // The path Save writes: empty at start-up, after New picture and after a cancelled dialog.
    QString filename;

  private:
    // A decoded picture becomes the picture, `path` the file name; a failure shows its message.
    bool takeOpened(OpenedImage opened, const QString& path);

    Layers& layers_;
    UndoHistory& history_;
    MessageSink& messages_;
    FileChooser& dialogs_;
    const MemoryProbe& memory_;
};

}  // namespace kb
