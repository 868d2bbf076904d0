// The fork handlers that make a box's process end with the program. pthread_atfork's handlers
// run around every fork(); they act only for the thread that shows a box.
#include "platform/sdl/BoxProcess.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "Signals.h"

namespace {

// Through the system calls themselves: glibc 2.36's header declares its wrappers without C
// linkage.
int OpenPidfd(int pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

void SendKill(int pidfd) {
    syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
}

} // namespace

struct ForkHandlers {
    // The box whose thread is running SDL's call, if this thread is one.
    static BoxProcess*& Forking() {
        thread_local BoxProcess* box = nullptr;
        return box;
    }

    static void Prepare() {
        BoxProcess* box = Forking();
        if (!box)
            return;
        box->lock_.lock();
        signals::HoldForFork(box->held_);
        if (pipe2(box->handoff_, O_CLOEXEC) != 0)
            box->handoff_[0] = box->handoff_[1] = -1;
    }

    // In the parent, after the fork (or after a fork that failed: then no pid comes).
    static void Parent() {
        BoxProcess* box = Forking();
        if (!box)
            return;
        int pid = 0;
        if (box->handoff_[0] >= 0) {
            close(box->handoff_[1]);
            ssize_t got = 0;
            do {
                got = read(box->handoff_[0], &pid, sizeof pid);
            } while (got < 0 && errno == EINTR);
            close(box->handoff_[0]);
            if (got == sizeof pid && pid > 0)
                box->pidfd_ = OpenPidfd(pid);
        }
        signals::ReleaseAfterFork(box->held_);
        box->lock_.unlock();
    }

    // In the new process: only async-signal-safe calls until it shows the box.
    static void Child() {
        BoxProcess* box = Forking();
        if (!box)
            return;
        signals::RestoreInChild();
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The program may have gone before the line above took effect.
        if (getppid() != box->parent_ || box->ending_)
            _exit(1);
        const int pid = getpid();
        if (box->handoff_[1] >= 0 && write(box->handoff_[1], &pid, sizeof pid) != sizeof pid)
            _exit(1);
        close(box->handoff_[0]);
        close(box->handoff_[1]);
    }
};

BoxProcess::BoxProcess() : parent_(getpid()) {
    static const bool registered =
        pthread_atfork(ForkHandlers::Prepare, ForkHandlers::Parent, ForkHandlers::Child) == 0;
    static_cast<void>(registered);
}

BoxProcess::~BoxProcess() {
    if (pidfd_ >= 0)
        close(pidfd_);
}

void BoxProcess::Run(const std::function<void()>& show) {
    ForkHandlers::Forking() = this;
    show();
    ForkHandlers::Forking() = nullptr;
    // SDL has waited for the process: its number may be another's from now on, the pidfd not.
    const std::lock_guard<std::mutex> hold(lock_);
    if (pidfd_ >= 0)
        close(pidfd_);
    pidfd_ = -1;
}

void BoxProcess::End() {
    const std::lock_guard<std::mutex> hold(lock_);
    ending_ = true;
    if (pidfd_ >= 0)
        SendKill(pidfd_);
}

bool BoxProcess::Ended() {
    const std::lock_guard<std::mutex> hold(lock_);
    return ending_;
}
