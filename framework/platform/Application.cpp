// The application object and its single-threaded message loop, made of turns: wait for the
// next event or the next timer deadline, deliver the messages of every pending event, then fire
// the due timers. Its state is the platform's (PlatformState), so it lives as long as the process.
#include "Application.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Backend.h"
#include "Dialogs.h"
#include "Guard.h"
#include "ModalLoop.h"
#include "PlatformState.h"
#include "SoftwareRasterizer.h"
#include "TimerQueue.h"

namespace {

bool IsMouse(std::uint32_t msg) {
    return msg >= WM_MOUSEMOVE && msg <= WM_MOUSEWHEEL;
}

bool IsInput(std::uint32_t msg) {
    return (msg >= WM_KEYDOWN && msg <= WM_SYSKEYUP) || IsMouse(msg);
}

struct ButtonMessages {
    std::uint32_t down;
    std::uint32_t up;
    std::uintptr_t held;
};

constexpr ButtonMessages kButtons[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
                                       {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
                                       {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON}};
constexpr std::uintptr_t kAllButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

// Keeps what a mouse message says of the buttons to what the forms were told; false for a
// release whose press no form got.
bool TellButtons(std::uint32_t windowId, TMessage& message) {
    ToldButtons& told = Platform().told;
    for (const ButtonMessages& b : kButtons) {
        if (message.Msg == b.down) {
            told.held |= b.held;
            told.window = windowId;
        } else if (message.Msg == b.up) {
            if (!(told.held & b.held))
                return false;
            told.held &= ~b.held;
        }
    }
    message.WParam &= ~(kAllButtons & ~told.held);
    if (message.Msg != WM_MOUSEWHEEL) // its position is the screen's on some systems
        told.point = message.LParam;
    return true;
}

// A button a form holds that is no longer held down (released while input was held back, where
// the form could not hear it) is released for the form now, before its next message.
void ReleaseLetGoButtons() {
    const ToldButtons& told = Platform().told;
    if (!told.held)
        return;
    const std::uintptr_t down = backend::HeldButtons();
    if ((told.held & ~down) == 0)
        return;
    // The pointer has stood still for the form since it last heard of it: a drag let go
    // behind the box ends where it was, without the fling of a release on the move.
    const ToldButtons before = told;
    DeliverMessage(before.window, TMessage{WM_MOUSEMOVE, before.held, before.point});
    for (const ButtonMessages& b : kButtons)
        if ((before.held & b.held) && !(down & b.held))
            DeliverMessage(before.window, TMessage{b.up, before.held & down, before.point});
}

// What follows the loop's last turn, wherever the loop ran.
void EndRun() {
    PlatformState& state = Platform();
    state.quitting = false;
    state.running = false;
}

} // namespace

void DeliverMessage(std::uint32_t windowId, const TMessage& delivered) {
    PlatformState& state = Platform();
    // A modal box holds the forms' input back, as a disabled owner window would.
    if (state.openBoxes > 0 && IsInput(delivered.Msg))
        return;
    TMessage message = delivered;
    if (IsMouse(message.Msg) && !TellButtons(windowId, message))
        return;
    TForm* form = nullptr;
    if (windowId == kMainFormWindow)
        form = state.mainForm;
    else if (const WindowRecord* record = state.FindWindowRecord(windowId))
        form = record->form;
    if (form)
        RunGuarded([&] { form->Perform(message.Msg, message.WParam, message.LParam); });
    else if (windowId == kMainFormWindow)
        state.quitting = true; // asked to end with no main form to close
}

void RunModalLoop(const std::atomic<bool>& closed) {
    PlatformState& state = Platform();
    ++state.openBoxes;
    while (!closed && !state.quitting)
        Application->Turn();
    --state.openBoxes;
    if (state.openBoxes == 0 && !state.quitting)
        ReleaseLetGoButtons();
}

bool TakeHostFrame() {
    if (Application->Turn(TTurnWait::NoWait) && Platform().mainForm)
        return true;
    EndRun();
    Application->Shutdown();
    return false;
}

std::optional<std::uint64_t> FireDueTimers() {
    TimerQueue::FireDue(TimerQueue::Now());
    const std::optional<std::uint64_t> due = TimerQueue::NextDue();
    if (!due)
        return std::nullopt;
    const std::uint64_t now = TimerQueue::Now();
    return *due > now ? *due - now : 0;
}

void EndForLostDisplay(const String& display) {
    static std::atomic<bool> ending{false};
    if (!ending.exchange(true)) {
        const String line = "Utracono połączenie z ekranem (" + display + ")\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::_Exit(1);
    }
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    if (backend::MayTearDown())
        Shutdown();
}

void TApplication::Initialize() {
    UseSoftwareRasterizerDefaults();
    PlatformState& state = Platform();
    if (state.displayOpen)
        return;
    String error;
    if (!backend::OpenDisplay(error))
        throw Exception("Nie można otworzyć ekranu: " + error);
    state.displayOpen = true;
}

void TApplication::RegisterForm(TForm* form) {
    if (Platform().mainForm)
        return;
    Platform().mainForm = form;
    // A program without its main window has nothing to show and nothing to end it by. Its own
    // line says so; the system's reason, in the system's words, would only come before it.
    String why;
    if (!form->MakeHandle(why))
        throw Exception("Nie można utworzyć okna programu");
}

TForm* TApplication::MainForm() const {
    return Platform().mainForm;
}

void TApplication::Terminate() {
    Platform().quitting = true;
}

String TApplication::ExeName() const {
    return backend::ExecutablePath();
}

bool TApplication::Running() const {
    return Platform().running;
}

void TApplication::Run() {
    PlatformState& state = Platform();
    state.running = true;
    // Asked to end while the forms were being made (a signal during a box of the set-up, say):
    // the window is never shown.
    if (state.mainForm && !state.quitting) {
        state.mainForm->Show();
        backend::HandLoopToHost();
    }
    while (state.mainForm && Turn()) {
    }
    EndRun();
}

bool TApplication::Turn(TTurnWait wait) {
    PlatformState& state = Platform();
    if (!state.quitting)
        backend::PumpMessages(wait == TTurnWait::NoWait ? 0 : TimerQueue::MillisecondsToNextDue());
    if (!state.quitting)
        TimerQueue::FireDue(TimerQueue::Now());
    return !state.quitting;
}

void TApplication::ShowException(const Exception& e) {
    ShowMessage(e.Message());
}

void TApplication::Shutdown() {
    if (Platform().displayOpen)
        backend::SettleBeforeClose();
    DestroyOwned();
    Platform().mainForm = nullptr;
    if (Platform().displayOpen)
        backend::CloseDisplay();
    Platform().displayOpen = false;
}

static TApplication theApplication;
TApplication* const Application = &theApplication;

void PostQuitMessage(int) {
    if (Application->Running())
        Application->Terminate();
}

String PlatformDescription() {
    return backend::Description();
}
