// Device contexts, pixel formats and rendering contexts on WebGL 2: a rendering context is a
// WebGL 2 context on the window's canvas with the gl11 layer's context on it. The page shows a
// canvas's frame once the program returns to the browser, so a swap has nothing to do.
#include <gl11/Context.h>

#include "Web.h"
#include "platform/Backend.h"
#include "platform/Gl.h"
#include "platform/Report.h"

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
    return 1; // the one format of a WebGL canvas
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
    dc->depth = pfd->cDepthBits > 0;
    dc->pixelFormat = format;
    return 1;
}

bool SwapBuffers(HDC dc) {
    return dc && dc->window;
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
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = dc->depth ? EM_TRUE : EM_FALSE;
    attributes.antialias = EM_FALSE;
    // A frame read back (F12) after the browser showed it is still there.
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl =
        emscripten_webgl_create_context(dc->window->selector.c_str(), &attributes);
    if (webgl <= 0) {
        Report("cannot create a WebGL 2 context (" + std::to_string(webgl) + ")");
        return nullptr;
    }
    // The layer's context is made with its WebGL context current; the previous one comes back.
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE previous = emscripten_webgl_get_current_context();
    emscripten_webgl_make_context_current(webgl);
    gl11::Context* layer = gl11::CreateContext();
    emscripten_webgl_make_context_current(previous);
    if (!layer) {
        emscripten_webgl_destroy_context(webgl);
        return nullptr;
    }
    return new RenderingContext{webgl, layer};
}

bool MakeCurrent(HDC dc, HGLRC rc) {
    web::Page& page = web::ThePage();
    if (!rc) {
        gl11::MakeCurrent(nullptr);
        emscripten_webgl_make_context_current(0);
        page.current = nullptr;
        return true;
    }
    if (!dc || !dc->window)
        return false;
    if (ActiveGlFaults().MakeCurrent) {
        Report("making the context current refused (LUMORA_GL_FAULTS)");
        return false;
    }
    if (emscripten_webgl_make_context_current(rc->webgl) != EMSCRIPTEN_RESULT_SUCCESS) {
        Report("cannot make the WebGL context current");
        return false;
    }
    gl11::MakeCurrent(rc->layer);
    page.current = rc;
    return true;
}

bool DeleteRenderingContext(HGLRC rc) {
    if (!rc)
        return false;
    web::Page& page = web::ThePage();
    emscripten_webgl_make_context_current(rc->webgl);
    gl11::DestroyContext(rc->layer);
    emscripten_webgl_make_context_current(0);
    emscripten_webgl_destroy_context(rc->webgl);
    if (page.current == rc)
        page.current = nullptr;
    else if (page.current) { // what was current stays so
        emscripten_webgl_make_context_current(page.current->webgl);
        gl11::MakeCurrent(page.current->layer);
    }
    delete rc;
    return true;
}

HGLRC CurrentRenderingContext() {
    return web::ThePage().current;
}
