// The display: Mesa's EGL on its surfaceless platform, which needs neither a display server nor
// a GPU, with desktop OpenGL bound, so that the framework's OpenGL 1.1 calls reach llvmpipe.
#include "State.h"

#include <EGL/eglext.h>

#include "Egl.h"
#include "platform/Backend.h"

namespace backend {

BackendState* NewState() {
    return new BackendState;
}

bool OpenDisplay(std::string& error) {
    const auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = platformDisplay ? platformDisplay(EGL_PLATFORM_SURFACELESS_MESA,
                                                           EGL_DEFAULT_DISPLAY, nullptr)
                                         : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY) {
        error = "brak platformy surfaceless EGL Mesy";
        return false;
    }
    if (!eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL bez OpenGL: " + null::EglError();
        eglTerminate(display);
        return false;
    }
    TheBackend().display = display;
    return true;
}

void CloseDisplay() {
    BackendState& state = TheBackend();
    eglMakeCurrent(state.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(state.display);
    state.display = EGL_NO_DISPLAY;
}

// Nothing is shown to anyone: boxes are lines on standard error, and the mouse is never
// captured.
bool DisplayVisible() {
    return false;
}

bool MayTearDown() {
    return true;
}

// A screen of the size most displays have, for maximised windows and TScreen.
void ScreenSize(int& width, int& height) {
    width = 1920;
    height = 1080;
}

} // namespace backend
