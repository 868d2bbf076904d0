// The loop as a modal box runs it while it is open. Internal to the platform layer.
#pragma once

#include <atomic>

// Turns of TApplication::Turn: messages and timer ticks go on, input to the forms is held back,
// until `closed` is set (by any thread, which then calls backend::WakeLoop) or the loop is to
// end. When the last box closes, a button a form holds that was let go meanwhile is released for
// the form, before its next message.
void RunModalLoop(const std::atomic<bool>& closed);
