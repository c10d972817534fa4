// kb_close_window WINDOW_ID: asks an X11 top-level window to close the way a window manager's
// close button does, with a WM_PROTOCOLS / WM_DELETE_WINDOW client message. The end-to-end
// tests need it because no window manager runs under Xvfb, and xdotool's own "windowclose"
// destroys the window instead of asking the program.
//
// Exit status: 0 when the message was sent, 1 when the window does not exist or does not take
// WM_DELETE_WINDOW, 2 for a usage error or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "x_window_arg.h"

using kb::e2e::g_xError;

int main(int argc, char** argv) {
    Window window = 0;
    Display* display = kb::e2e::openDisplayFor(argc, argv, window);
    if (!display) return 2;
    const unsigned long id = window;
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);

    bool offered = false;
    Atom* list = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &list, &count)) {
        for (int i = 0; i < count; ++i) offered = offered || list[i] == deleteWindow;
        XFree(list);
    }
    XSync(display, False);
    if (g_xError) {
        std::fprintf(stderr, "%s: no window 0x%lx\n", argv[0], id);
        XCloseDisplay(display);
        return 1;
    }
    if (!offered) {
        std::fprintf(stderr, "%s: window 0x%lx does not take WM_DELETE_WINDOW\n", argv[0], id);
        XCloseDisplay(display);
        return 1;
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    const bool failed = g_xError;
    XCloseDisplay(display);
    if (failed) {
        std::fprintf(stderr, "%s: sending to window 0x%lx failed\n", argv[0], id);
        return 1;
    }
    return 0;
}
