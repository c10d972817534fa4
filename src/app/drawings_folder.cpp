/*
 * Turns the command line and one environment variable into where and how soon drawings are kept.
 * The options are added first, the parser then processes the command line, and only after that is
 * the folder chosen. The choice fills in the path or the error, never both.
 */
#include "app/drawings_folder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace kb {

namespace {
const QString kDrawingsDir = QStringLiteral("drawings-dir");
const QString kNoDrawings = QStringLiteral("no-drawings");
}  // namespace

KeepRules keepRulesFromEnvironment() {
    KeepRules rules;
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("KIRABONTA_KEEP_AFTER_MS", &ok);
    // Zero is accepted; an unset, non-numeric or negative value leaves the keeper's timing. With
    // 250, both limits become 250 ms.
    if (ok && ms >= 0) rules.settle = rules.longest = std::chrono::milliseconds(ms);
    return rules;
}

QString defaultDrawingsFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Without this test an empty location would give a folder relative to the current directory.
    return pictures.isEmpty() ? QString() : QDir(pictures).filePath(QStringLiteral("Kirabonta"));
}

void addDrawingsFolderOptions(QCommandLineParser& parser) {
    parser.addOption({kDrawingsDir,
                      QString("Keep every drawing, as it is drawn, in <dir> instead of %1 "
                              "(made when first needed).")
                          .arg(defaultDrawingsFolder()),
                      "dir"});
    parser.addOption({kNoDrawings, "Keep no drawing: a drawing not saved is lost at quit."});
}

DrawingsFolder chooseDrawingsFolder(const QCommandLineParser& parser) {
    DrawingsFolder out;
    const bool named = parser.isSet(kDrawingsDir), none = parser.isSet(kNoDrawings);
    if (named && none) {
        out.error = "--drawings-dir and --no-drawings cannot be used together";
    } else if (none) {
        // keeping is off
    } else if (named) {
        // An empty value is refused first, since it would resolve to the current directory itself.
        // From /home/u, "../art/" becomes "/home/art".
        const QString dir = parser.value(kDrawingsDir);
        if (dir.isEmpty())
            out.error = "--drawings-dir needs a folder";
        else
            out.path = QDir::cleanPath(QDir::current().absoluteFilePath(dir));
    } else {
        // This may be empty too, which turns keeping off without an error.
        out.path = defaultDrawingsFolder();
    }
    return out;
}

}  // namespace kb
