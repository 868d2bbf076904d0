// The application object and its single-threaded message loop: wait for the next event or
// the next timer deadline, deliver the messages of every pending event, then fire the due
// timers. Its state is the platform's (PlatformState), so it lives as long as the process.
#include "Application.h"

#include <algorithm>

#include "Backend.h"
#include "Dialogs.h"
#include "Guard.h"
#include "PlatformState.h"
#include "Report.h"
#include "SoftwareRasterizer.h"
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

bool IsInput(std::uint32_t msg) {
    return (msg >= WM_KEYDOWN && msg <= WM_SYSKEYUP) ||
           (msg >= WM_MOUSEMOVE && msg <= WM_MOUSEWHEEL);
}

// One turn of the loop: wait for events or the next tick, deliver, fire the due timers.
void Turn() {
    backend::PumpMessages(MillisecondsToNextTick());
    if (!Platform().quitting)
        TimerQueue::FireDue(TimerQueue::Now());
}

} // namespace

void DeliverMessage(std::uint32_t windowId, const TMessage& message) {
    PlatformState& state = Platform();
    // A modal box holds the forms' input back, as a disabled owner window would.
    if (state.openBoxes > 0 && IsInput(message.Msg))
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
    while (!closed)
        Turn();
    --state.openBoxes;
}

void ShowEscapedException(std::exception_ptr exception) noexcept {
    // The platform's own exceptions and the standard ones show their message; any other kind
    // shows an empty one.
    try {
        String message;
        try {
            std::rethrow_exception(exception);
        } catch (const Exception& e) {
            message = e.Message();
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
        Application->ShowException(Exception(message));
    } catch (...) {
        // Showing it failed too (out of memory, most likely): a line on standard error is
        // all that is left.
        try {
            Report("an exception left a handler and could not be shown");
        } catch (...) {
        }
    }
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    if (backend::MayTearDown())
        Shutdown();
}

void TApplication::Initialize() {
    UseSoftwareRasterizerDefaults();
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

String TApplication::ExeName() const {
    return backend::ExecutablePath();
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
    while (!state.quitting && state.mainForm)
        Turn();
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
    if (Application->Running())
        Application->Terminate();
}
