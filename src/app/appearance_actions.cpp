// The View menu's looks: each writes its row into the settings record and ends with the
// relayout, which saves the record and rebuilds every frame in the new look.
#include "app/kirabonta_app.h"
#include "app/root_window.h"
#include "core/appearance.h"
#include "core/records.h"

namespace kb {

void KirabontaApp::moji(int points) {
    const TextSizeRow* row = textSizeRow(points);
    if (!row) return;
    writeTextSize(model_.records.moji_haikei, *row);
    saikido();
}

void KirabontaApp::window_iro(int scheme) {
    if (scheme < 1 || scheme > int(kWindowSchemes.size())) return;
    writeWindowScheme(model_.records.moji_haikei, kWindowSchemes[size_t(scheme - 1)]);
    // The main window itself is not rebuilt: it takes the new background here.
    if (root_)
        root_->setStyleSheet(QString("QWidget#root { background: %1; }").arg(look(kBackground)));
    saikido();
}

void KirabontaApp::canvas_iro(int scheme) {
    if (scheme < 1 || scheme > int(kCanvasSchemes.size())) return;
    writeCanvasScheme(model_.records.moji_haikei, kCanvasSchemes[size_t(scheme - 1)]);
    // The checkerboard in the new colours; it is drawn where it shows, never stored.
    model_.layers.ichimatsumoyo();
    saikido();
}

}  // namespace kb
