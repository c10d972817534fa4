// The File menu's commands and the size dialog. New picture (here) and Canvas size (Edit menu)
// choose what the dialog's OK does (shin_can), then open it.
#include "app/file_commands.h"

#include "app/look_text.h"
#include "ui/side_spin_box.h"

namespace kb {

void shinkisakusei_ok(CommandHost& host) {
    host.model().canvasSize->shin_can = 0;
    shinki_canvas_size(host);
}

void hiraku_ok(CommandHost& host) { host.model().files->hiraku_ok(); }
void hozon_ok(CommandHost& host) { host.model().files->hozon_ok(); }
void namae_hozon_ok(CommandHost& host) { host.model().files->namae_hozon_ok(); }
void syuryo(CommandHost& host) { host.syuryo(); }

void shinki_canvas_size(CommandHost& host) {
    QPointer<CanvasSizeDialog>& dialog = host.dialogs().canvas_win;
    if (dialog) return;
    PaintModel& model = host.model();
    model.dialogs.canvas_win_on = 1;
    const Record& settings = model.records.moji_haikei;
    const DialogLook lookOf{look(settings, kTextColour), look(settings, kBackground),
                            fontPoints(settings), look(settings, kDialogSize)};
    dialog = new CanvasSizeDialog(QString::number(pictureWidth(settings)),
                                  QString::number(pictureHeight(settings)), lookOf, host.window());
    // The window outlives the dialog: it is the dialog's parent. A dialog already closed
    // (waiting to be deleted) does nothing.
    CanvasSizeDialog* made = dialog;
    QObject::connect(made, &CanvasSizeDialog::okClicked, made, [&host, made] {
        if (host.dialogs().canvas_win == made)
            host.model().canvasSize->canvas_size(made->widthField()->text(),
                                                 made->heightField()->text());
    });
    QObject::connect(made, &CanvasSizeDialog::cancelled, made, [&host] { canvas_end(host); });
    made->show();
    made->activateWindow();
}

void canvas_end(CommandHost& host) {
    host.model().dialogs.canvas_win_on = 0;
    QPointer<CanvasSizeDialog>& dialog = host.dialogs().canvas_win;
    if (CanvasSizeDialog* w = dialog) {
        dialog = nullptr;
        w->hide();
        w->deleteLater();
    }
}

}  // namespace kb
