#pragma once
// SIGTERM, SIGINT and SIGHUP (the session's end, Ctrl+C in a terminal, a closed terminal) end
// the program as its quit does, from the event loop: the window goes and a drawing's last
// change is written before the process ends.
#include <functional>

namespace kb {

// Installs the handlers; `quit` runs on the event thread when one of the signals comes. Once
// per process, after the application object is made.
void quitOnEndSignals(std::function<void()> quit);

}  // namespace kb
