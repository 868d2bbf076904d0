// The Win32 backend's window and device context behind the public HWND and HDC. Internal to
// the backend; names nothing windows.h does, so files that include it may include this too.
#pragma once

#include <cstdint>

#include "NativeWindows.h"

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
