// The SDL side of the message loop: wait, translate each event, deliver its messages.
#include "State.h"
#include "Input.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"

namespace {

void Deliver(const SDL_Event& event) {
    if (event.type == SDL_QUIT)
        display::EndIfDisplayLost();
    // Each window carries its own input from event to event; an event of no window of ours
    // carries none.
    InputState none;
    const WindowRecord* record = Platform().FindWindowRecord(WindowOf(event));
    InputState& input = record ? record->window->input : none;
    for (const TranslatedMessage& t :
         Translate(event, input, SDL_GetModState(), display::PixelScaleOf)) {
        const bool stateReport = t.message.Msg == WM_SYSCOMMAND;
        if (stateReport && !display::TakeStateReport(t.windowID, t.message.WParam == SC_MAXIMIZE))
            continue;
        DeliverMessage(t.windowID, t.message);
    }
}

// Delivers `first` and every queued event. Mouse moves are coalesced as a native window
// system does: a pending move is replaced by a newer one, and is delivered before any other
// event, so a burst of moves yields one message with the latest position.
void DeliverPending(const SDL_Event* first) {
    SDL_Event event;
    SDL_Event move;
    bool moving = false;
    auto handle = [&](const SDL_Event& e) {
        if (e.type == SDL_MOUSEMOTION) {
            if (moving && move.motion.windowID != e.motion.windowID)
                Deliver(move);
            move = e;
            moving = true;
            return;
        }
        if (moving) {
            Deliver(move);
            moving = false;
        }
        Deliver(e);
    };
    if (first)
        handle(*first);
    while (!Platform().quitting && SDL_PollEvent(&event))
        handle(event);
    if (moving)
        Deliver(move);
}

} // namespace

namespace backend {

void PumpMessages(int timeoutMs) {
    SDL_Event event;
    const bool got =
        timeoutMs < 0 ? SDL_WaitEvent(&event) == 1 : SDL_WaitEventTimeout(&event, timeoutMs) == 1;
    DeliverPending(got ? &event : nullptr);
}

void WakeLoop() {
    // An event of no meaning to the translator: it only ends SDL's wait.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

// The loop is the program's own.
bool HandLoopToHost() {
    return false;
}

void SettleBeforeClose() {
    // SDL wakes its own waiting loop by sending an event to a window over a second X
    // connection. One still on its way when the window is destroyed comes back as BadWindow
    // on that connection, which SDL reads only while closing it, after it has put Xlib's
    // default handler back: the process would end with code 1. Let the event stream go quiet
    // for 20 ms first (reading at most ten late events), so such a wake-up reaches the window.
    SDL_Event event;
    for (int i = 0; i < 10 && SDL_WaitEventTimeout(&event, 20) == 1; ++i) {
    }
}

} // namespace backend
