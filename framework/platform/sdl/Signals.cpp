// One thread takes the signals that end the program, so no handler runs in the middle of SDL's or
// Mesa's code and the loop hears of them however it waits: the thread pushes SDL's quit event,
// which wakes the wait.
#include "Signals.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Shared by the watching thread and the loop's thread. Made once, never destroyed: the watching
// thread outlives every static.
struct Watch {
    std::mutex lock;
    sigset_t watched;      // the ending signals not ignored at start
    bool loopOpen = false; // SDL's event queue takes events
    bool asked = false;    // the loop was asked to end already
};

Watch& State() {
    static auto* watch = new Watch;
    return *watch;
}

// The signal's own action: the process ends as killed by it.
[[noreturn]] void EndBy(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}

void WaitForSignals() {
    Watch& watch = State();
    for (;;) {
        int signal = 0;
        if (sigwait(&watch.watched, &signal) != 0)
            continue;
        const std::lock_guard<std::mutex> hold(watch.lock);
        if (!watch.loopOpen || watch.asked)
            EndBy(signal);
        watch.asked = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

} // namespace

void signals::Watch() {
    static const bool started = [] {
        std::signal(SIGPIPE, SIG_IGN);
        // SDL's own handlers would turn SIGINT and SIGTERM into its quit event only when they
        // reach the loop's thread while it waits; the watching thread does it for all three.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ::Watch& watch = State();
        sigemptyset(&watch.watched);
        for (const int s : kEndingSignals) {
            struct sigaction now {};
            if (sigaction(s, nullptr, &now) == 0 && now.sa_handler != SIG_IGN)
                sigaddset(&watch.watched, s);
        }
        pthread_sigmask(SIG_BLOCK, &watch.watched, nullptr);
        std::thread(WaitForSignals).detach();
        return true;
    }();
    static_cast<void>(started);
}

void signals::LetTheLoopAnswer(bool open) {
    ::Watch& watch = State();
    const std::lock_guard<std::mutex> hold(watch.lock);
    watch.loopOpen = open;
}

void signals::RestoreInChild() {
    std::signal(SIGPIPE, SIG_DFL);
    sigprocmask(SIG_UNBLOCK, &State().watched, nullptr);
}
