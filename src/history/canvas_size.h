#pragma once
// New picture and canvas size below the dialog: what its OK does with the two sizes.
#include <QString>
#include <functional>
#include <optional>

#include "core/message_sink.h"
#include "core/record_store.h"
#include "history/picture_files.h"
#include "history/undo_history.h"
#include "picture/layers.h"

namespace kb {

// A size field's text as a side: a whole number from 1 to 50000 in decimal digits, with
// white space around it ignored ("0012" is 12); anything else (empty, a sign, a fraction,
// letters, out of range) is no side.
std::optional<int> parseSide(const QString& text);

class CanvasSize {
  public:
    CanvasSize(RecordStore& records, Layers& layers, UndoHistory& history, PictureFiles& files,
               MessageSink& messages, const MemoryProbe& memory);

    // Which command OK carries out: 0 new picture, 1 canvas size.
    int shin_can = 0;

    // OK with the fields' texts: nothing when either is no side; otherwise the command of
    // shin_can. Returns whether it ran.
    bool canvas_size(const QString& widthText, const QString& heightText);
    // A new blank W x H picture remembered as the new-picture size; the file name is
    // forgotten and the history starts again. A size whose working set cannot be allocated
    // changes nothing, shows the message and returns false.
    bool shinki_size_go(int W, int H);
    // The picture becomes W x H with its content mask-pasted (through its own alpha) onto
    // transparent white at ((W - w) / 2, (H - h) / 2) rounded toward minus infinity; the
    // change is pushed. Refused as above.
    bool canvas_size_go(int W, int H);

    // Closes the dialog (set by the window; the commands call it at their step).
    std::function<void()> canvas_end;

  private:
    bool fits(int W, int H);
    // Closes the dialog, when the window has set how.
    void close();

    RecordStore& records_;
    Layers& layers_;
    UndoHistory& history_;
    PictureFiles& files_;
    MessageSink& messages_;
    const MemoryProbe& memory_;
};

}  // namespace kb
