/*
 * Keeps each changed drawing as a PNG in a folder, written by a background thread so that painting
 * does not wait for the disk. The event thread calls drawingBegan and then pictureShown, which
 * leaves the newest snapshot in pending_, one job a drawing. The run loop takes a job once it has
 * settled and hands it to write. Used snapshots return through done_ to collect, which releases
 * them and reports failures. What both threads touch is guarded by mutex_, which is not held
 * during disk work.
 */
#include "history/drawing_keeper.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

#include "codec/png_codec.h"
#include "core/messages.h"

namespace kb {

namespace {

// Temporary files of a write: hidden, and of a pattern no kept drawing has.
constexpr const char* kPartialPattern = "/.kirabonta-XXXXXX.partial";
// mkstemps needs the length of the text after the X's, so this changes together with the pattern.
constexpr int kPartialSuffix = 8;  // ".partial"
// A temporary file this old is left over from a run that ended mid-write.
constexpr qint64 kStalePartialSeconds = 600;

bool isPartialName(const QString& name) {
    // The six free characters are those mkstemps puts in place of the X's.
    static const QRegularExpression pattern(QStringLiteral("^\\.kirabonta-.{6}\\.partial$"));
    return pattern.match(name).hasMatch();
}

// Flushes the folder itself, so that a rename in it survives a power cut.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    // Best effort: the rename has already happened, so a folder that cannot be opened does not
    // fail the write.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The writer yields to the event thread: on a machine with few cores, painting goes first.
void lowerThisThreadsPriority() {
#ifdef __linux__
    // Linux takes a thread id here and changes that thread alone, so the call must come from the
    // writer itself.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

// makeRoom deletes drawings by this test alone, so it must match what nameFor produces, including
// the "-2" style endings, and leave other files out.
bool isKeptDrawingName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}(-\\d+)?\\.png$"));
    return pattern.match(name).hasMatch();
}

// The thread may enter run at once, and members are initialised in declaration order, so writer_
// has to be declared after the members run uses.
DrawingKeeper::DrawingKeeper(const QString& folder, MessageSink& messages, const KeepRules& rules)
    : folder_(folder), messages_(messages), rules_(rules), writer_([this] { run(); }) {}

// Pending pictures are written before the thread is told to stop. The last collect runs after the
// join and may show a message, so the message sink must outlive the keeper.
DrawingKeeper::~DrawingKeeper() {
    flush();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
    collect();
}

// A job still pending for the previous drawing stays under its own number and is written all the
// same.
void DrawingKeeper::drawingBegan(PictureSnapshot start, const QDateTime& began) {
    ++drawing_;
    began_ = began;
    start_ = std::move(start);
    lastShown_ = start_;
    changed_ = false;
}

void DrawingKeeper::pictureShown(PictureSnapshot now) {
    if (drawing_ == 0 || now.empty() || now.sameTilesAs(lastShown_)) return;
    // The start picture counts as nothing to keep only until the first change; undoing back to it
    // later is queued like any other picture.
    if (!changed_) {
        if (now.sameTilesAs(start_)) return;
        changed_ = true;
        start_ = {};  // needed no more: it would hold tiles the undo list may let go
    }
    lastShown_ = now;
    const auto at = std::chrono::steady_clock::now();
    PictureSnapshot replaced;  // released here, on the event thread, not under the lock
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A job still waiting just gets the newer picture and keeps its firstChange, which bounds
        // the total wait. If the writer has already taken it, a fresh job starts.
        auto [it, fresh] = pending_.try_emplace(drawing_);
        Job& job = it->second;
        if (fresh) {
            job.drawing = drawing_;
            job.began = began_;
            job.firstChange = at;
        }
        replaced = std::exchange(job.picture, std::move(now));
        job.lastChange = at;
    }
    wake_.notify_one();
}

