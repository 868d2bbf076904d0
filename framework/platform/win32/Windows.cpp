// The display and the windows of the forms on Win32: the window class and its procedure, which
// hands every message of a form's window to DeliverNative, keeping C++ exceptions out of the
// system's frames, and the windows' size, caption, state and capture, the mouse's buttons and
// the screen's size.
#include <windows.h>

#include <algorithm>

#include "Dpi.h"
#include "System.h"
#include "State.h"
#include "Utf.h"
#include "platform/Backend.h"

using namespace win32;

namespace {

constexpr wchar_t kClassName[] = L"LumoraForm";

// What a form's window carries in its user data.
struct Binding {
    NativeWindow* window;
    bool maximiseWhenShown = false; // asked for while hidden
};

Binding* BindingOf(HWND hwnd) {
    return reinterpret_cast<Binding*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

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
    Binding* binding = BindingOf(hwnd);
    if (!binding)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    PAINTSTRUCT paint;
    if (msg == WM_PAINT)
        BeginPaint(hwnd, &paint);
    bool byDefault = false;
    try {
        byDefault = DeliverNative(binding->window, msg, wParam, lParam);
    } catch (...) {
        KeepPendingException(std::current_exception());
    }
    if (msg == WM_PAINT) {
        EndPaint(hwnd, &paint);
        return 0;
    }
    return byDefault ? DefWindowProcW(hwnd, msg, wParam, lParam) : 0;
}

HWND Native(NativeWindow* window) {
    return static_cast<HWND>(window->native);
}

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

// A hidden, resizable top-level window with this caption, place and outer size in logical
// units (pixels at 96 DPI), taken on at its monitor's DPI: its client area is the layout's at
// 96 DPI scaled to that DPI. A change of the DPI later resizes it to the system's suggestion.
// Messages sent while it is being made get the default processing; later ones go to `window`'s
// form, when there is one. Null on failure, with the reason in `error`.
HWND CreateTopLevel(const std::string& caption, const backend::Place& place, NativeWindow* window,
                    std::string& error) {
    const int left = place.left, top = place.top, width = place.width, height = place.height;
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
    if (window)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Binding{window}));
    RethrowPendingException();
    return hwnd;
}

void DestroyTopLevel(HWND hwnd) {
    auto* binding = reinterpret_cast<Binding*>(SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0));
    DestroyWindow(hwnd);
    delete binding;
}

// Maximising or restoring a hidden window keeps it hidden, as on other window systems: the
// window takes that state when it is shown.
enum class WindowState { Hidden, Shown, Maximised, Restored };

void SetState(NativeWindow* window, WindowState state) {
    HWND hwnd = Native(window);
    const bool visible = IsWindowVisible(hwnd) != FALSE;
    Binding* binding = BindingOf(hwnd);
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

} // namespace

namespace backend {

// A window the display driver cannot make means there is no display to work on, and every
// form would fail later one by one; the probe fails the start-up instead, with the reason.
bool OpenDisplay(std::string& error) {
    if (!RegisterWindowClass(error))
        return false;
    HWND probe = CreateTopLevel("", Place{0, 0, 1, 1}, nullptr, error);
    if (!probe)
        return false;
    DestroyTopLevel(probe);
    return true;
}

void CloseDisplay() {}

NativeWindow* NewWindow(const Place& place, const std::string& caption, std::string& error) {
    auto* window = new NativeWindow;
    window->dc.window = window;
    HWND hwnd = CreateTopLevel(caption, place, window, error);
    if (!hwnd) {
        delete window;
        return nullptr;
    }
    window->native = hwnd;
    // A window handle keeps to 32 bits, so that 32- and 64-bit programs can share it.
    window->id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hwnd));
    return window;
}

void FreeWindow(NativeWindow* window) {
    DestroyTopLevel(Native(window));
    delete window;
}

std::uint32_t WindowNumber(NativeWindow* window) {
    return window->id;
}

void SetTitle(NativeWindow* window, const std::string& caption) {
    SetWindowTextW(Native(window), Widen(caption).c_str());
}

void ClientSizeOf(NativeWindow* window, int& width, int& height) {
    RECT r{};
    GetClientRect(Native(window), &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
}

void ResizeClient(NativeWindow* window, int width, int height) {
    HWND hwnd = Native(window);
    const SIZE outer = AroundClient(hwnd, width, height, WindowDpi(hwnd));
    SetWindowPos(hwnd, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RethrowPendingException();
}

// The window was made with the layout's outer size, frame included, as Windows counts it, in
// logical units at its monitor's DPI.
void Reveal(NativeWindow* window, const Place&) {
    SetState(window, WindowState::Shown);
}

void Conceal(NativeWindow* window) {
    SetState(window, WindowState::Hidden);
}

void SetMaximized(NativeWindow* window, bool maximized) {
    SetState(window, maximized ? WindowState::Maximised : WindowState::Restored);
}

bool IsMaximized(NativeWindow* window) {
    HWND hwnd = Native(window);
    if (!IsWindowVisible(hwnd)) {
        const Binding* binding = BindingOf(hwnd);
        return binding && binding->maximiseWhenShown;
    }
    return IsZoomed(hwnd) != FALSE;
}

bool IsMinimized(NativeWindow* window) {
    return IsIconic(Native(window)) != FALSE;
}

void CaptureMouse(NativeWindow* window) {
    if (window)
        SetCapture(Native(window));
    else
        ReleaseCapture();
}

} // namespace backend

std::uintptr_t backend::HeldButtons() {
    // The asynchronous state is the buttons' own, the physical left one for VK_LBUTTON.
    auto held = [](int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; };
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    const bool left = held(swapped ? VK_RBUTTON : VK_LBUTTON);
    const bool right = held(swapped ? VK_LBUTTON : VK_RBUTTON);
    return (left ? MK_LBUTTON : 0) | (right ? MK_RBUTTON : 0) | (held(VK_MBUTTON) ? MK_MBUTTON : 0);
}

void backend::ScreenSize(int& width, int& height) {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
}
