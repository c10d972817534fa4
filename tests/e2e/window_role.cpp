// kb_window_role WINDOW_ID: prints the window's WM_WINDOW_ROLE, the role a toolkit gives its
// windows (GTK's file chooser says "GtkFileChooserDialog"), or nothing when it has none. The
// end-to-end tests use it to tell the desktop's own file dialogs from Qt's.
//
// Exit status: 0 when the window exists, 1 when it does not, 2 for a usage error or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "x_window_arg.h"

using kb::e2e::g_xError;

int main(int argc, char** argv) {
    Window window = 0;
    Display* display = kb::e2e::openDisplayFor(argc, argv, window);
    if (!display) return 2;
    XTextProperty role{};
    const Atom roleAtom = XInternAtom(display, "WM_WINDOW_ROLE", False);
    const Status got = XGetTextProperty(display, window, &role, roleAtom);
    XSync(display, False);
    if (g_xError) {
        XCloseDisplay(display);
        return 1;
    }
    if (got && role.value) {
        std::printf("%.*s\n", int(role.nitems), reinterpret_cast<const char*>(role.value));
        XFree(role.value);
    } else {
        std::printf("\n");
    }
    XCloseDisplay(display);
    return 0;
}
