// Drops data onto a window as a file manager or a browser does, through the X drag-and-drop
// protocol (XDND): enter with one type, a position at screen point (X, Y), the drop once the
// window accepts, the data handed over through the XdndSelection, and the window's finish.
// Usage: kb_xdnd_drop WINDOW X Y TYPE FILE
// TYPE is the data's type (text/uri-list, image/png, ...); the data is FILE's bytes. Exits 0
// when the window took the drop, 1 when it refused it or did not answer within 10 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

Display* dpy = nullptr;
Window source = 0, target = 0;

Atom atom(const char* name) { return XInternAtom(dpy, name, False); }

void sendToTarget(const char* message, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = dpy;
    e.xclient.window = target;
    e.xclient.message_type = atom(message);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(source);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(dpy, target, False, NoEventMask, &e);
    XFlush(dpy);
}

// The window's XdndAware version, or -1 when it takes no drops.
long awareVersion(Window w) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    long version = -1;
    if (XGetWindowProperty(dpy, w, atom("XdndAware"), 0, 1, False, AnyPropertyType, &type, &format,
                           &n, &after, &data) == Success &&
        data && n == 1)
        version = long(*reinterpret_cast<Atom*>(data));
    if (data) XFree(data);
    return version;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: kb_xdnd_drop WINDOW X Y TYPE FILE\n");
        return 2;
    }
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "kb_xdnd_drop: cannot open the display\n");
        return 2;
    }
    target = Window(std::strtoul(argv[1], nullptr, 0));
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const Atom type = atom(argv[4]);
    std::ifstream in(argv[5], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const long version = awareVersion(target);
    if (version < 0) {
        std::fprintf(stderr, "kb_xdnd_drop: window %s takes no drops (no XdndAware)\n", argv[1]);
        return 1;
    }
    source = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(dpy, atom("XdndSelection"), source, CurrentTime);
    const long v = version < 5 ? version : 5;
    sendToTarget("XdndEnter", v << 24, long(type), None, None);
    sendToTarget("XdndPosition", 0, (long(x) << 16) | long(y), CurrentTime,
                 long(atom("XdndActionCopy")));
    bool dropped = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!XPending(dpy)) {
            struct timespec t {
                0, 10'000'000
            };
            nanosleep(&t, nullptr);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == SelectionRequest) {
            // The data, in the type asked for (the only one offered).
            const XSelectionRequestEvent& r = e.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.display = dpy;
            reply.xselection.requestor = r.requestor;
            reply.xselection.selection = r.selection;
            reply.xselection.target = r.target;
            reply.xselection.time = r.time;
            reply.xselection.property = None;
            if (r.target == type) {
                XChangeProperty(dpy, r.requestor, r.property, type, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                int(bytes.size()));
                reply.xselection.property = r.property;
            }
            XSendEvent(dpy, r.requestor, False, NoEventMask, &reply);
            XFlush(dpy);
        } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndStatus")) {
            if (dropped) continue;
            if (!(e.xclient.data.l[1] & 1)) {
                std::fprintf(stderr, "kb_xdnd_drop: the window refused the drag\n");
                sendToTarget("XdndLeave", 0, 0, 0, 0);
                return 1;
            }
            sendToTarget("XdndDrop", 0, CurrentTime, 0, 0);
            dropped = true;
        } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndFinished")) {
            const bool taken = v < 5 || (e.xclient.data.l[1] & 1);
            if (!taken) std::fprintf(stderr, "kb_xdnd_drop: the window did not take the drop\n");
            return taken ? 0 : 1;
        }
    }
    std::fprintf(stderr, "kb_xdnd_drop: no answer from the window within 10 s\n");
    return 1;
}
