// The thread's message queue, the wait for the next message or deadline, and modal boxes.
// Internal to the platform layer; includes no Windows header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "WindowHandle.h"

namespace win32 {

// Dispatches the queued messages until the queue is empty or `stop` answers true. False when
// a quit message was taken from the queue.
bool DispatchQueued(bool (*stop)());

// Sleeps until a message arrives or, when given, this many nanoseconds have passed; with no
// time limit and no message it waits in the kernel, at no cost. A high-resolution waitable
// timer keeps a deadline to well under a millisecond where the plain wait would round it up
// to the system's 15.6 ms tick.
void WaitForMessage(std::optional<std::uint64_t> nanoseconds);

// Ends a wait of WaitForMessage on the loop's thread soon; may be called from any thread.
void WakeLoop();

// A modal message box (UTF-8 texts) owned by `owner`, or by the active window when none is
// given. The box runs its own message loop, which keeps windows painting; meanwhile the due
// timers are fired (FireDueTimers) as the box opens and then at each next deadline, within well
// under a millisecond, so the scene goes on too. False when it could not be shown. A box whose
// clock could not be had is shown without it, `clockError` saying why.
bool ShowBox(WindowHandle owner, const std::string& text, const std::string& caption,
             bool information, std::string& clockError);

} // namespace win32
