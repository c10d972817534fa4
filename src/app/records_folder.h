#pragma once
// Where save.txt and brush.txt are kept, as the command line chooses:
//   (no option)          the current working directory
//   --records-dir DIR    DIR, relative to the current directory; a missing DIR is not made
//   --user-records       the per-user data folder (QStandardPaths::AppDataLocation, usually
//                        ~/.local/share/kirabonta), made when missing; the application menu's
//                        launcher starts the program this way
// Only the records move: the working directory, where the file dialogs start, stays.
#include <QString>

class QCommandLineParser;

namespace kb {

struct RecordsFolder {
    QString path;     // absolute path of the folder
    QString warning;  // one line for standard error when the records cannot be kept there
    QString error;    // a command line that cannot be followed (the program then stops)
};

// Adds --records-dir and --user-records to the parser. Called before the parser processes
// the command line, after the application name is set.
void addRecordsFolderOptions(QCommandLineParser& parser);

// Chooses the folder from a processed command line; makes the per-user folder when it is
// missing. A folder that is missing or cannot be written is still chosen, with a warning:
// the records then load as defaults and each failed save shows the program's message.
RecordsFolder chooseRecordsFolder(const QCommandLineParser& parser);

}  // namespace kb
