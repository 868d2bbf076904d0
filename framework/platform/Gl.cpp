// Device contexts, pixel formats and rendering contexts on SDL's GL support.
#include "Gl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Display.h"

struct RenderingContext {
    SDL_GLContext context = nullptr;
};

namespace {

GlFaults FaultsFromEnvironment() {
    GlFaults faults;
    if (const char* list = std::getenv("LUMORA_GL_FAULTS")) {
        faults.SetPixelFormat = std::strstr(list, "pixelformat") != nullptr;
        faults.CreateContext = std::strstr(list, "context") != nullptr;
        faults.MakeCurrent = std::strstr(list, "current") != nullptr;
    }
    return faults;
}

HGLRC current_ = nullptr; // the context made current here last, if it still is

GlFaults& Faults() {
    static GlFaults faults = FaultsFromEnvironment();
    return faults;
}

void Report(const char* what) {
    std::fprintf(stderr, "lumora: %s: %s\n", what, SDL_GetError());
}

} // namespace

void SetGlFaults(GlFaults faults) {
    Faults() = faults;
}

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
    if (Faults().SetPixelFormat) {
        std::fprintf(stderr, "lumora: pixel format refused (LUMORA_GL_FAULTS)\n");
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
        std::fprintf(stderr, "lumora: a rendering context needs a pixel format first\n");
        return nullptr;
    }
    if (Faults().CreateContext) {
        std::fprintf(stderr, "lumora: rendering context refused (LUMORA_GL_FAULTS)\n");
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(dc->window->sdl);
    if (!context) {
        Report("cannot create an OpenGL context");
        return nullptr;
    }
    // SDL makes a new context current; the caller decides when it becomes current.
    SDL_GL_MakeCurrent(dc->window->sdl, nullptr);
    current_ = nullptr;
    return new RenderingContext{context};
}

bool MakeCurrent(HDC dc, HGLRC rc) {
    if (!rc) {
        SDL_GL_MakeCurrent(dc && dc->window ? dc->window->sdl : nullptr, nullptr);
        current_ = nullptr;
        return true;
    }
    if (!dc || !dc->window)
        return false;
    if (Faults().MakeCurrent) {
        std::fprintf(stderr, "lumora: making the context current refused (LUMORA_GL_FAULTS)\n");
        return false;
    }
    if (SDL_GL_MakeCurrent(dc->window->sdl, rc->context) != 0) {
        current_ = nullptr;
        Report("cannot make the OpenGL context current");
        return false;
    }
    // A frame is drawn per message and free rotation needs all its ticks: never wait for the
    // display's refresh in the swap.
    SDL_GL_SetSwapInterval(0);
    current_ = rc;
    return true;
}

bool DeleteRenderingContext(HGLRC rc) {
    if (!rc)
        return false;
    if (current_ == rc) {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        current_ = nullptr;
    }
    SDL_GL_DeleteContext(rc->context);
    delete rc;
    return true;
}

HGLRC CurrentRenderingContext() {
    return current_;
}
