// Device contexts, pixel formats and rendering contexts on EGL: a format is an EGL config with a
// pbuffer and desktop OpenGL, a device context's surface a pbuffer of its window's size, and a
// rendering context handle EGL's own, so EGL's record of the current one is the only one.
#include "State.h"

#include <cstdio>

#include "Egl.h"
#include "platform/Backend.h"
#include "platform/PixelFormat.h"

namespace {

EGLDisplay Display() {
    return TheBackend().display;
}

EGLContext Native(RenderingContext* rc) {
    return reinterpret_cast<EGLContext>(rc);
}

EGLSurface NewSurface(const DeviceContext& dc) {
    const EGLint size[] = {EGL_WIDTH, dc.window->width, EGL_HEIGHT, dc.window->height, EGL_NONE};
    return eglCreatePbufferSurface(Display(), dc.config, size);
}

} // namespace

std::string null::EglError() {
    char text[32];
    std::snprintf(text, sizeof text, "EGL error 0x%04X", static_cast<unsigned>(eglGetError()));
    return text;
}

void null::ResizeSurface(DeviceContext& dc) {
    if (dc.surface == EGL_NO_SURFACE)
        return;
    EGLSurface old = dc.surface;
    EGLSurface made = NewSurface(dc);
    if (made == EGL_NO_SURFACE)
        return; // the old size stays, which the frames are then clipped to
    if (eglGetCurrentSurface(EGL_DRAW) == old)
        eglMakeCurrent(Display(), made, made, eglGetCurrentContext());
    eglDestroySurface(Display(), old);
    dc.surface = made;
}

void null::FreeSurface(DeviceContext& dc) {
    if (dc.surface == EGL_NO_SURFACE)
        return;
    if (eglGetCurrentSurface(EGL_DRAW) == dc.surface)
        eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(Display(), dc.surface);
    dc.surface = EGL_NO_SURFACE;
}

namespace backend {

DeviceContext* DeviceContextOf(NativeWindow* window) {
    return &window->dc;
}

int ChooseFormat(DeviceContext*, const PixelFormatDescriptor& pfd, std::string& error) {
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_DEPTH_SIZE,
                             pfd.cDepthBits,
                             EGL_STENCIL_SIZE,
                             pfd.cStencilBits,
                             EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0, id = 0;
    if (!eglChooseConfig(Display(), wanted, &config, 1, &found) || found < 1 ||
        !eglGetConfigAttrib(Display(), config, EGL_CONFIG_ID, &id) || id <= 0) {
        error = "no EGL config for the format (" + null::EglError() + ")";
        return 0;
    }
    return id;
}

int FormatOf(DeviceContext* dc) {
    return dc->pixelFormat;
}

bool SetFormat(DeviceContext* dc, int format, const PixelFormatDescriptor&, std::string& error) {
    const EGLint wanted[] = {EGL_CONFIG_ID, format, EGL_NONE};
    EGLint found = 0;
    if (!eglChooseConfig(Display(), wanted, &dc->config, 1, &found) || found < 1) {
        error = "no EGL config " + std::to_string(format) + " (" + null::EglError() + ")";
        return false;
    }
    dc->surface = NewSurface(*dc);
    if (dc->surface == EGL_NO_SURFACE) {
        error = "no pbuffer for the window (" + null::EglError() + ")";
        return false;
    }
    dc->pixelFormat = format;
    return true;
}

// A pbuffer has nothing to show: the frame stays in its one buffer, where it is read back.
bool Present(DeviceContext*) {
    return true;
}

// No one waits for a frame of an offscreen surface.
bool FrameWaits(DeviceContext*) {
    return false;
}

RenderingContext* NewContext(DeviceContext* dc, std::string& error) {
    EGLContext context = eglCreateContext(Display(), dc->config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        error = null::EglError();
        return nullptr;
    }
    return reinterpret_cast<RenderingContext*>(context);
}

bool MakeContextCurrent(DeviceContext* dc, RenderingContext* rc, std::string& error) {
    if (!rc) {
        eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        return true;
    }
    if (eglMakeCurrent(Display(), dc->surface, dc->surface, Native(rc)))
        return true;
    error = null::EglError();
    return false;
}

bool FreeContext(RenderingContext* rc) {
    return eglDestroyContext(Display(), Native(rc)) == EGL_TRUE;
}

RenderingContext* CurrentContext() {
    return reinterpret_cast<RenderingContext*>(eglGetCurrentContext());
}

} // namespace backend
