// The loop's wait on Win32: the thread's message queue (MessageQueue.h) waited on and
// dispatched, each form's window handing its messages to its form as they are dispatched.
#include "MessageQueue.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"

namespace {

bool Quitting() {
    return Platform().quitting;
}

} // namespace

namespace backend {

void PumpMessages(int timeoutMs) {
    if (timeoutMs < 0)
        win32::WaitForMessage(std::nullopt);
    else
        win32::WaitForMessage(static_cast<std::uint64_t>(timeoutMs) * 1000000);
    if (!win32::DispatchQueued(Quitting))
        Platform().quitting = true; // a quit message
}

void WakeLoop() {
    win32::WakeLoop();
}

// Messages sent to a window are handled within the call that sent them; nothing is in flight.
void SettleBeforeClose() {}

// The loop is the program's own.
bool HandLoopToHost() {
    return false;
}

} // namespace backend
