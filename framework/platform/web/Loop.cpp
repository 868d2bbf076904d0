// The loop in the page. The browser never lets a program block, so once the main form is shown
// the application hands its loop to the page, which drives it: a turn (TakeHostFrame, one that
// does not wait: deliver what the page's events left, fire the due timers) whenever an
// event comes or the next timer is due (page.js's schedule), and none while there is neither
// or the page is hidden. A box's loop waits for its events instead (RunModalLoop), through
// Asyncify, which lets the box's call return when it closes while the page goes on; no turn is
// scheduled meanwhile, since the turn that opened the box has not ended. The frames drawn are
// the animation frames' (Refresh.cpp).
#include <emscripten.h>

#include "State.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"
#include "platform/TimerQueue.h"

namespace {

// clang-format off
// Returns when an event wakes the loop (WakeLoop), or after `ms` milliseconds (negative: no
// limit), or, while the page is hidden, when it is shown again (page.js).
// What the rewound call ends with once the wait is over is the page's (lumora.settled): main,
// rewound after a box of the start-up, ends by handing the loop to the page (an unwind).
EM_ASYNC_JS(void, WaitForEvent, (int ms), {
    Promise.resolve().then(function() {
        if (Asyncify.currData && !Asyncify.asyncPromiseHandlers)
            Asyncify.whenDone().catch(Module.lumora.settled);
    });
    await new Promise(function(resolve) {
        Module.lumoraWake = resolve;
        if (ms >= 0 && !Module.lumora.hidden())
            setTimeout(resolve, ms);
    });
    Module.lumoraWake = null;
});
EM_JS(void, WakeWaiter, (), {
    if (Module.lumoraWake)
        Module.lumoraWake();
});
// The next turn in `ms` milliseconds (0: as soon as the browser is done with its events),
// replacing one scheduled before; negative: none.
EM_JS(void, ScheduleTurn, (int ms), { Module.lumora.schedule(ms); });
// clang-format on

// The next turn when the next timer is due, or none until an event comes.
void ScheduleNext() {
    BackendState& page = TheBackend();
    const int ms = TimerQueue::MillisecondsToNextDue();
    page.turnsPaused = ms < 0 && page.posted.empty();
    ScheduleTurn(page.posted.empty() ? ms : 0);
}

// Delivers the queued messages; stops early once the loop is to end.
void DeliverPosted() {
    BackendState& page = TheBackend();
    while (!page.posted.empty() && !Platform().quitting) {
        const web::Posted next = page.posted.front();
        page.posted.pop_front();
        // A burst of moves is delivered as its last, as a native window system coalesces them.
        const bool moveFollows = !page.posted.empty() &&
                                 page.posted.front().message.Msg == WM_MOUSEMOVE &&
                                 page.posted.front().windowId == next.windowId;
        if (next.message.Msg == WM_MOUSEMOVE && moveFollows)
            continue;
        DeliverMessage(next.windowId, next.message);
    }
}

} // namespace

// page.js: one turn of the application's loop; once the loop has ended, the program ends and
// the page says so.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_turn() {
    if (TakeHostFrame())
        ScheduleNext();
    else
        emscripten_force_exit(0);
}

void web::Post(std::uint32_t windowId, const TMessage& message) {
    BackendState& page = TheBackend();
    page.posted.push_back({windowId, message});
    if (page.turnsPaused) {
        page.turnsPaused = false;
        ScheduleTurn(0);
    }
    WakeWaiter();
}

namespace backend {

void PumpMessages(int timeoutMs) {
    if (TheBackend().posted.empty() && timeoutMs != 0)
        WaitForEvent(timeoutMs);
    DeliverPosted();
    web::DrawFramesIfDue();
}

// From the main form's showing on, the page calls the turns; this call does not return
// (emscripten unwinds the stack, main's included).
bool HandLoopToHost() {
    ScheduleTurn(0);
    emscripten_exit_with_live_runtime();
}

void WakeLoop() {
    WakeWaiter();
}

void SettleBeforeClose() {}

} // namespace backend
