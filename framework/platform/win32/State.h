// The Win32 backend's own process state, kept in the platform state (TheBackend()), and its
// window and device context behind the public HWND and HDC. Internal to the backend; includes no
// Windows header and no platform header but the contract, and names nothing windows.h does, so
// that every file of the backend may include it.
#pragma once

#include <cstdint>
#include <exception>

#include "WindowHandle.h"

struct BackendState {
    void* deadlineTimer = nullptr; // the loop's timer (a HANDLE), made on its first wait
    bool deadlineTimerMade = false;
    bool millisecondScheduling = false; // granted, where there is no high-resolution timer
    bool clockClassRegistered = false;  // the window class of a box's clock
    // An exception that waits to cross back out of the system's frames.
    std::exception_ptr pendingException;
};

// What the translation of a window's messages carries from one message to the next.
struct NativeInputState {
    double wheelRemainder = 0.0; // wheel delta not yet sent, less than a notch
};

struct NativeWindow;

struct DeviceContext {
    NativeWindow* window = nullptr;
    void* native = nullptr;                        // the window's own HDC
    int presentedWidth = -1, presentedHeight = -1; // the client size at the last swap
};

struct NativeWindow {
    win32::WindowHandle native = nullptr;
    std::uint32_t id = 0; // its number in the platform state's registry
    DeviceContext dc;
    NativeInputState input;
};

// Translates one native message of the window and delivers what it means to its form; answers
// whether the system's default processing should follow. Painting is begun and ended around it.
bool DeliverNative(NativeWindow* window, std::uint32_t msg, std::uintptr_t wParam,
                   std::intptr_t lParam);
