#include "app/end_signals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace kb {

namespace {
int wakeFd[2] = {-1, -1};

// A signal handler may only do what is safe at any moment: one byte into the socket, which
// the event loop then reads.
void onEndSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd[0], &byte, 1);
}
}  // namespace

void quitOnEndSignals(std::function<void()> quit) {
    if (wakeFd[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFd) != 0) return;
    auto* notifier =
        new QSocketNotifier(wakeFd[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [quit = std::move(quit)] {
        char bytes[16];
        [[maybe_unused]] const ssize_t n = ::read(wakeFd[1], bytes, sizeof bytes);
        quit();
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &action, nullptr);
}

}  // namespace kb
