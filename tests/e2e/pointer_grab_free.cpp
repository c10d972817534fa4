// kb_pointer_grab_free: tries to grab the pointer as any other X client would (an active grab
// on the root window), lets it go at once, and says whether it could. A program that kept a
// pointer grab after its button came up would make every other client fail here.
//
// Exit status: 0 when the pointer was free, 1 when another client holds a grab, 2 without a
// display.
#include <X11/Xlib.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "kb_pointer_grab_free: no display\n");
        return 2;
    }
    const int result = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (result == GrabSuccess) XUngrabPointer(display, CurrentTime);
    XCloseDisplay(display);
    if (result == GrabSuccess) return 0;
    std::fprintf(stderr, "kb_pointer_grab_free: the pointer is grabbed (XGrabPointer says %d)\n",
                 result);
    return 1;
}
