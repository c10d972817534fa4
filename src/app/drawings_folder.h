#pragma once
// Where every drawing is kept as it is drawn, as the command line chooses:
//   (no option)          the folder Kirabonta in the user's Pictures folder
//                        (QStandardPaths::PicturesLocation, which follows xdg-user-dirs)
//   --drawings-dir DIR   DIR, relative to the current directory
//   --no-drawings        nowhere: drawings live in memory only (labs, tests)
// The folder is made when first needed.
#include <QString>

#include "history/drawing_keeper.h"

class QCommandLineParser;

namespace kb {

struct DrawingsFolder {
    QString path;   // absolute; empty: keeping is off
    QString error;  // a command line that cannot be followed (the program then stops)
};

// Adds --drawings-dir and --no-drawings to the parser, before it processes the command line.
void addDrawingsFolderOptions(QCommandLineParser& parser);

// Chooses the folder from a processed command line.
DrawingsFolder chooseDrawingsFolder(const QCommandLineParser& parser);

// The folder Kirabonta in the user's Pictures folder; empty when no Pictures folder is known.
QString defaultDrawingsFolder();

// How soon a change is written: the keeper's own timing, unless the environment variable
// KIRABONTA_KEEP_AFTER_MS (for the end-to-end tests) names how long a change waits, so that
// a test can end the program before the change would be written of its own accord.
KeepRules keepRulesFromEnvironment();

}  // namespace kb
