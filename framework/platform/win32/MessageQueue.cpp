// The message queue, the timed wait and the modal boxes.
#include "MessageQueue.h"

#include <windows.h>

#include <timeapi.h>

#include <algorithm>

#include "System.h"
#include "State.h"
#include "Utf.h"
#include "platform/Backend.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace win32 {
namespace {

// A timer that keeps a deadline to well under a millisecond; it resets as a wait takes its
// signal.
HANDLE NewDeadlineTimer() {
    if (HANDLE t = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                          TIMER_ALL_ACCESS))
        return t;
    // Systems before the high-resolution timer: ask for 1 ms scheduling instead, once it is
    // granted.
    BackendState& state = TheBackend();
    if (!state.millisecondScheduling)
        state.millisecondScheduling = timeBeginPeriod(1) == TIMERR_NOERROR;
    return CreateWaitableTimerW(nullptr, FALSE, nullptr);
}

// Made on first use and kept for the process: the loop waits on it for every deadline.
HANDLE DeadlineTimer() {
    BackendState& state = TheBackend();
    if (!state.deadlineTimerMade) {
        state.deadlineTimer = NewDeadlineTimer();
        state.deadlineTimerMade = true;
    }
    return static_cast<HANDLE>(state.deadlineTimer);
}

// Sets the timer to go off in this many nanoseconds, rounded up so that it never goes off
// early.
bool Arm(HANDLE timer, std::uint64_t nanoseconds) {
    LARGE_INTEGER due;
    // Negative: relative, in 100 ns units; at least one, as zero would not be relative.
    due.QuadPart = -static_cast<LONGLONG>(std::max<std::uint64_t>((nanoseconds + 99) / 100, 1));
    return SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE) != FALSE;
}

// The loop runs on the thread that starts the program.
const DWORD kLoopThread = GetCurrentThreadId();

// The clock of an open box. The box runs its own loop, which dispatches whatever is posted
// to the thread's windows; a thread of the clock's own waits on a high-resolution timer set to
// the schedule's next deadline and posts a tick to a message-only window, where the timers
// are fired. A system timer instead would round every tick up to the system's clock: 15.6 ms
// by default, some 64 ticks a second for a 10 ms timer.
struct BoxClock {
    HANDLE timer = nullptr;
    HANDLE closed = nullptr; // set as the box closes: the clock's thread ends
    HWND window = nullptr;
    HANDLE thread = nullptr;
};

constexpr UINT kBoxTick = WM_APP;
constexpr wchar_t kClockClass[] = L"LumoraBoxClock";

LRESULT CALLBACK ClockProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* clock = reinterpret_cast<BoxClock*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg != kBoxTick || !clock)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    std::optional<std::uint64_t> next;
    try {
        next = FireDueTimers();
    } catch (...) {
        KeepPendingException(std::current_exception());
    }
    // With no timer enabled, nothing can enable one until the box closes but a timer's own
    // handler (input is held back), so the clock waits for the box.
    if (next)
        Arm(clock->timer, *next);
    return 0;
}

DWORD WINAPI ClockThread(void* data) {
    const BoxClock& clock = *static_cast<const BoxClock*>(data);
    const HANDLE events[2] = {clock.closed, clock.timer};
    while (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
        PostMessageW(clock.window, kBoxTick, 0, 0);
    return 0;
}

bool RegisterClockClass() {
    BackendState& state = TheBackend();
    if (!state.clockClassRegistered) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ClockProcedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClockClass;
        state.clockClassRegistered = RegisterClassExW(&wc) != 0;
    }
    return state.clockClassRegistered;
}

void StopClock(BoxClock& clock) {
    if (clock.thread) {
        SetEvent(clock.closed);
        WaitForSingleObject(clock.thread, INFINITE);
        CloseHandle(clock.thread);
    }
    // Ticks still queued go with the window.
    if (clock.window)
        DestroyWindow(clock.window);
    if (clock.closed)
        CloseHandle(clock.closed);
    if (clock.timer)
        CloseHandle(clock.timer);
    clock = BoxClock{};
}

// Starts the clock with a tick at once; false, with the reason, when it cannot be had.
bool StartClock(BoxClock& clock, std::string& error) {
    if (RegisterClockClass())
        clock.window = CreateWindowExW(0, kClockClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    if (clock.window) {
        SetWindowLongPtrW(clock.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&clock));
        clock.timer = NewDeadlineTimer();
    }
    if (clock.timer)
        clock.closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (clock.closed && Arm(clock.timer, 0))
        clock.thread = CreateThread(nullptr, 0, ClockThread, &clock, 0, nullptr);
    if (clock.thread)
        return true;
    error = LastErrorText();
    StopClock(clock);
    return false;
}

} // namespace

bool DispatchQueued(bool (*stop)()) {
    MSG msg;
    while (!stop() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            return false;
        DispatchMessageW(&msg);
        RethrowPendingException();
    }
    return true;
}

void WaitForMessage(std::optional<std::uint64_t> nanoseconds) {
    HANDLE timer = nanoseconds ? DeadlineTimer() : nullptr;
    if (nanoseconds && *nanoseconds == 0)
        return;
    if (timer && !Arm(timer, *nanoseconds))
        timer = nullptr;
    if (timer) {
        MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        CancelWaitableTimer(timer);
        return;
    }
    // No timer to be had: the plain timed wait, in whole milliseconds rounded up.
    const DWORD ms = !nanoseconds ? INFINITE
                     : *nanoseconds >= 0xFFFFFFFEull * 1000000
                         ? 0xFFFFFFFE
                         : static_cast<DWORD>((*nanoseconds + 999999) / 1000000);
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void WakeLoop() {
    PostThreadMessageW(kLoopThread, WM_NULL, 0, 0);
}

bool ShowBox(WindowHandle owner, const std::string& text, const std::string& caption,
             bool information, std::string& clockError) {
    HWND hwnd = owner ? static_cast<HWND>(owner) : GetActiveWindow();
    BoxClock clock;
    StartClock(clock, clockError);
    const int answer =
        MessageBoxW(hwnd, Widen(text).c_str(), Widen(caption).c_str(),
                    MB_OK | (information ? MB_ICONINFORMATION : 0) | MB_SETFOREGROUND);
    StopClock(clock);
    RethrowPendingException();
    return answer != 0;
}

} // namespace win32
