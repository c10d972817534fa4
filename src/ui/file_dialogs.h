#pragma once
// The file dialogs of the real window: Qt's, usable from the keyboard (a typed path and
// Return choose it).
#include <QString>
#include <QStringList>

class QWidget;

namespace kb {

// The chosen file, or an empty text when cancelled. `types`: "label (*.ext ...)" in order.
// `folder`: where the dialog starts (empty: the working directory); set to the folder the
// dialog was left in.
QString runOpenFileDialog(QWidget* parent, const QString& title, const QStringList& types,
                          QString& folder);
// The chosen name, with `defaultSuffix` added to a typed name without an extension, or an
// empty text when cancelled. `folder` as above.
QString runSaveFileDialog(QWidget* parent, const QString& title, const QStringList& types,
                          const QString& defaultSuffix, QString& folder);

}  // namespace kb
