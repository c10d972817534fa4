/*
 * Loads and installs Qt's translation file; the application owns the translator, which keeps it
 * alive after this call, and a failed load deletes it.
 */
#include "app/qt_japanese.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace kb {

bool installQtJapanese(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace kb
