// The signals from outside: SIGTERM, SIGINT and SIGHUP end the program as the desktop asking it
// to quit does, in every state, a box open included; SIGPIPE never ends it. Internal to the SDL
// backend.
#pragma once

#include <csignal>

namespace signals {

// Called before SDL starts: from now on the three signals are handed to a thread of their own,
// and SIGPIPE is ignored (a write to a closed pipe fails instead). A signal the program was
// started with ignored (nohup, a background job) stays ignored.
void Watch();

// While `open` (SDL's event queue is up), the first of the three signals is handed to the loop
// as SDL's quit event; any later one, or one while the queue is down, ends the process at once
// as the signal's own action does.
void LetTheLoopAnswer(bool open);

// Around a fork of a process that is not this program (a box's): HoldForFork, in the forking
// thread, keeps the three signals from the new process until RestoreInChild has given it the
// signals' default actions and no blocked signal; ReleaseAfterFork gives the parent's thread
// its mask `held` back. RestoreInChild makes only async-signal-safe calls.
void HoldForFork(sigset_t& held);
void ReleaseAfterFork(const sigset_t& held);
void RestoreInChild();

} // namespace signals
