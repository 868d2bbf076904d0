// The signals from outside: SIGTERM, SIGINT and SIGHUP end the program as the desktop asking it
// to quit does, in every state, a box open included; SIGPIPE never ends it. Internal to the SDL
// backend.
#pragma once

namespace signals {

// Called before SDL starts any thread: blocks the three signals in this thread, and so in every
// thread started from it later, and starts the one thread that waits for them. A signal the
// program was started with ignored (nohup, a background job) stays ignored. SIGPIPE is ignored
// from now on: a write to a closed pipe fails instead.
void Watch();

// While `open` (SDL's event queue is up), the first of the three signals is handed to the loop
// as SDL's quit event; any later one, or one while the queue is down, ends the process at once
// as the signal's own action does.
void LetTheLoopAnswer(bool open);

// In a child process just forked: the signals back as a process that is not this program has
// them (unblocked, SIGPIPE's default action). Only async-signal-safe calls.
void RestoreInChild();

} // namespace signals
