// The process SDL shows a box from: a fork of this one on X11, zenity on Wayland. It never
// outlives the program: the kernel ends it with the thread that forked it (so with the program,
// SIGKILL included), it ends itself when the program is already gone once it is set up, and the
// program ends it when it stops waiting for the box. Internal to the SDL backend.
#pragma once

#include <csignal>
#include <functional>
#include <mutex>

class BoxProcess {
  public:
    BoxProcess();
    ~BoxProcess();
    BoxProcess(const BoxProcess&) = delete;
    BoxProcess& operator=(const BoxProcess&) = delete;

    // Runs `show` on this thread; a process it forks meanwhile is the box's.
    void Run(const std::function<void()>& show);
    // Ends the box's process, or keeps one about to be forked from showing anything; from any
    // thread.
    void End();
    // Whether End was called: the box closed because the program stopped waiting for it.
    bool Ended();

  private:
    friend struct ForkHandlers;
    std::mutex lock_; // held across the fork, so End waits for the process to be known
    bool ending_ = false;
    int pidfd_ = -1;            // the box's process; a pidfd, never a pid that could be reused
    int handoff_[2] = {-1, -1}; // the child's pid comes back through it
    int parent_ = 0;            // this process
    sigset_t held_;             // the forking thread's signal mask before the fork
};
