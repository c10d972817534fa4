// Kirabonta: a paint program for children.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/drawings_folder.h"
#include "app/end_signals.h"
#include "app/kirabonta_app.h"
#include "app/program_look.h"
#include "app/qt_japanese.h"
#include "app/records_folder.h"

namespace {
struct Folders {
    QString records, drawings;
    QStringList files;  // pictures named on the command line
};

// Reads the command line before any window system is touched: answers --help and --version
// (and unknown options) and exits, or returns the folders for the two record files and for the
// drawings.
Folders foldersFromCommandLine(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName("kirabonta");
    QCoreApplication::setApplicationVersion(KIRABONTA_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString("Kirabonta: a paint program for children.\n"
                "Settings and brush are kept in save.txt and brush.txt in the current directory,\n"
                "or in the folder that --records-dir or --user-records chooses.\n"
                "Every drawing is kept as it is drawn, as a PNG named after the time it began,\n"
                "in %1 (or the folder --drawings-dir names).\n"
                "A PNG or JPEG file named opens as Open opens it; of several, the first.")
            .arg(kb::defaultDrawingsFolder()));
    parser.addHelpOption();
    parser.addVersionOption();
    kb::addRecordsFolderOptions(parser);
    kb::addDrawingsFolderOptions(parser);
    parser.addPositionalArgument("file", "A PNG or JPEG picture to open.", "[file]");
    parser.process(core);  // prints and exits for --help, --version and unknown options
    const kb::RecordsFolder folder = kb::chooseRecordsFolder(parser);
    const kb::DrawingsFolder drawings = kb::chooseDrawingsFolder(parser);
    for (const QString& error : {folder.error, drawings.error})
        if (!error.isEmpty()) {
            std::fprintf(stderr, "kirabonta: %s\n", qPrintable(error));
            std::exit(1);
        }
    if (!folder.warning.isEmpty())
        std::fprintf(stderr, "kirabonta: %s\n", qPrintable(folder.warning));
    return {folder.path, drawings.path, parser.positionalArguments()};
}
}  // namespace

int main(int argc, char** argv) {
    const Folders folders = foldersFromCommandLine(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("kirabonta");
    QApplication::setApplicationVersion(KIRABONTA_VERSION);
    kb::pinProgramLook(app);
    if (!kb::installQtJapanese(app))
        std::fprintf(stderr,
                     "kirabonta: Qt's Japanese translation is missing; its dialogs stay English\n");
    auto kirabonta =
        std::make_unique<kb::KirabontaApp>(folders.records, kb::defaultHistoryBudget(), nullptr,
                                           folders.drawings, kb::keepRulesFromEnvironment());
    kirabonta->startUp();
    if (!folders.files.isEmpty()) {
        if (folders.files.size() > 1)
            std::fprintf(stderr, "kirabonta: only the first file opens; not opened: %s\n",
                         qPrintable(folders.files.mid(1).join(QStringLiteral(", "))));
        // Once the window stands, as Open would open it.
        const QString first = QDir::current().absoluteFilePath(folders.files.first());
        QTimer::singleShot(0, kirabonta.get(), [&kirabonta, first] { kirabonta->openFile(first); });
    }
    kb::quitOnEndSignals([&] { kirabonta->syuryo(); });
    const int code = app.exec();
    // The window is gone at once; then the last change of the drawing is written (the
    // keeper's flush, as the model ends) before the process ends.
    QCoreApplication::processEvents();
    kirabonta.reset();
    return code;
}
