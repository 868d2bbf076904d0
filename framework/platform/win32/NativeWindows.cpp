// The window class and its procedure: each window carries its handler in its user data, and
// the procedure gives every message to it, keeping C++ exceptions out of the system's frames.
#include "NativeWindows.h"

#include <windows.h>

#include <algorithm>

#include "NativeDpi.h"
#include "NativeSystem.h"
#include "Utf.h"

namespace win32 {
namespace {

constexpr wchar_t kClassName[] = L"LumoraForm";

struct Binding {
    MessageHandler handler;
    void* context;
    bool maximiseWhenShown = false; // asked for while hidden
};

// The client area's size for a window of `hwnd`'s style in pixels at `dpi`, frame added.
SIZE AroundClient(HWND hwnd, int width, int height, unsigned dpi) {
    const FrameSize frame = FrameOf(hwnd, dpi);
    return {std::max(width, 1) + frame.left + frame.right,
            std::max(height, 1) + frame.top + frame.bottom};
}

LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // OpenGL covers every pixel of the client area: erasing it first would only flicker.
    if (msg == WM_ERASEBKGND)
        return 1;
    // Moved to a monitor of another DPI (or its DPI changed): the system suggests a rectangle
    // in which the client area keeps its size in logical units. The form hears of it as a
    // resize.
    if (msg == WM_DPICHANGED) {
        if (const auto* r = reinterpret_cast<const RECT*>(lParam))
            SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    auto* binding = reinterpret_cast<Binding*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!binding)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    PAINTSTRUCT paint;
    if (msg == WM_PAINT)
        BeginPaint(hwnd, &paint);
    bool byDefault = false;
    try {
        byDefault = binding->handler(binding->context, msg, wParam, lParam);
    } catch (...) {
        KeepPendingException(std::current_exception());
    }
    if (msg == WM_PAINT) {
        EndPaint(hwnd, &paint);
        return 0;
    }
    return byDefault ? DefWindowProcW(hwnd, msg, wParam, lParam) : 0;
}

HWND Native(WindowHandle window) {
    return static_cast<HWND>(window);
}

} // namespace

bool RegisterWindowClass(std::string& error) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &existing))
        return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Its own device context for each window, as OpenGL needs; no double-click messages, so
    // that every press is a button-down that can start a drag.
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kClassName;
    if (RegisterClassExW(&wc) == 0) {
        error = LastErrorText();
        return false;
    }
    return true;
}

WindowHandle CreateTopLevel(const std::string& caption, int left, int top, int width, int height,
                            MessageHandler handler, void* context, std::string& error) {
    HWND hwnd = CreateWindowExW(0, kClassName, Widen(caption).c_str(), WS_OVERLAPPEDWINDOW, left,
                                top, std::max(width, 1), std::max(height, 1), nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) {
        error = LastErrorText();
        RethrowPendingException();
        return nullptr;
    }
    // Made where the layout says, the window knows its monitor's DPI. Its client area is what
    // the layout's outer size leaves inside the frame at 96 DPI, scaled to that DPI, inside
    // the frame the system draws there; its place is scaled too. Before the handler is bound:
    // the form hears of the size once the window is its own.
    const unsigned dpi = WindowDpi(hwnd);
    const FrameSize logical = FrameOf(hwnd, kLogicalDpi);
    const SIZE outer = AroundClient(hwnd, Scaled(width - logical.left - logical.right, dpi),
                                    Scaled(height - logical.top - logical.bottom, dpi), dpi);
    SetWindowPos(hwnd, nullptr, Scaled(left, dpi), Scaled(top, dpi), outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(new Binding{handler, context, false}));
    RethrowPendingException();
    return hwnd;
}

void DestroyTopLevel(WindowHandle window) {
    if (!window)
        return;
    HWND hwnd = Native(window);
    auto* binding = reinterpret_cast<Binding*>(SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0));
    DestroyWindow(hwnd);
    delete binding;
}

// A window handle keeps to 32 bits, so that 32- and 64-bit programs can share it.
std::uint32_t WindowNumber(WindowHandle window) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

void SetCaption(WindowHandle window, const std::string& caption) {
    SetWindowTextW(Native(window), Widen(caption).c_str());
}

void ClientSize(WindowHandle window, int& width, int& height) {
    RECT r{};
    GetClientRect(Native(window), &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
}

void SetClientSize(WindowHandle window, int width, int height) {
    HWND hwnd = Native(window);
    const SIZE outer = AroundClient(hwnd, width, height, WindowDpi(hwnd));
    SetWindowPos(hwnd, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RethrowPendingException();
}

void SetState(WindowHandle window, WindowState state) {
    HWND hwnd = Native(window);
    const bool visible = IsWindowVisible(hwnd) != FALSE;
    auto* binding = reinterpret_cast<Binding*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (state) {
    case WindowState::Hidden:
        if (binding && visible)
            binding->maximiseWhenShown = IsZoomed(hwnd) != FALSE;
        ShowWindow(hwnd, SW_HIDE);
        break;
    case WindowState::Shown:
        // Not ShowWindow: a first ShowWindow sends the size the window already has, and with
        // it a frame; the system's paint comes later through the queue, as on other systems.
        if (binding && binding->maximiseWhenShown)
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        else
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
        SetForegroundWindow(hwnd);
        break;
    case WindowState::Maximised:
    case WindowState::Restored:
        if (binding)
            binding->maximiseWhenShown = state == WindowState::Maximised;
        if (visible)
            ShowWindow(hwnd, state == WindowState::Maximised ? SW_MAXIMIZE : SW_RESTORE);
        break;
    }
    RethrowPendingException();
}

bool IsMaximised(WindowHandle window) {
    HWND hwnd = Native(window);
    if (!IsWindowVisible(hwnd)) {
        auto* binding = reinterpret_cast<Binding*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        return binding && binding->maximiseWhenShown;
    }
    return IsZoomed(hwnd) != FALSE;
}

bool IsMinimised(WindowHandle window) {
    return IsIconic(Native(window)) != FALSE;
}

bool IsOnScreen(WindowHandle window) {
    return IsWindowVisible(Native(window)) && !IsIconic(Native(window));
}

void CaptureMouse(WindowHandle window) {
    SetCapture(Native(window));
}

void EndMouseCapture() {
    ReleaseCapture();
}

} // namespace win32
