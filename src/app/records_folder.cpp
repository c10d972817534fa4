/*
 * Turns the command line's folder options into one path, with an error or a warning beside it. The
 * options are added before parsing and read after it, both times by the same name constants. An
 * error comes back without a path; a warning comes with the path set, so the caller can carry on.
 */
#include "app/records_folder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kb {

namespace {
const QString kRecordsDir = QStringLiteral("records-dir");
const QString kUserRecords = QStringLiteral("user-records");

// The location contains the application name, and the help text prints it while the options are
// being added, so the name must be set before that.
QString userFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
}  // namespace

void addRecordsFolderOptions(QCommandLineParser& parser) {
    parser.addOption({kRecordsDir,
                      "Keep save.txt and brush.txt in <dir> instead of the current directory. "
                      "A missing <dir> is not made; settings are then not saved.",
                      "dir"});
    parser.addOption({kUserRecords, QString("Keep save.txt and brush.txt in the per-user data "
                                            "folder (%1), made if missing. The application "
                                            "menu's launcher starts Kirabonta this way.")
                                        .arg(userFolder())});
}

RecordsFolder chooseRecordsFolder(const QCommandLineParser& parser) {
    RecordsFolder out;
    const bool named = parser.isSet(kRecordsDir), user = parser.isSet(kUserRecords);
    if (named && user) {
        out.error = "--records-dir and --user-records cannot be used together";
        return out;
    }
    if (named) {
        const QString dir = parser.value(kRecordsDir);
        if (dir.isEmpty()) {
            out.error = "--records-dir needs a folder";
            return out;
        }
        // Run from /work/a, "../b/" becomes /work/b. The absolute path keeps its meaning if the
        // working directory changes later.
        out.path = QDir::cleanPath(QDir::current().absoluteFilePath(dir));
    } else if (user) {
        out.path = userFolder();
        if (out.path.isEmpty()) out.path = QDir::currentPath();  // no home folder known
        // mkpath also succeeds when the folder already exists. On failure its own warning is
        // returned before the checks below could replace it.
        if (!QDir().mkpath(out.path)) {
            out.warning = QString("cannot make the records folder %1").arg(out.path);
            return out;
        }
    } else {
        out.path = QDir::currentPath();
    }
    const QFileInfo info(out.path);
    if (!info.exists())
        out.warning = QString("the records folder %1 does not exist").arg(out.path);
    else if (!info.isDir() || !info.isWritable())
        out.warning = QString("cannot write in the records folder %1").arg(out.path);
    return out;
}

}  // namespace kb
