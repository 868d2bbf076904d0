// A box's process on Linux: the kernel ends it with the thread that forked it (so with the
// program, SIGKILL included), and the fork handlers that make it so also end it when the
// program is already gone. pthread_atfork's handlers run around every fork(); they act only for
// the thread that shows a box.
#include "platform/sdl/BoxProcess.h"

#include <cerrno>
#include <csignal>
#include <mutex>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "Signals.h"

struct BoxProcess::Guard {
    std::mutex lock; // held across the fork, so End waits for the process to be known
    bool ending = false;
    int pidfd = -1;            // the box's process; a pidfd, never a pid that could be reused
    int handoff[2] = {-1, -1}; // the child's pid comes back through it
    int parent = getpid();     // this process
    sigset_t held;             // the forking thread's signal mask before the fork
};

namespace {

// Through the system calls themselves: glibc 2.36's header declares its wrappers without C
// linkage.
int OpenPidfd(int pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

void SendKill(int pidfd) {
    syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
}

struct ForkHandlers {
    // The box whose thread is running SDL's call, if this thread is one.
    static BoxProcess::Guard*& Forking() {
        thread_local BoxProcess::Guard* box = nullptr;
        return box;
    }

    static void Prepare() {
        BoxProcess::Guard* box = Forking();
        if (!box)
            return;
        box->lock.lock();
        signals::HoldForFork(box->held);
        if (pipe2(box->handoff, O_CLOEXEC) != 0)
            box->handoff[0] = box->handoff[1] = -1;
    }

    // In the parent, after the fork (or after a fork that failed: then no pid comes).
    static void Parent() {
        BoxProcess::Guard* box = Forking();
        if (!box)
            return;
        int pid = 0;
        if (box->handoff[0] >= 0) {
            close(box->handoff[1]);
            ssize_t got = 0;
            do {
                got = read(box->handoff[0], &pid, sizeof pid);
            } while (got < 0 && errno == EINTR);
            close(box->handoff[0]);
            if (got == sizeof pid && pid > 0)
                box->pidfd = OpenPidfd(pid);
        }
        signals::ReleaseAfterFork(box->held);
        box->lock.unlock();
    }

    // In the new process: only async-signal-safe calls until it shows the box.
    static void Child() {
        BoxProcess::Guard* box = Forking();
        if (!box)
            return;
        signals::RestoreInChild();
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The program may have gone before the line above took effect.
        if (getppid() != box->parent || box->ending)
            _exit(1);
        const int pid = getpid();
        if (box->handoff[1] >= 0 && write(box->handoff[1], &pid, sizeof pid) != sizeof pid)
            _exit(1);
        close(box->handoff[0]);
        close(box->handoff[1]);
    }
};

} // namespace

BoxProcess::BoxProcess() : guard_(new Guard) {
    static const bool registered =
        pthread_atfork(ForkHandlers::Prepare, ForkHandlers::Parent, ForkHandlers::Child) == 0;
    static_cast<void>(registered);
}

BoxProcess::~BoxProcess() {
    if (guard_->pidfd >= 0)
        close(guard_->pidfd);
}

void BoxProcess::Run(const std::function<void()>& show) {
    ForkHandlers::Forking() = guard_.get();
    show();
    ForkHandlers::Forking() = nullptr;
    // SDL has waited for the process: its number may be another's from now on, the pidfd not.
    const std::lock_guard<std::mutex> hold(guard_->lock);
    if (guard_->pidfd >= 0)
        close(guard_->pidfd);
    guard_->pidfd = -1;
}

void BoxProcess::End() {
    const std::lock_guard<std::mutex> hold(guard_->lock);
    guard_->ending = true;
    if (guard_->pidfd >= 0)
        SendKill(guard_->pidfd);
}

bool BoxProcess::Ended() {
    const std::lock_guard<std::mutex> hold(guard_->lock);
    return guard_->ending;
}
