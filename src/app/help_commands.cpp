#include "app/help_commands.h"

#include "app/look_text.h"
#include "core/help_links.h"

namespace kb {

void koshiki(CommandHost& host) { host.openUrl(QString::fromUtf8(kHomePageUrl)); }

void shien(CommandHost& host) { host.openUrl(QString::fromUtf8(kSupportPageUrl)); }

void joho(CommandHost& host) {
    QPointer<AboutBox>& box = host.dialogs().joho_w;
    // One box at a time: while one is open nothing happens (it is neither raised nor focused).
    if (box && box->isVisible()) return;
    PaintModel& model = host.model();
    model.dialogs.joho_w_on = 1;
    const Record& settings = model.records.moji_haikei;
    Geometry size;
    parseGeometry(settingString(settings, kDialogSize), size);
    const AboutLook lookOf{look(settings, kTextColour), look(settings, kBackground),
                           fontPoints(settings), size.w, size.h};
    box = new AboutBox(lookOf);
    // The window owns the box and outlives it (it deletes an open box when it goes).
    QObject::connect(box, &AboutBox::finished, box, [&host] { joho_end(host); });
    box->show();
}

void joho_end(CommandHost& host) {
    host.model().dialogs.joho_w_on = 0;
    QPointer<AboutBox>& box = host.dialogs().joho_w;
    if (!box) return;
    box->hide();
    box->deleteLater();  // it may be inside its own close or key handler
    box = nullptr;
}

}  // namespace kb
