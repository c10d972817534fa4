#pragma once
// The platform's file dialogs, as the file commands ask them. The application implements it;
// tests use a stand-in that answers from a script.
#include <QString>
#include <QStringList>

namespace kb {

class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // `types` are file types in order, each "label (*.ext ...)". Each returns the chosen path,
    // or an empty text when the user cancels.
    virtual QString askOpenFileName(const QString& title, const QStringList& types) = 0;
    // `defaultSuffix` is added to a typed name that has no extension.
    virtual QString askSaveFileName(const QString& title, const QStringList& types,
                                    const QString& defaultSuffix) = 0;
};

}  // namespace kb