// Blocks the calling thread until the writer is idle. The flag makes run skip its settling delay,
// and the wait gives up the mutex so that the writer can go on.
void DrawingKeeper::flush() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        flushing_ = true;
        wake_.notify_all();
        idle_.wait(lock, [this] { return pending_.empty() && !writing_; });
        flushing_ = false;
    }
    collect();
}

void DrawingKeeper::collect() {
    std::vector<PictureSnapshot> written;
    bool failed = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        written.swap(done_);
        failed = std::exchange(failed_, false);
    }
    // Dropping the snapshots may free many tiles, so it happens after the lock is released.
    written.clear();
    // One message in the keeper's lifetime, however many writes fail.
    if (failed && !failureShown_) {
        failureShown_ = true;
        messages_.showMessage(QString::fromUtf8(msg::kNotKept));
    }
}

// Empty until the writer has picked a name. The name is recorded before the file is written, so
// the path may not exist yet.
QString DrawingKeeper::currentFile() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = names_.find(drawing_);
    return it == names_.end() ? QString() : QDir(folder_).filePath(it->second);
}

uint64_t DrawingKeeper::writesDone() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return writesDone_;
}

void DrawingKeeper::run() {
    lowerThisThreadsPriority();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) break;  // stopping, with nothing left
        // The oldest drawing first; its newest picture once it has been still long enough.
        const auto it = pending_.begin();
        if (!flushing_ && !stopping_) {
            // Were settle 2 s and longest 10 s, a change every second would keep moving the first
            // limit, and the write would come due 10 s after the first change.
            const auto due = std::min(it->second.lastChange + rules_.settle,
                                      it->second.firstChange + rules_.longest);
            if (std::chrono::steady_clock::now() < due) {
                // A new change, a flush or the stop can end this wait early, so the loop starts
                // over and judges the job afresh.
                wake_.wait_until(lock, due);
                continue;
            }
        }
        Job job = std::move(it->second);
        pending_.erase(it);
        // Set under the same lock as the erase, so flush cannot see an empty queue while this job
        // is still unwritten.
        writing_ = true;
        lock.unlock();
        const bool ok = write(job);
        lock.lock();
        writing_ = false;
        // Failed writes count too.
        ++writesDone_;
        if (!ok) failed_ = true;
        done_.push_back(std::move(job.picture));
        idle_.notify_all();
        // Queued because collect takes the mutex held here, and so that the tiles are released on
        // the event thread.
        QMetaObject::invokeMethod(
            &context_, [this] { collect(); }, Qt::QueuedConnection);
    }
}

QString DrawingKeeper::nameFor(const Job& job) {
    // Call with mutex_ held. It catches names given to drawings whose file is not on disk, which
    // the folder check misses.
    auto taken = [this](const QString& name) {
        return std::any_of(names_.begin(), names_.end(),
                           [&](const auto& kept) { return kept.second == name; });
    };
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const auto it = names_.find(job.drawing); it != names_.end()) return it->second;
    }
    const QString base = job.began.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    const QDir dir(folder_);
    // Later writes of a drawing reuse its first name and replace that file; only a new drawing
    // searches, trying base.png, then base-2.png, base-3.png and so on.
    for (int n = 1;; ++n) {
        const QString name =
            n == 1 ? base + QStringLiteral(".png") : QStringLiteral("%1-%2.png").arg(base).arg(n);
        // The folder is asked without the lock, which the event thread takes at each change.
        if (QFileInfo::exists(dir.filePath(name))) continue;
        const std::lock_guard<std::mutex> lock(mutex_);
        if (taken(name)) continue;
        names_[job.drawing] = name;
        return name;
    }
}

