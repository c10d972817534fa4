// Kirabonta: a paint program for children.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>

#include "app/kirabonta_app.h"
#include "app/program_look.h"
#include "app/qt_japanese.h"
#include "app/records_folder.h"

namespace {
// Reads the command line before any window system is touched: answers --help and --version
// (and unknown options) and exits, or returns the folder for the two record files.
QString recordsFolderFromCommandLine(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName("kirabonta");
    QCoreApplication::setApplicationVersion(KIRABONTA_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Kirabonta: a paint program for children.\n"
        "Settings and brush are kept in save.txt and brush.txt in the current directory,\n"
        "or in the folder that --records-dir or --user-records chooses.");
    parser.addHelpOption();
    parser.addVersionOption();
    kb::addRecordsFolderOptions(parser);
    parser.process(core);  // prints and exits for --help, --version and unknown options
    const kb::RecordsFolder folder = kb::chooseRecordsFolder(parser);
    if (!folder.error.isEmpty()) {
        std::fprintf(stderr, "kirabonta: %s\n", qPrintable(folder.error));
        std::exit(1);
    }
    if (!folder.warning.isEmpty())
        std::fprintf(stderr, "kirabonta: %s\n", qPrintable(folder.warning));
    return folder.path;
}
}  // namespace

int main(int argc, char** argv) {
    const QString recordsDir = recordsFolderFromCommandLine(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("kirabonta");
    QApplication::setApplicationVersion(KIRABONTA_VERSION);
    kb::pinProgramLook(app);
    if (!kb::installQtJapanese(app))
        std::fprintf(stderr,
                     "kirabonta: Qt's Japanese translation is missing; its dialogs stay English\n");
    auto kirabonta = std::make_unique<kb::KirabontaApp>(recordsDir);
    kirabonta->startUp();
    const int code = app.exec();
    kirabonta.reset();
    return code;
}
