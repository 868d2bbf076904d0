// The loop's wait: for nothing but the next timer's deadline or a wake-up (WakeLoop, from any
// thread), then the windows' own reports. There is no input but the messages a test delivers.
#include "State.h"

#include <chrono>

#include "platform/Backend.h"
#include "platform/PlatformState.h"

namespace backend {

void PumpMessages(int timeoutMs) {
    BackendState& state = TheBackend();
    {
        std::unique_lock<std::mutex> hold(state.lock);
        const auto woken = [&state] { return state.woken; };
        if (state.posted.empty() && timeoutMs < 0)
            state.wake.wait(hold, woken);
        else if (state.posted.empty() && timeoutMs > 0)
            state.wake.wait_for(hold, std::chrono::milliseconds(timeoutMs), woken);
        state.woken = false;
    }
    while (!state.posted.empty() && !Platform().quitting) {
        const PostedMessage next = state.posted.front();
        state.posted.pop_front();
        DeliverMessage(next.windowId, next.message);
    }
}

void WakeLoop() {
    BackendState& state = TheBackend();
    {
        const std::lock_guard<std::mutex> hold(state.lock);
        state.woken = true;
    }
    state.wake.notify_one();
}

void SettleBeforeClose() {}

// The loop is the program's own.
bool HandLoopToHost() {
    return false;
}

} // namespace backend
