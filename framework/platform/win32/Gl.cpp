// Device contexts, pixel formats and rendering contexts on WGL. A rendering context handle is
// WGL's own, so WGL's record of the current one is the only one.
#include <windows.h>

#include <cstddef>
#include <cstring>

#include "System.h"
#include "State.h"
#include "platform/Backend.h"
#include "platform/PixelFormat.h"

namespace {

static_assert(sizeof(PixelFormatDescriptor) == sizeof(PIXELFORMATDESCRIPTOR) &&
                  offsetof(PixelFormatDescriptor, dwLayerMask) ==
                      offsetof(PIXELFORMATDESCRIPTOR, dwLayerMask),
              "the platform's descriptor has the system's layout");

PIXELFORMATDESCRIPTOR SystemDescriptor(const PixelFormatDescriptor& pfd) {
    PIXELFORMATDESCRIPTOR system;
    std::memcpy(&system, &pfd, sizeof system);
    return system;
}

HDC Native(DeviceContext* dc) {
    return static_cast<HDC>(dc->native);
}

HGLRC Native(RenderingContext* rc) {
    return reinterpret_cast<HGLRC>(rc);
}

RenderingContext* HandleOf(HGLRC rc) {
    return reinterpret_cast<RenderingContext*>(rc);
}

} // namespace

namespace backend {

// The window class gives each window its own device context for its whole life.
DeviceContext* DeviceContextOf(NativeWindow* window) {
    if (!window->dc.native)
        window->dc.native = GetDC(static_cast<HWND>(window->native));
    return window->dc.native ? &window->dc : nullptr;
}

int ChooseFormat(DeviceContext* dc, const PixelFormatDescriptor& pfd, std::string& error) {
    const PIXELFORMATDESCRIPTOR system = SystemDescriptor(pfd);
    const int format = ::ChoosePixelFormat(Native(dc), &system);
    if (format == 0)
        error = win32::LastErrorText();
    return format;
}

int FormatOf(DeviceContext* dc) {
    return GetPixelFormat(Native(dc));
}

bool SetFormat(DeviceContext* dc, int format, const PixelFormatDescriptor& pfd,
               std::string& error) {
    const PIXELFORMATDESCRIPTOR system = SystemDescriptor(pfd);
    if (::SetPixelFormat(Native(dc), format, &system))
        return true;
    error = win32::LastErrorText();
    return false;
}

bool Present(DeviceContext* dc) {
    // A hidden or minimised window shows nothing, and presenting costs a round trip to the
    // display: its frame stays in the back buffer (where reading it back finds it). Only a
    // swap brings the drawable to a new window size, so after a resize one frame is swapped.
    HWND hwnd = static_cast<HWND>(dc->window->native);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    const bool onScreen = IsWindowVisible(hwnd) && !IsIconic(hwnd);
    if (!onScreen && width == dc->presentedWidth && height == dc->presentedHeight)
        return true;
    dc->presentedWidth = width;
    dc->presentedHeight = height;
    return ::SwapBuffers(Native(dc)) != FALSE;
}

// Every frame swapped is shown.
bool FrameWaits(DeviceContext*) {
    return false;
}

RenderingContext* NewContext(DeviceContext* dc, std::string& error) {
    HGLRC rc = wglCreateContext(Native(dc));
    if (!rc)
        error = win32::LastErrorText();
    return HandleOf(rc);
}

bool MakeContextCurrent(DeviceContext* dc, RenderingContext* rc, std::string& error) {
    if (!rc) {
        wglMakeCurrent(nullptr, nullptr);
        return true;
    }
    if (!wglMakeCurrent(Native(dc), Native(rc))) {
        error = win32::LastErrorText();
        return false;
    }
    using SwapInterval = BOOL(WINAPI*)(int);
    // Through a plain function pointer type: the entry point's real type is not PROC's.
    using Plain = void (*)();
    if (auto setInterval = reinterpret_cast<SwapInterval>(
            reinterpret_cast<Plain>(wglGetProcAddress("wglSwapIntervalEXT"))))
        setInterval(0);
    return true;
}

bool FreeContext(RenderingContext* rc) {
    return wglDeleteContext(Native(rc)) != FALSE;
}

RenderingContext* CurrentContext() {
    return HandleOf(wglGetCurrentContext());
}

} // namespace backend
