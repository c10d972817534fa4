#pragma once
// A small tmpfs mounted on a fresh folder for one test: a full disk or a read-only working
// directory that even root cannot write to (chmod does not stop root). Needs root; a test
// calls GTEST_SKIP when mounted() is false.
#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>

namespace kb::test {

class TmpfsMount {
  public:
    // bytes: the file system's size (tmpfs rounds it up to whole pages).
    explicit TmpfsMount(qint64 bytes) : options_("size=" + QByteArray::number(bytes)) {
        path_ = QDir(outer_.path()).filePath("mnt");
        if (geteuid() != 0 || !QDir().mkdir(path_)) return;
        mounted_ = ::mount("tmpfs", qPrintable(path_), "tmpfs", 0, options_.constData()) == 0;
    }
    ~TmpfsMount() {
        if (mounted_) ::umount2(qPrintable(path_), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return path_; }
    QString file(const QString& name) const { return QDir(path_).filePath(name); }

    // Makes the file system read-only (or writable again).
    bool setReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", qPrintable(path_), "tmpfs", flags, options_.constData()) == 0;
    }

    // Fills the free space with a file named `name`, until the file system refuses more.
    void fill(const QString& name = "filler") {
        QFile f(file(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size()) {
        }
        // A last partial page, byte by byte no larger than what is left.
        while (f.write("x", 1) == 1) {
        }
    }

  private:
    QTemporaryDir outer_;
    QString path_;
    QByteArray options_;
    bool mounted_ = false;
};

}  // namespace kb::test
