// The command table: one row per command, in menu order within each menu, each reaching the
// function of its area. A row's label and key come from the menu tables.
#include "app/kirabonta_app.h"
#include "core/appearance.h"

namespace kb {

void KirabontaApp::makeCommands() {
    const auto row = [this](const QString& id, std::function<void()> action) {
        commands_.add(id, std::move(action));
    };
    // File and edit.
    row("quit", [this] { syuryo(); });
    row("undo", [this] { model_.history->motonimodosu_ok(); });
    row("redo", [this] { model_.history->yarinaoshi_ok(); });
    row("fill", [this] { model_.fillAndClear->nuritsubushi_ok(); });
    row("clear", [this] { model_.fillAndClear->zenkeshi_ok(); });
    row("clear_backspace", [this] { model_.fillAndClear->zenkeshi_ok(); });
    // View: the looks, the panel's side and the toggle.
    for (const TextSizeRow& size : kTextSizes)
        row(QString("moji_%1").arg(size.points), [this, points = size.points] { moji(points); });
    for (int i = 1; i <= 3; ++i) {
        row(QString("window_iro_%1").arg(i), [this, i] { window_iro(i); });
        row(QString("canvas_iro_%1").arg(i), [this, i] { canvas_iro(i); });
    }
    row("tool_l", [this] { tool_l(); });
    row("tool_r", [this] { tool_r(); });
    row("toolbar", [this] { toolbar_ok(); });
    // Help.
    row("koshiki", [this] { koshiki(); });
    row("shien", [this] { shien(); });
    row("joho", [this] { joho(); });
    // The tool keys.
    row("press_key_e", [this] { press_key_e(); });
    row("press_key_b", [this] { press_key_b(); });
    // Files and sizes.
    row("new", [this] { shinkisakusei_ok(); });
    row("open", [this] { model_.files->hiraku_ok(); });
    row("save", [this] { model_.files->hozon_ok(); });
    row("save_as", [this] { model_.files->namae_hozon_ok(); });
    row("canvas_size", [this] { canvas_size_ok(); });
}

void KirabontaApp::runCommand(const QString& id) {
    if (const Command* c = commands_.find(id)) c->action();
}

}  // namespace kb
