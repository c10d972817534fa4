// Kirabonta: a paint program for children.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <memory>

#include "app/kirabonta_app.h"

namespace {
// --help and --version are answered before any window system is touched.
bool answeredCommandLine(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName("kirabonta");
    QCoreApplication::setApplicationVersion(KIRABONTA_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Kirabonta: a paint program for children.\n"
        "Settings and brush are kept in save.txt and brush.txt in the current directory.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(core);  // prints and exits for --help, --version and unknown options
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    if (answeredCommandLine(argc, argv)) return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName("kirabonta");
    QApplication::setApplicationVersion(KIRABONTA_VERSION);
    auto kirabonta = std::make_unique<kb::KirabontaApp>(QDir::currentPath());
    kirabonta->startUp();
    const int code = app.exec();
    kirabonta.reset();
    return code;
}
