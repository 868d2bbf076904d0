// The loop's wait and the box on Win32, and the translation of a form's window's native
// messages, delivered to the form by the window's number.
#include "MessageTranslation.h"
#include "NativeLoop.h"
#include "NativeSystem.h"
#include "State.h"
#include "Window.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"
#include "platform/Report.h"

bool DeliverNative(NativeWindow* window, std::uint32_t msg, std::uintptr_t wParam,
                   std::intptr_t lParam) {
    // Only key messages carry the modifiers; asking the keyboard for every paint and mouse move
    // would be wasted.
    const bool key = msg >= WM_KEYDOWN && msg <= WM_SYSKEYUP;
    const NativeTranslation t =
        TranslateNative(msg, wParam, lParam, key ? win32::HeldModifiers() : 0, window->input);
    for (const TMessage& m : t.messages)
        DeliverMessage(window->id, m);
    return t.byDefault;
}

namespace {

bool Quitting() {
    return Platform().quitting;
}

} // namespace

// MessageBoxW runs a loop of its own, so the box has closed once it is open.
struct NativeBox {};

BackendState& win32::State() {
    return *Platform().backend;
}

namespace backend {

BackendState* NewState() {
    return new BackendState;
}

bool DisplayVisible() {
    return Platform().displayOpen;
}

bool MayTearDown() {
    return true;
}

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

NativeBox* OpenBox(NativeWindow* owner, const String& text, const String& caption, bool information,
                   std::atomic<bool>& closed) {
    String clockError;
    const bool shown =
        win32::ShowBox(owner ? owner->native : nullptr, text,
                       caption.empty() ? win32::ProgramName() : caption, information, clockError);
    const String boxError = shown ? String() : win32::LastErrorText();
    if (!clockError.empty())
        Report("no clock for the timers behind a message box, so the scene stopped: " + clockError);
    if (!shown) {
        Report("cannot show a message box: " + boxError);
        return nullptr;
    }
    closed = true;
    return new NativeBox;
}

bool CloseBox(NativeBox* box) {
    delete box;
    return true;
}

std::string Description() {
    return "Lumora dla Windows: okna OpenGL na Win32 i WGL";
}

} // namespace backend
