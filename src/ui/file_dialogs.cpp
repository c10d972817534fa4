#include "ui/file_dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QRegularExpression>

namespace kb {

namespace {
// The other names a picture file of each extension is given.
struct OtherNames {
    const char* extension;
    QStringList others;
};
const OtherNames kOtherNames[] = {
    {"png", {QStringLiteral("PNG")}},
    {"jpg", {QStringLiteral("JPG"), QStringLiteral("jpeg"), QStringLiteral("JPEG")}},
};

// Qt's own dialog shows each type's text in its file type box: the model's texts go back
// there. The desktop's dialogs have no such box.
void showTypesAsGiven(QFileDialog& dialog, const QStringList& types) {
    QComboBox* box = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!box || box->count() != types.size()) return;
    for (int i = 0; i < types.size(); ++i) box->setItemText(i, types[i]);
}

QString run(QFileDialog& dialog, const QString& title, const QStringList& types, QString& folder) {
    prepareFileDialog(dialog, title, types, folder);
    const int answer = dialog.exec();
    folder = dialog.directory().absolutePath();
    // The window the dialog came from asks for the keyboard back.
    if (QWidget* parent = dialog.parentWidget()) parent->window()->activateWindow();
    if (answer != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
}  // namespace

QString withCameraNames(const QString& type) {
    static const QRegularExpression patterns(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
    const QRegularExpressionMatch match = patterns.match(type);
    if (!match.hasMatch()) return type;
    QStringList names = match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList given = names;
    for (const OtherNames& row : kOtherNames)
        if (given.contains(QStringLiteral("*.") + QLatin1String(row.extension)))
            for (const QString& other : row.others) names.append(QStringLiteral("*.") + other);
    return match.captured(1) + QLatin1Char('(') + names.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void prepareFileDialog(QFileDialog& dialog, const QString& title, const QStringList& types,
                       const QString& folder) {
    if (!folder.isEmpty()) dialog.setDirectory(folder);
    dialog.setWindowTitle(title);
    QStringList wide;
    for (const QString& type : types) wide.append(withCameraNames(type));
    dialog.setNameFilters(wide);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    showTypesAsGiven(dialog, types);
    // Qt builds its own dialog's widgets late when the desktop's dialog cannot be shown.
    QMetaObject::invokeMethod(
        &dialog, [&dialog, types] { showTypesAsGiven(dialog, types); }, Qt::QueuedConnection);
}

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
