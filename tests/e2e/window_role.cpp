// kb_window_role WINDOW_ID: prints the window's WM_WINDOW_ROLE, the role a toolkit gives its
// windows (GTK's file chooser says "GtkFileChooserDialog"), or nothing when it has none. The
// end-to-end tests use it to tell the desktop's own file dialogs from Qt's.
//
// Exit status: 0 when the window exists, 1 when it does not, 2 for a usage error or no display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {
bool g_xError = false;

int recordError(Display*, XErrorEvent*) {
    g_xError = true;
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (!end || *end != '\0' || id == 0) {
        std::fprintf(stderr, "%s: '%s' is not a window id\n", argv[0], argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(recordError);
    XTextProperty role{};
    const Atom roleAtom = XInternAtom(display, "WM_WINDOW_ROLE", False);
    const Status got = XGetTextProperty(display, Window(id), &role, roleAtom);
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
