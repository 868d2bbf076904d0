// The process SDL shows a box from, where it makes one (on Linux a fork of this one on X11,
// zenity on Wayland). It never outlives the program: the desktop part that implements this
// header (linux/BoxProcess.cpp) has the system end it with the program, it ends itself when the
// program is already gone once it is set up, and the program ends it when it stops waiting for
// the box. Internal to the SDL backend.
#pragma once

#include <functional>
#include <memory>

class BoxProcess {
  public:
    BoxProcess();
    ~BoxProcess();
    BoxProcess(const BoxProcess&) = delete;
    BoxProcess& operator=(const BoxProcess&) = delete;

    // Runs `show` on this thread; a process it starts meanwhile is the box's.
    void Run(const std::function<void()>& show);
    // Ends the box's process, or keeps one about to be started from showing anything; from any
    // thread.
    void End();
    // Whether End was called: the box closed because the program stopped waiting for it.
    bool Ended();

    struct Guard; // the desktop part's hold on the process, its own

  private:
    std::unique_ptr<Guard> guard_;
};
