// The Help menu: the two web pages and the about box.
#include <QDesktopServices>
#include <QUrl>

#include "app/kirabonta_app.h"
#include "core/help_links.h"
#include "core/records.h"

namespace kb {

// QDesktopServices starts the browser as a detached process and returns at once; with no
// browser it only returns false, which is ignored.
void KirabontaApp::openUrl(const QString& address) {
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

void KirabontaApp::koshiki() { openUrl(QString::fromUtf8(kHomePageUrl)); }

void KirabontaApp::shien() { openUrl(QString::fromUtf8(kSupportPageUrl)); }

void KirabontaApp::joho() {
    // One box at a time: while one is open nothing happens (it is neither raised nor focused).
    if (joho_w_ && joho_w_->isVisible()) return;
    model_.dialogs.joho_w_on = 1;
    Geometry size;
    parseGeometry(settingString(model_.records.moji_haikei, kDialogSize), size);
    const AboutLook lookOf{look(kTextColour), look(kBackground),
                           fontPoints(model_.records.moji_haikei), size.w, size.h};
    joho_w_ = new AboutBox(lookOf);
    connect(joho_w_, &AboutBox::finished, this, &KirabontaApp::joho_end);
    joho_w_->show();
}

void KirabontaApp::joho_end() {
    model_.dialogs.joho_w_on = 0;
    if (!joho_w_) return;
    joho_w_->hide();
    joho_w_->deleteLater();  // it may be inside its own close or key handler
    joho_w_ = nullptr;
}

}  // namespace kb
