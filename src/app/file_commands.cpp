// The commands of the size dialog and the file dialogs, which need the window: New picture
// (File menu) and Canvas size (Edit menu) open the size dialog, and Open and Save As ask the
// platform's file dialogs through the shell.
#include "app/kirabonta_app.h"
#include "app/root_window.h"
#include "core/appearance.h"
#include "core/records.h"
#include "ui/canvas_size_dialog.h"
#include "ui/file_dialogs.h"
#include "ui/side_spin_box.h"

namespace kb {

void KirabontaApp::shinkisakusei_ok() {
    model_.canvasSize->shin_can = 0;
    shinki_canvas_size();
}

void KirabontaApp::canvas_size_ok() {
    model_.canvasSize->shin_can = 1;
    shinki_canvas_size();
}

void KirabontaApp::shinki_canvas_size() {
    if (canvasWin_) return;
    model_.dialogs.canvas_win_on = 1;
    const DialogLook lookOf{look(kTextColour), look(kBackground),
                            fontPoints(model_.records.moji_haikei), look(kDialogSize)};
    canvasWin_ = new CanvasSizeDialog(QString::number(pictureWidth(model_.records.moji_haikei)),
                                      QString::number(pictureHeight(model_.records.moji_haikei)),
                                      lookOf, root_.get());
    connect(canvasWin_, &CanvasSizeDialog::okClicked, this, [this] {
        if (canvasWin_)
            model_.canvasSize->canvas_size(canvasWin_->widthField()->text(),
                                           canvasWin_->heightField()->text());
    });
    connect(canvasWin_, &CanvasSizeDialog::cancelled, this, &KirabontaApp::canvas_end);
    canvasWin_->show();
    canvasWin_->activateWindow();
}

void KirabontaApp::canvas_end() {
    model_.dialogs.canvas_win_on = 0;
    if (CanvasSizeDialog* w = canvasWin_) {
        canvasWin_ = nullptr;
        w->hide();
        w->deleteLater();
    }
}

QString KirabontaApp::askOpenFileName(const QString& title, const QStringList& types) {
    return runOpenFileDialog(root_.get(), title, types);
}

QString KirabontaApp::askSaveFileName(const QString& title, const QStringList& types,
                                      const QString& defaultSuffix) {
    return runSaveFileDialog(root_.get(), title, types, defaultSuffix);
}

}  // namespace kb
