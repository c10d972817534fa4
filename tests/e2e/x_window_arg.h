#pragma once
// Shared by the end-to-end tests' small X11 helpers: the one WINDOW_ID argument and the
// display, with X errors recorded instead of ending the process.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace kb::e2e {

// Set by the error handler that openDisplayFor installs; check it after an XSync.
inline bool g_xError = false;

inline int recordXError(Display*, XErrorEvent*) {
    g_xError = true;
    return 0;
}

// Reads the window id from argv[1] and opens the display. On a usage error or without a
// display, prints why and returns null (the helper then exits with status 2).
inline Display* openDisplayFor(int argc, char** argv, Window& window) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return nullptr;
    }
    char* end = nullptr;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (!end || *end != '\0' || id == 0) {
        std::fprintf(stderr, "%s: not a window id: %s\n", argv[0], argv[1]);
        return nullptr;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return nullptr;
    }
    XSetErrorHandler(recordXError);
    window = Window(id);
    return display;
}

}  // namespace kb::e2e
