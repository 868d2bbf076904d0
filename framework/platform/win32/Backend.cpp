// The display, the loop's wait and the windows of the forms on Win32. Every native message of
// a form's window is translated and delivered to the form by the window's number.
#include "MessageTranslation.h"
#include "NativeLoop.h"
#include "NativeSystem.h"
#include "platform/TimerQueue.h"
#include "Window.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"
#include "platform/Report.h"

namespace {

bool Deliver(void* context, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    auto* window = static_cast<NativeWindow*>(context);
    // Only key messages carry the modifiers; asking the keyboard for every paint and mouse move
    // would be wasted.
    const bool key = msg >= WM_KEYDOWN && msg <= WM_SYSKEYUP;
    const NativeTranslation t =
        TranslateNative(msg, wParam, lParam, key ? win32::HeldModifiers() : 0, window->input);
    for (const TMessage& m : t.messages)
        DeliverMessage(window->id, m);
    return t.byDefault;
}

bool IgnoreAll(void*, std::uint32_t, std::uintptr_t, std::intptr_t) {
    return true;
}

// A window the display driver cannot make means there is no display to work on, and every
// form would fail later one by one; the probe fails the start-up instead, with the reason.
bool CanMakeWindows(String& error) {
    win32::WindowHandle probe = win32::CreateTopLevel("", 0, 0, 1, 1, IgnoreAll, nullptr, error);
    win32::DestroyTopLevel(probe);
    return probe != nullptr;
}

bool Quitting() {
    return Platform().quitting;
}

// The box's own loop keeps the windows painting; this keeps the timers going with it, on
// their schedule: it fires those that are due and answers how long until the next one is.
std::optional<std::uint64_t> FireDueTimers() {
    TimerQueue::FireDue(TimerQueue::Now());
    const std::optional<std::uint64_t> due = TimerQueue::NextDue();
    if (!due)
        return std::nullopt;
    const std::uint64_t now = TimerQueue::Now();
    return *due > now ? *due - now : 0;
}

} // namespace

namespace backend {

bool OpenDisplay(String& error) {
    return win32::RegisterWindowClass(error) && CanMakeWindows(error);
}

void CloseDisplay() {}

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

NativeWindow* NewWindow(const Place& place, const String& caption, String& error) {
    auto* window = new NativeWindow;
    window->dc.window = window;
    window->native = win32::CreateTopLevel(caption, place.left, place.top, place.width,
                                           place.height, Deliver, window, error);
    if (!window->native) {
        delete window;
        return nullptr;
    }
    window->id = win32::WindowNumber(window->native);
    return window;
}

void FreeWindow(NativeWindow* window) {
    win32::DestroyTopLevel(window->native);
    delete window;
}

std::uint32_t WindowNumber(NativeWindow* window) {
    return window->id;
}

void ClientSizeOf(NativeWindow* window, int& width, int& height) {
    win32::ClientSize(window->native, width, height);
}

void ResizeClient(NativeWindow* window, int width, int height) {
    win32::SetClientSize(window->native, width, height);
}

void SetTitle(NativeWindow* window, const String& caption) {
    win32::SetCaption(window->native, caption);
}

// The window was made with the layout's outer size, frame included, as Windows counts it, in
// logical units at its monitor's DPI.
void Reveal(NativeWindow* window, const Place&) {
    win32::SetState(window->native, win32::WindowState::Shown);
}

void Conceal(NativeWindow* window) {
    win32::SetState(window->native, win32::WindowState::Hidden);
}

bool IsMaximized(NativeWindow* window) {
    return win32::IsMaximised(window->native);
}

bool IsMinimized(NativeWindow* window) {
    return win32::IsMinimised(window->native);
}

void SetMaximized(NativeWindow* window, bool maximized) {
    win32::SetState(window->native,
                    maximized ? win32::WindowState::Maximised : win32::WindowState::Restored);
}

void CaptureMouse(NativeWindow* window) {
    if (window)
        win32::CaptureMouse(window->native);
    else
        win32::EndMouseCapture();
}

bool ShowBox(NativeWindow* owner, const String& text, const String& caption, bool information) {
    String clockError;
    const bool shown = win32::ShowBox(owner ? owner->native : nullptr, text,
                                      caption.empty() ? win32::ProgramName() : caption, information,
                                      FireDueTimers, clockError);
    const String boxError = shown ? String() : win32::LastErrorText();
    if (!clockError.empty())
        Report("no clock for the timers behind a message box, so the scene stopped: " + clockError);
    // The box took the mouse from the window: a release while it was open went to the box.
    ReleaseLetGoButtons();
    if (shown)
        return true;
    Report("cannot show a message box: " + boxError);
    return false;
}

} // namespace backend

String PlatformDescription() {
    return "Lumora dla Windows: okna OpenGL na Win32 i WGL";
}
