// The View menu's looks write their row into the settings record and end with the relayout,
// which saves the record and rebuilds every frame in the new look.
#include "app/view_commands.h"

#include "app/look_text.h"
#include "core/appearance.h"

namespace kb {

void moji(CommandHost& host, int points) {
    const TextSizeRow* row = textSizeRow(points);
    if (!row) return;
    writeTextSize(host.model().records.moji_haikei, *row);
    host.saikido();
}

void window_iro(CommandHost& host, int scheme) {
    if (scheme < 1 || scheme > int(kWindowSchemes.size())) return;
    Record& settings = host.model().records.moji_haikei;
    writeWindowScheme(settings, kWindowSchemes[size_t(scheme - 1)]);
    // The main window itself is not rebuilt: it takes the new background here.
    if (QWidget* window = host.window())
        window->setStyleSheet(
            QString("QWidget#root { background: %1; }").arg(look(settings, kBackground)));
    host.saikido();
}

void canvas_iro(CommandHost& host, int scheme) {
    if (scheme < 1 || scheme > int(kCanvasSchemes.size())) return;
    writeCanvasScheme(host.model().records.moji_haikei, kCanvasSchemes[size_t(scheme - 1)]);
    // The checkerboard in the new colours; it is drawn where it shows, never stored.
    host.model().layers.ichimatsumoyo();
    host.saikido();
}

void tool_l(CommandHost& host) { host.arrange(Arrangement::Left); }
void tool_r(CommandHost& host) { host.arrange(Arrangement::Right); }
void tool_n(CommandHost& host) { host.arrange(Arrangement::Hidden); }

void toolbar_ok(CommandHost& host) {
    const Record& settings = host.model().records.moji_haikei;
    const int64_t shown = panelShown(settings), side = panelSide(settings);
    if (shown == 1)
        tool_n(host);
    else if (shown == 0 && side == 0)
        tool_l(host);
    else if (shown == 0 && side == 1)
        tool_r(host);
}

}  // namespace kb
