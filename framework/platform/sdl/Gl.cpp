// Device contexts, pixel formats and rendering contexts on SDL's GL support. A rendering
// context handle is SDL's own context, so SDL's record of the current one is the only one.
#include "Display.h"
#include "platform/Backend.h"
#include "platform/Gl.h"
#include "platform/Report.h"

namespace {

SDL_GLContext ContextOf(HGLRC rc) {
    return rc;
}

HGLRC HandleOf(SDL_GLContext context) {
    return static_cast<HGLRC>(context);
}

void ReportSdl(const char* what) {
    Report(String(what) + ": " + SDL_GetError());
}

} // namespace

HDC GetDeviceContext(HWND window) {
    return window ? &window->dc : nullptr;
}

void ReleaseDeviceContext(HWND, HDC) {}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
    if (!dc || !pfd)
        return 0;
    const std::uint32_t needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if ((pfd->dwFlags & needed) != needed || pfd->iPixelType != PFD_TYPE_RGBA)
        return 0;
    return 1; // the one format every window is made with
}

int SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd) {
    if (!dc || format != 1 || !pfd)
        return 0;
    if (ActiveGlFaults().SetPixelFormat) {
        Report("pixel format refused (LUMORA_GL_FAULTS)");
        return 0;
    }
    if (dc->pixelFormat != 0)
        return dc->pixelFormat == format ? 1 : 0;
    // Contexts made for this window from now on use the descriptor's sizes.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, pfd->cDepthBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (pfd->dwFlags & PFD_DOUBLEBUFFER) ? 1 : 0);
    dc->pixelFormat = format;
    return 1;
}

bool SwapBuffers(HDC dc) {
    if (!dc || !dc->window)
        return false;
    SDL_GL_SwapWindow(dc->window->sdl);
    return true;
}

HGLRC CreateRenderingContext(HDC dc) {
    if (!dc || !dc->window)
        return nullptr;
    if (dc->pixelFormat == 0) {
        Report("a rendering context needs a pixel format first");
        return nullptr;
    }
    if (ActiveGlFaults().CreateContext) {
        Report("rendering context refused (LUMORA_GL_FAULTS)");
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(dc->window->sdl);
    if (!context) {
        ReportSdl("cannot create an OpenGL context");
        return nullptr;
    }
    // SDL makes a new context current; the caller decides when it becomes current.
    SDL_GL_MakeCurrent(dc->window->sdl, nullptr);
    return HandleOf(context);
}

bool MakeCurrent(HDC dc, HGLRC rc) {
    if (!rc) {
        SDL_GL_MakeCurrent(dc && dc->window ? dc->window->sdl : nullptr, nullptr);
        return true;
    }
    if (!dc || !dc->window)
        return false;
    if (ActiveGlFaults().MakeCurrent) {
        Report("making the context current refused (LUMORA_GL_FAULTS)");
        return false;
    }
    if (SDL_GL_MakeCurrent(dc->window->sdl, ContextOf(rc)) != 0) {
        ReportSdl("cannot make the OpenGL context current");
        return false;
    }
    // A frame is drawn per message and free rotation needs all its ticks: never wait for the
    // display's refresh in the swap.
    SDL_GL_SetSwapInterval(0);
    return true;
}

bool DeleteRenderingContext(HGLRC rc) {
    if (!rc)
        return false;
    if (SDL_GL_GetCurrentContext() == ContextOf(rc))
        SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(ContextOf(rc));
    return true;
}

HGLRC CurrentRenderingContext() {
    return HandleOf(SDL_GL_GetCurrentContext());
}
