// The handler of the ending signals only writes the signal's number into a pipe; one thread reads
// it and tells the loop by pushing SDL's quit event, which wakes the loop however it waits. No
// signal mask changes, so the processes the program starts get the signals as usual.
#include "Signals.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "State.h"
#include "platform/Backend.h"

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// In the backend's state, which is never destroyed: the watching thread outlives every static.
signals::WatchState& State() {
    return TheBackend().signals;
}

void OnSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (write(State().pipe[1], &number, 1) != 1) {
        // The pipe is full of signals not yet read: one more would change nothing.
    }
    errno = saved;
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

void WaitForSignals(signals::WatchState* state) {
    signals::WatchState& watch = *state;
    for (;;) {
        unsigned char number = 0;
        const ssize_t got = read(watch.pipe[0], &number, 1);
        if (got != 1) {
            if (got < 0 && errno == EINTR)
                continue;
            return;
        }
        const std::lock_guard<std::mutex> hold(watch.lock);
        if (!watch.loopOpen || watch.asked)
            EndBy(number);
        watch.asked = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

} // namespace

void signals::Watch() {
    signals::WatchState& watch = State();
    if (watch.started)
        return;
    watch.started = true;
    std::signal(SIGPIPE, SIG_IGN);
    // SDL's own handlers would turn SIGINT and SIGTERM into its quit event only when they reach
    // the loop's thread while it waits; the watching thread does it for all three.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sigemptyset(&watch.handled);
    // A handler must never wait: a full pipe drops the signal, as one already waits.
    if (pipe2(watch.pipe, O_CLOEXEC) != 0 ||
        fcntl(watch.pipe[1], F_SETFL, fcntl(watch.pipe[1], F_GETFL) | O_NONBLOCK) != 0)
        return; // the signals keep their default actions
    std::thread(WaitForSignals, &watch).detach();
    for (const int s : kEndingSignals) {
        struct sigaction now {};
        if (sigaction(s, nullptr, &now) != 0 || now.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = OnSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        if (sigaction(s, &action, nullptr) == 0)
            sigaddset(&watch.handled, s);
    }
}

void signals::LetTheLoopAnswer(bool open) {
    signals::WatchState& watch = State();
    const std::lock_guard<std::mutex> hold(watch.lock);
    watch.loopOpen = open;
}

void signals::HoldForFork(sigset_t& held) {
    pthread_sigmask(SIG_BLOCK, &State().handled, &held);
}

void signals::ReleaseAfterFork(const sigset_t& held) {
    pthread_sigmask(SIG_SETMASK, &held, nullptr);
}

void signals::RestoreInChild() {
    const sigset_t& handled = State().handled;
    for (const int s : kEndingSignals)
        if (sigismember(&handled, s) == 1)
            std::signal(s, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
    // SDL's threads block the asynchronous signals, and a process forked from one, or what it
    // runs, would keep them blocked: deaf to SIGTERM.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}
