// The application object and its single-threaded message loop: wait for the next event or
// the next timer deadline, dispatch every pending event, then fire the due timers.
#include "Application.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

#include "Dialogs.h"
#include "Display.h"
#include "TimerQueue.h"
#include "Translate.h"

namespace {

constexpr std::uint64_t kMillisecond = 1000000;

InputState input_;

// The button state a mouse event leaves behind, kept here because SDL's button events do not
// carry the other buttons.
void TrackInput(const SDL_Event& event) {
    const bool button = (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
                        event.button.button >= 1 && event.button.button <= 32;
    if (button && event.type == SDL_MOUSEBUTTONDOWN)
        input_.buttons |= SDL_BUTTON(event.button.button);
    else if (button)
        input_.buttons &= ~SDL_BUTTON(event.button.button);
    else if (event.type == SDL_MOUSEMOTION)
        input_.buttons = event.motion.state;
    input_.modifiers = static_cast<Uint16>(SDL_GetModState());
}

Uint32 WindowOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID;
    default:
        return 0;
    }
}

void Deliver(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        // The session asks the program to end: close the main form as its close box would.
        if (TForm* main = Application->MainForm())
            main->Perform(WM_CLOSE, 0, 0);
        else
            Application->Terminate();
        return;
    }
    NativeWindow* window = display::FindWindow(WindowOf(event));
    if (!window)
        return;
    TrackInput(event);
    input_.pixelScale = display::PixelScale(window);
    for (const TranslatedMessage& t : Translate(event, input_))
        window->form->Perform(t.message.Msg, t.message.WParam, t.message.LParam);
}

} // namespace

TApplication::TApplication() : TComponent(nullptr), process_(getpid()) {}

TApplication::~TApplication() {
    // SDL shows its X11 message boxes from a forked child; should that child leave through
    // exit() (Xlib does so on an X error), it must not tear down the windows and contexts it
    // shares with this process.
    if (getpid() == process_)
        Shutdown();
}

void TApplication::Initialize() {
    String error;
    if (!display::Open(error))
        throw Exception("Nie można otworzyć ekranu: " + error);
    initialized_ = true;
}

void TApplication::RegisterForm(TForm* form) {
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::FormDestroyed(TForm* form) {
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

// Dispatches every queued event. Mouse moves are coalesced as a native window system does: a
// pending move is replaced by a newer one, and is delivered before any other event, so a
// burst of moves yields one message with the latest position.
void TApplication::DispatchPending(const SDL_Event* first) {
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
    while (!(running_ && terminated_) && SDL_PollEvent(&event))
        handle(event);
    if (moving)
        Deliver(move);
}

void TApplication::ProcessMessages() {
    if (initialized_)
        DispatchPending(nullptr);
    TimerQueue::FireDue(TimerQueue::Now());
}

void TApplication::Run() {
    terminated_ = false;
    running_ = true;
    if (mainForm_)
        mainForm_->Show();
    while (!terminated_ && mainForm_) {
        int timeout = -1;
        if (const auto due = TimerQueue::NextDue()) {
            const std::uint64_t now = TimerQueue::Now();
            // Round up: waking before the deadline would only mean waiting again.
            timeout = *due <= now ? 0
                                  : static_cast<int>(std::min<std::uint64_t>(
                                        (*due - now + kMillisecond - 1) / kMillisecond, 1 << 30));
        }
        SDL_Event event;
        const bool got =
            timeout < 0 ? SDL_WaitEvent(&event) == 1 : SDL_WaitEventTimeout(&event, timeout) == 1;
        DispatchPending(got ? &event : nullptr);
        if (!terminated_)
            TimerQueue::FireDue(TimerQueue::Now());
    }
    running_ = false;
}

void TApplication::ShowException(const Exception& e) {
    ShowMessage(e.Message());
}

void TApplication::Shutdown() {
    // SDL wakes its own waiting loop by sending an event to a window over a second X
    // connection. One still on its way when the window is destroyed comes back as BadWindow
    // on that connection, which SDL reads only while closing it, after it has put Xlib's
    // default handler back: the process would end with code 1. Let the event stream go quiet
    // for 20 ms first (reading at most ten late events), so such a wake-up reaches the window.
    if (initialized_) {
        SDL_Event event;
        for (int i = 0; i < 10 && SDL_WaitEventTimeout(&event, 20) == 1; ++i) {
        }
    }
    DestroyOwned();
    mainForm_ = nullptr;
    display::Close();
    initialized_ = false;
}

static TApplication theApplication;
TApplication* const Application = &theApplication;

void PostQuitMessage(int) {
    if (Application->Running())
        Application->Terminate();
}
