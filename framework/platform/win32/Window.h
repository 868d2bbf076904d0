// The Win32 backend's window and device context behind the public HWND and HDC. Internal to
// the backend; names nothing windows.h does, so files that include it may include this too.
#pragma once

#include <cstdint>

#include "WindowHandle.h"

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
