// Device contexts, pixel formats and rendering contexts on SDL's GL support. Every window is
// made with the one format the framework asks for (see OpenDisplay), so there is one format to
// choose; a rendering context handle is SDL's own context, so SDL's record of the current one
// is the only one.
#include "State.h"
#include "platform/Backend.h"
#include "platform/Gl.h"

namespace backend {

DeviceContext* DeviceContextOf(NativeWindow* window) {
    return &window->dc;
}

int ChooseFormat(DeviceContext*, const PixelFormatDescriptor& pfd, String&) {
    const std::uint32_t needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if ((pfd.dwFlags & needed) != needed || pfd.iPixelType != PFD_TYPE_RGBA)
        return 0;
    return 1;
}

int FormatOf(DeviceContext* dc) {
    return dc->pixelFormat;
}

bool SetFormat(DeviceContext* dc, int format, const PixelFormatDescriptor& pfd, String& error) {
    if (format != 1) {
        error = "no such pixel format";
        return false;
    }
    // Contexts made for this window from now on use the descriptor's sizes.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, pfd.cDepthBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (pfd.dwFlags & PFD_DOUBLEBUFFER) ? 1 : 0);
    dc->pixelFormat = format;
    return true;
}

bool Present(DeviceContext* dc) {
    SDL_GL_SwapWindow(dc->window->sdl);
    return true;
}

// Every frame swapped is shown.
bool FrameWaits(DeviceContext*) {
    return false;
}

RenderingContext* NewContext(DeviceContext* dc, String& error) {
    SDL_GLContext context = SDL_GL_CreateContext(dc->window->sdl);
    if (!context) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL makes a new context current; the caller decides when it becomes current.
    SDL_GL_MakeCurrent(dc->window->sdl, nullptr);
    return static_cast<RenderingContext*>(context);
}

bool MakeContextCurrent(DeviceContext* dc, RenderingContext* rc, String& error) {
    if (!rc) {
        SDL_GL_MakeCurrent(dc ? dc->window->sdl : nullptr, nullptr);
        return true;
    }
    if (SDL_GL_MakeCurrent(dc->window->sdl, rc) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    return true;
}

bool FreeContext(RenderingContext* rc) {
    SDL_GL_DeleteContext(rc);
    return true;
}

RenderingContext* CurrentContext() {
    return static_cast<RenderingContext*>(SDL_GL_GetCurrentContext());
}

} // namespace backend
