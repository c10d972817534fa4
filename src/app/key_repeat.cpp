#include "app/key_repeat.h"

#include <QGuiApplication>

#ifdef KB_HAVE_XCB_XKB
// xcb/xkb.h names a member "explicit", a C++ keyword.
#define explicit explicit_member
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#endif

namespace kb {

bool setDetectableAutoRepeat() {
#ifdef KB_HAVE_XCB_XKB
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    // XKB's requests need the extension set up on this connection; Qt has, asking again is
    // harmless.
    auto* use = xcb_xkb_use_extension_reply(
        c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    const bool supported = use && use->supported;
    std::free(use);
    if (!supported) return false;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    auto* reply = xcb_xkb_per_client_flags_reply(
        c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
    const bool set = reply && (reply->value & flag);
    std::free(reply);
    return set;
#else
    return false;
#endif
}

}  // namespace kb
