#include "ui/file_dialogs.h"

#include <QFileDialog>

namespace kb {

namespace {
QString run(QFileDialog& dialog, const QString& title, const QStringList& types, QString& folder) {
    if (!folder.isEmpty()) dialog.setDirectory(folder);
    dialog.setWindowTitle(title);
    dialog.setNameFilters(types);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    const int answer = dialog.exec();
    folder = dialog.directory().absolutePath();
    // The window the dialog came from asks for the keyboard back.
    if (QWidget* parent = dialog.parentWidget()) parent->window()->activateWindow();
    if (answer != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
}  // namespace

QString runOpenFileDialog(QWidget* parent, const QString& title, const QStringList& types,
                          QString& folder) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog, title, types, folder);
}

QString runSaveFileDialog(QWidget* parent, const QString& title, const QStringList& types,
                          const QString& defaultSuffix, QString& folder) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    return run(dialog, title, types, folder);
}

}  // namespace kb
