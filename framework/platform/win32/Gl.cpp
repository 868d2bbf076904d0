// Device contexts, pixel formats and rendering contexts on WGL. A rendering context handle is
// WGL's own, so WGL's record of the current one is the only one.
#include <cstddef>

#include "NativeGl.h"
#include "NativeSystem.h"
#include "Window.h"
#include "platform/Backend.h"
#include "platform/Gl.h"
#include "platform/Report.h"

namespace {

void ReportSystem(const char* what) {
    Report(String(what) + ": " + win32::LastErrorText());
}

static_assert(sizeof(PIXELFORMATDESCRIPTOR) == win32::kPixelFormatDescriptorSize &&
                  offsetof(PIXELFORMATDESCRIPTOR, dwLayerMask) == 28,
              "the platform's descriptor has the system's layout");

HGLRC HandleOf(win32::GlHandle context) {
    return static_cast<HGLRC>(context);
}

} // namespace

HDC GetDeviceContext(HWND window) {
    if (!window)
        return nullptr;
    if (!window->dc.native)
        window->dc.native = win32::WindowDc(window->native);
    return window->dc.native ? &window->dc : nullptr;
}

// The window's own device context lives as long as the window.
void ReleaseDeviceContext(HWND, HDC) {}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
    if (!dc || !pfd)
        return 0;
    const int format = win32::ChooseFormat(dc->native, pfd);
    if (format == 0)
        ReportSystem("no pixel format fits");
    return format;
}

int SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd) {
    if (!dc || format <= 0 || !pfd)
        return 0;
    if (ActiveGlFaults().SetPixelFormat) {
        Report("pixel format refused (LUMORA_GL_FAULTS)");
        return 0;
    }
    // A window takes its format once; setting the same one again is no change.
    if (const int set = win32::CurrentFormat(dc->native))
        return set == format ? 1 : 0;
    if (!win32::SetFormat(dc->native, format, pfd)) {
        ReportSystem("cannot set the pixel format");
        return 0;
    }
    return 1;
}

bool SwapBuffers(HDC dc) {
    if (!dc)
        return false;
    // A hidden or minimised window shows nothing, and presenting costs a round trip to the
    // display: its frame stays in the back buffer (where reading it back finds it). Only a
    // swap brings the drawable to a new window size, so after a resize one frame is swapped.
    int width = 0, height = 0;
    win32::ClientSize(dc->window->native, width, height);
    if (!win32::IsOnScreen(dc->window->native) && width == dc->presentedWidth &&
        height == dc->presentedHeight)
        return true;
    dc->presentedWidth = width;
    dc->presentedHeight = height;
    return win32::Swap(dc->native);
}

HGLRC CreateRenderingContext(HDC dc) {
    if (!dc)
        return nullptr;
    if (win32::CurrentFormat(dc->native) == 0) {
        Report("a rendering context needs a pixel format first");
        return nullptr;
    }
    if (ActiveGlFaults().CreateContext) {
        Report("rendering context refused (LUMORA_GL_FAULTS)");
        return nullptr;
    }
    win32::GlHandle context = win32::CreateGlContext(dc->native);
    if (!context)
        ReportSystem("cannot create an OpenGL context");
    return HandleOf(context);
}

bool MakeCurrent(HDC dc, HGLRC rc) {
    if (!rc) {
        win32::MakeGlCurrent(nullptr, nullptr);
        return true;
    }
    if (!dc)
        return false;
    if (ActiveGlFaults().MakeCurrent) {
        Report("making the context current refused (LUMORA_GL_FAULTS)");
        return false;
    }
    if (!win32::MakeGlCurrent(dc->native, rc)) {
        ReportSystem("cannot make the OpenGL context current");
        return false;
    }
    // A frame is drawn per message and free rotation needs all its ticks: never wait for the
    // display's refresh in the swap.
    win32::SwapWithoutVsync();
    return true;
}

bool DeleteRenderingContext(HGLRC rc) {
    if (!rc)
        return false;
    if (win32::CurrentGlContext() == rc)
        win32::MakeGlCurrent(nullptr, nullptr);
    return win32::DeleteGlContext(rc);
}

HGLRC CurrentRenderingContext() {
    return HandleOf(win32::CurrentGlContext());
}
