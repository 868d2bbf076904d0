// DPI queries. The per-monitor ones came with Windows 10 (1607): a program importing them
// would not start on an older system, so they are looked up; without them the system DPI is
// every monitor's, and the frame the system draws is that of the system DPI.
#include "Dpi.h"

#include <windows.h>

#include <climits>

namespace win32 {
namespace {

struct DpiCalls {
    UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

template <class F> void Find(HMODULE module, const char* name, F& function) {
    // Through a plain function pointer type: the entry point's real type is not FARPROC's.
    using Plain = void (*)();
    function = reinterpret_cast<F>(reinterpret_cast<Plain>(GetProcAddress(module, name)));
}

const DpiCalls& Calls() {
    static const DpiCalls calls = [] {
        DpiCalls c;
        if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            Find(user32, "GetDpiForWindow", c.dpiForWindow);
            Find(user32, "AdjustWindowRectExForDpi", c.adjustForDpi);
        }
        return c;
    }();
    return calls;
}

unsigned SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : kLogicalDpi;
}

} // namespace

unsigned WindowDpi(WindowHandle window) {
    const UINT dpi = Calls().dpiForWindow ? Calls().dpiForWindow(static_cast<HWND>(window)) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

FrameSize FrameOf(WindowHandle window, unsigned dpi) {
    HWND hwnd = static_cast<HWND>(window);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    RECT r{0, 0, 0, 0};
    if (Calls().adjustForDpi)
        Calls().adjustForDpi(&r, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return {-r.left, -r.top, r.right, r.bottom};
}

int Scaled(int logical, unsigned dpi) {
    const long long product = static_cast<long long>(logical) * dpi;
    const long long half = product < 0 ? -static_cast<long long>(kLogicalDpi / 2) : kLogicalDpi / 2;
    const long long scaled = (product + half) / kLogicalDpi;
    return scaled > INT_MAX ? INT_MAX : scaled < INT_MIN ? INT_MIN : static_cast<int>(scaled);
}

} // namespace win32
