#pragma once
// The file dialogs of the real window: Qt's own or the desktop's, usable from the keyboard (a
// typed path and Return choose it).
#include <QString>
#include <QStringList>

class QFileDialog;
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

// The file type "label (*.png *.jpg)" with the names cameras and other programs give the same
// files added to its patterns: *.PNG, *.JPG, *.jpeg, *.JPEG. The desktop's dialogs (GTK's)
// match patterns letter for letter and show only the label.
QString withCameraNames(const QString& type);

// Sets `dialog` up as the runs above do: each of `types` lists its camera names too, while
// Qt's own dialog, which shows the patterns, shows `types` exactly as given.
void prepareFileDialog(QFileDialog& dialog, const QString& title, const QStringList& types,
                       const QString& folder);

}  // namespace kb