// Deletes the oldest kept drawings until the count, total size and free space fit. The result
// speaks for free space alone; keep, the file about to be replaced, is not a candidate.
bool DrawingKeeper::makeRoom(const QString& keep, uint64_t expectedBytes) {
    QDir dir(folder_);
    const QFileInfoList all = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    std::vector<QFileInfo> own;
    for (const QFileInfo& f : all) {
        // Leftovers are looked for on the first call only, and the age limit spares a file another
        // process may still be writing.
        if (!cleanedPartials_ && isPartialName(f.fileName()) &&
            f.lastModified().secsTo(QDateTime::currentDateTime()) > kStalePartialSeconds) {
            QFile::remove(f.absoluteFilePath());
            continue;
        }
        if (isKeptDrawingName(f.fileName()) && f.absoluteFilePath() != keep) own.push_back(f);
    }
    cleanedPartials_ = true;
    std::sort(own.begin(), own.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    });
    // The extra one is the drawing about to be written.
    size_t count = own.size() + 1;
    uint64_t bytes = expectedBytes;
    for (const QFileInfo& f : own) bytes += uint64_t(f.size());
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder_).constData(), &fs) != 0) return false;
    uint64_t free = uint64_t(fs.f_bavail) * fs.f_frsize;
    // The smaller reserve wins: were the limits a tenth and 1 GB, a 5 GB disk would keep 0.5 GB
    // and a 100 GB disk 1 GB.
    const uint64_t reserve = std::min(
        uint64_t(double(fs.f_blocks) * fs.f_frsize * rules_.freeFraction), rules_.freeBytes);
    auto roomy = [&] { return free >= expectedBytes + reserve; };
    for (size_t i = 0;
         i < own.size() && (count > rules_.maxFiles || bytes > rules_.maxBytes || !roomy()); ++i) {
        // A file that cannot be removed leaves the totals as they were, and the next oldest is
        // tried.
        if (!QFile::remove(own[i].absoluteFilePath())) continue;
        --count;
        bytes -= uint64_t(own[i].size());
        free += uint64_t(own[i].size());
    }
    return roomy();
}

bool DrawingKeeper::write(const Job& job) {
    const PictureSnapshot& picture = job.picture;
    if (picture.empty() || !QDir().mkpath(folder_)) return false;
    const QString name = nameFor(job);
    const QString path = QDir(folder_).filePath(name);
    uint64_t expected = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // At four bytes a pixel, half of a 1000 x 800 picture is 1,600,000 bytes.
        const auto it = written_.find(job.drawing);
        // The size its last write came to; a first write reckons half the raw pixels.
        expected = it != written_.end()
                       ? it->second
                       : uint64_t(picture.width()) * uint64_t(picture.height()) * 2;
    }
    if (!makeRoom(path, expected)) return false;

    // The temporary file lies in the target folder because rename replaces a file in one step only
    // within a file system.
    QByteArray partial = QFile::encodeName(folder_) + kPartialPattern;
    const int fd = ::mkstemps(partial.data(), kPartialSuffix);
    if (fd < 0) return false;
    ::fchmod(fd, 0644);
    const int w = picture.width();
    std::vector<uint8_t> band(size_t(w) * 4 * TiledLayer::kTile);
    // Rows must be asked for from the top down: a tile row is read only at its first line, and it
    // overwrites the band the earlier pointers refer to.
    const PngRows rows{w, picture.height(), [&](int y) {
                           if (y % TiledLayer::kTile == 0)
                               picture.readTileRow(y / TiledLayer::kTile, band.data());
                           return band.data() + size_t(y % TiledLayer::kTile) * size_t(w) * 4;
                       }};
    bool ok;
    {
        QFile out;
        // The descriptor must outlive the QFile, since fsync and close still need it.
        ok = out.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) &&
             writePng(rows, out) && out.flush();
    }
    // The calls stand before "&& ok" so that they run even after a failure; otherwise the
    // descriptor would leak. Syncing before the rename keeps the final name from pointing at data
    // not yet on disk.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(partial.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        ::unlink(partial.constData());
        return false;
    }
    syncFolder(folder_);
    struct stat st {};
    // If stat fails, the write still counts and the next one uses the earlier estimate.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        const std::lock_guard<std::mutex> lock(mutex_);
        written_[job.drawing] = uint64_t(st.st_size);
    }
    return true;
}

}  // namespace kb
