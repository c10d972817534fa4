#pragma once
// The program speaks Japanese whatever the system's locale: Qt's own texts (the file dialogs,
// their questions and buttons) come from Qt's Japanese translation.
#include <QCoreApplication>

namespace kb {

// Installs Qt's Japanese translation (qtbase_ja) on `app`, from Qt's translations folder.
// Called once at start-up, after the application object is made and before any window.
// Returns false when the translation is not installed; Qt's texts then stay English.
bool installQtJapanese(QCoreApplication& app);

}  // namespace kb
