// Gl.h on every backend: the null handles and the test faults are answered here, the reasons
// the system gives are reported here, and the backend does the rest (Backend.h).
#include "Gl.h"

#include "Backend.h"
#include "PlatformState.h"
#include "Report.h"

HDC GetDeviceContext(HWND window) {
    return window ? backend::DeviceContextOf(window) : nullptr;
}

// A window's device context lives as long as the window.
void ReleaseDeviceContext(HWND, HDC) {}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
    if (!dc || !pfd)
        return 0;
    String error;
    const int format = backend::ChooseFormat(dc, *pfd, error);
    if (format == 0 && !error.empty())
        Report("no pixel format fits: " + error);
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
    if (const int set = backend::FormatOf(dc))
        return set == format ? 1 : 0;
    String error;
    if (!backend::SetFormat(dc, format, *pfd, error)) {
        Report("cannot set the pixel format: " + error);
        return 0;
    }
    return 1;
}

bool SwapBuffers(HDC dc) {
    return dc && backend::Present(dc);
}

bool FrameWaitsForDisplay(HDC dc) {
    return dc && backend::FrameWaits(dc);
}

HGLRC CreateRenderingContext(HDC dc) {
    if (!dc)
        return nullptr;
    if (backend::FormatOf(dc) == 0) {
        Report("a rendering context needs a pixel format first");
        return nullptr;
    }
    if (ActiveGlFaults().CreateContext) {
        Report("rendering context refused (LUMORA_GL_FAULTS)");
        return nullptr;
    }
    String error;
    HGLRC rc = backend::NewContext(dc, error);
    if (!rc)
        Report("cannot create an OpenGL context: " + error);
    return rc;
}

bool MakeCurrent(HDC dc, HGLRC rc) {
    String error;
    if (!rc)
        return backend::MakeContextCurrent(dc, nullptr, error);
    if (!dc)
        return false;
    if (ActiveGlFaults().MakeCurrent) {
        Report("making the context current refused (LUMORA_GL_FAULTS)");
        return false;
    }
    if (!backend::MakeContextCurrent(dc, rc, error)) {
        Report("cannot make the OpenGL context current: " + error);
        return false;
    }
    return true;
}

bool DeleteRenderingContext(HGLRC rc) {
    if (!rc)
        return false;
    if (backend::CurrentContext() == rc) {
        String error;
        backend::MakeContextCurrent(nullptr, nullptr, error);
    }
    return backend::FreeContext(rc);
}

HGLRC CurrentRenderingContext() {
    return backend::CurrentContext();
}
