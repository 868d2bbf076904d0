// The application object and its single-threaded message loop: wait for the next event or
// the next timer deadline, deliver the messages of every pending event, then fire the due
// timers. Its state is the platform's (PlatformState), so it lives as long as the process.
#include "Application.h"

#include <algorithm>

#include "Backend.h"
#include "Dialogs.h"
#include "PlatformState.h"
#include "TimerQueue.h"

namespace {

constexpr std::uint64_t kMillisecond = 1000000;

// Milliseconds until the next timer is due, rounded up (waking before the deadline would only
// mean waiting again); -1 when no timer is enabled.
int MillisecondsToNextTick() {
    const auto due = TimerQueue::NextDue();
    if (!due)
        return -1;
    const std::uint64_t now = TimerQueue::Now();
    if (*due <= now)
        return 0;
    return static_cast<int>(
        std::min<std::uint64_t>((*due - now + kMillisecond - 1) / kMillisecond, 1 << 30));
}

} // namespace

void DeliverMessage(std::uint32_t windowId, const TMessage& message) {
    PlatformState& state = Platform();
    TForm* form = nullptr;
    if (windowId == kMainFormWindow)
        form = state.mainForm;
    else if (const WindowRecord* record = state.FindWindowRecord(windowId))
        form = record->form;
    if (form)
        form->Perform(message.Msg, message.WParam, message.LParam);
    else if (windowId == kMainFormWindow)
        state.quitting = true; // asked to end with no main form to close
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    if (backend::MayTearDown())
        Shutdown();
}

void TApplication::Initialize() {
    String error;
    if (!backend::OpenDisplay(error))
        throw Exception("Nie można otworzyć ekranu: " + error);
}

void TApplication::RegisterForm(TForm* form) {
    if (!Platform().mainForm)
        Platform().mainForm = form;
}

TForm* TApplication::MainForm() const {
    return Platform().mainForm;
}

void TApplication::Terminate() {
    Platform().quitting = true;
}

bool TApplication::Running() const {
    return Platform().running;
}

void TApplication::Run() {
    PlatformState& state = Platform();
    state.quitting = false;
    state.running = true;
    if (state.mainForm)
        state.mainForm->Show();
    while (!state.quitting && state.mainForm) {
        backend::PumpMessages(MillisecondsToNextTick());
        if (!state.quitting)
            TimerQueue::FireDue(TimerQueue::Now());
    }
    state.running = false;
}

void TApplication::ShowException(const Exception& e) {
    ShowMessage(e.Message());
}

void TApplication::Shutdown() {
    if (Platform().displayOpen)
        backend::SettleBeforeClose();
    DestroyOwned();
    Platform().mainForm = nullptr;
    backend::CloseDisplay();
}

static TApplication theApplication;
TApplication* const Application = &theApplication;

void PostQuitMessage(int) {
    if (Platform().running)
        Platform().quitting = true;
}
