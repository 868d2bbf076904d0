// The SDL backend's own process state, kept in the platform state (TheBackend()): all of it is
// the Linux desktop's. Internal to the backend.
#pragma once

#include <csignal>
#include <mutex>

namespace signals {

// What the handler, the watching thread and the loop's thread share, in the backend's state.
struct WatchState {
    bool started = false; // Watch was called: the handlers are in place where they could be
    int pipe[2] = {-1, -1};
    sigset_t handled{}; // the ending signals not ignored at start
    std::mutex lock;
    bool loopOpen = false; // SDL's event queue takes events
    bool asked = false;    // the loop was asked to end already
};

} // namespace signals

struct BackendState {
    signals::WatchState signals;
};
