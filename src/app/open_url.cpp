// Web pages open in the system's browser. QDesktopServices starts the browser as a detached
// process and returns at once; with no browser it only returns false, which is ignored.
#include <QDesktopServices>
#include <QUrl>

#include "app/kirabonta_app.h"

namespace kb {

void KirabontaApp::openUrl(const QString& address) {
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace kb
