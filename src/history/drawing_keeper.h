#pragma once
// Every drawing kept as it is drawn, so that nothing a child drew is lost to quit, a closed
// window, a logout, a crash, a power cut, New picture or Open, and nothing needs to ask.
//
// A drawing begins at start-up, New picture and Open (drawingBegan) and ends when the next one
// begins or the program ends. From its first change it is kept as one PNG in the folder, named
// after the local date and time it began ("2027-01-03_22-45-10.png", "-2" and on when that is
// taken), and replaced each time the picture shows something else. A drawing that never
// changes writes nothing.
//
// The writes run on a thread of their own, from snapshots of the undo list's entries (which
// cost no pixel copy); the event thread never waits for one but in flush(). Changes that come
// while a write is waiting or in flight are coalesced: a write starts once the picture has
// been still for `settle`, or `longest` after the first change not yet written, and only the
// newest picture of each drawing is written. Each write goes to a temporary file in the folder,
// is flushed to the disk (fsync), renamed over the kept file, and the folder is flushed, so a
// crash or a power cut at any moment leaves the previous or the new picture, whole.
//
// The folder is bounded: at most `maxFiles` drawings and `maxBytes` of them, and never its
// file system's last free space (`freeFraction` of it or `freeBytes`, whichever is less).
// Past a bound the oldest files of the program's own name pattern are removed first; no other
// file is ever touched, nor the file of the drawing being written. A folder that cannot be
// made or written, or a full disk: drawing goes on, the note shows "絵を保管できません" once
// per run, and the next change tries again.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "core/message_sink.h"
#include "history/tile_history.h"

namespace kb {

struct KeepRules {
    size_t maxFiles = 1000;
    uint64_t maxBytes = uint64_t(4) << 30;
    double freeFraction = 0.05;
    uint64_t freeBytes = uint64_t(1) << 30;
    std::chrono::milliseconds settle{100}, longest{500};
};

// Whether `name` is one the keeper gives its files: "YYYY-MM-DD_hh-mm-ss.png", or with "-N"
// before ".png".
bool isKeptDrawingName(const QString& name);

class DrawingKeeper {
  public:
    // folder: where the drawings go (made when first needed). messages: the note.
    DrawingKeeper(const QString& folder, MessageSink& messages, const KeepRules& rules = {});
    // Writes what is not yet on disk first (flush).
    ~DrawingKeeper();
    DrawingKeeper(const DrawingKeeper&) = delete;
    DrawingKeeper& operator=(const DrawingKeeper&) = delete;

    // A drawing begins showing `start`, at local time `began`. Called on the event thread.
    void drawingBegan(PictureSnapshot start, const QDateTime& began);
    // The picture now shows `now` (after a stroke, fill, clear, canvas size change, undo or
    // redo, and a take-back). Called on the event thread; returns at once.
    void pictureShown(PictureSnapshot now);
    // Waits until every change shown so far is on disk (or its write failed). Called on the
    // event thread at quit, window close, the session's end and a signal to end.
    void flush();
    // Releases what finished writes held and shows a failure's message (once per run). The
    // writer asks the event thread to call it after each write; flush calls it too.
    void collect();

    // The file the current drawing is kept in, once its first write began; empty before.
    QString currentFile() const;
    // Writes finished so far (for tests and benchmarks).
    uint64_t writesDone() const;

  private:
    struct Job {
        uint64_t drawing = 0;
        QDateTime began;
        PictureSnapshot picture;
        std::chrono::steady_clock::time_point firstChange, lastChange;
    };
    void run();
    // One job's write, on the writer's thread; false when it failed.
    bool write(const Job& job);
    QString nameFor(const Job& job);
    bool makeRoom(const QString& keep, uint64_t expectedBytes);

    const QString folder_;
    MessageSink& messages_;
    const KeepRules rules_;
    QObject context_;  // the event thread's, for the writer's calls back

    // The event thread's own.
    uint64_t drawing_ = 0;
    QDateTime began_;
    PictureSnapshot start_, lastShown_;
    bool changed_ = false;  // the current drawing showed something other than its start
    bool failureShown_ = false;

    // Shared with the writer, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::map<uint64_t, Job> pending_;       // the newest picture of each drawing not yet written
    std::vector<PictureSnapshot> done_;     // written: released on the event thread
    std::map<uint64_t, QString> names_;     // each drawing's file
    std::map<uint64_t, uint64_t> written_;  // each drawing's file's size, once written
    bool writing_ = false, flushing_ = false, stopping_ = false, failed_ = false;
    uint64_t writesDone_ = 0;

    // The writer's own.
    bool cleanedPartials_ = false;
    std::thread writer_;
};

}  // namespace kb
