// The message queue, the timed wait and the modal boxes.
#include "NativeLoop.h"

#include <windows.h>

#include <timeapi.h>

#include "NativeSystem.h"
#include "Utf.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace win32 {
namespace {

// Made on first use and kept for the process: the loop waits on it for every deadline.
HANDLE DeadlineTimer() {
    static const HANDLE timer = [] {
        HANDLE t = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                          TIMER_ALL_ACCESS);
        if (!t) {
            // Systems before the high-resolution timer: ask for 1 ms scheduling instead.
            timeBeginPeriod(1);
            t = CreateWaitableTimerW(nullptr, TRUE, nullptr);
        }
        return t;
    }();
    return timer;
}

// The loop runs on the thread that starts the program.
const DWORD kLoopThread = GetCurrentThreadId();

void (*boxIdle_)() = nullptr; // what the open box calls on its ticks

void CALLBACK BoxTick(HWND, UINT, UINT_PTR, DWORD) {
    if (!boxIdle_)
        return;
    try {
        boxIdle_();
    } catch (...) {
        KeepPendingException(std::current_exception());
    }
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
    if (timer) {
        LARGE_INTEGER due;
        // Negative: relative, in 100 ns units, rounded up so the wait never ends early.
        due.QuadPart = -static_cast<LONGLONG>((*nanoseconds + 99) / 100);
        if (!SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE))
            timer = nullptr;
    }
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

void PostQuit(int exitCode) {
    PostQuitMessage(exitCode);
}

bool ShowBox(WindowHandle owner, const std::string& text, const std::string& caption,
             bool information, void (*whileOpen)()) {
    HWND hwnd = owner ? static_cast<HWND>(owner) : GetActiveWindow();
    void (*const outer)() = boxIdle_;
    boxIdle_ = whileOpen;
    const UINT_PTR tick = whileOpen ? SetTimer(nullptr, 0, USER_TIMER_MINIMUM, BoxTick) : 0;
    const int answer =
        MessageBoxW(hwnd, Widen(text).c_str(), Widen(caption).c_str(),
                    MB_OK | (information ? MB_ICONINFORMATION : 0) | MB_SETFOREGROUND);
    if (tick)
        KillTimer(nullptr, tick);
    boxIdle_ = outer;
    RethrowPendingException();
    return answer != 0;
}

} // namespace win32
