#pragma once
// Reading back what a test left on disk: a file's bytes, and a folder's unexpected entries.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace kb::test {

// The file's bytes, or none when it cannot be read.
inline QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder's entries other than the given ones (leftover temporary files, for instance).
inline QStringList strayFiles(const QString& dir, const QStringList& expected) {
    QStringList stray;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        if (!expected.contains(name)) stray << name;
    return stray;
}

}  // namespace kb::test
