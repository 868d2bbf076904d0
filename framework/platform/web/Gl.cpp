// Device contexts, pixel formats and rendering contexts on WebGL 2: a rendering context is a
// WebGL 2 context on the window's canvas with the gl11 layer's context on it. The page shows a
// canvas's frame once the program returns to the browser, so presenting has nothing to do.
#include <emscripten.h>
#include <gl11/Context.h>

#include "Web.h"
#include "platform/Backend.h"
#include "platform/Gl.h"

namespace {

// clang-format off
EM_JS(void, SayNoWebGl, (), { Module.lumora.noWebGl(); });
// clang-format on

} // namespace

namespace backend {

DeviceContext* DeviceContextOf(NativeWindow* window) {
    return &window->dc;
}

// A WebGL canvas has one format: a window's surface in RGBA, double-buffered by the browser,
// with or without depth.
int ChooseFormat(DeviceContext*, const PixelFormatDescriptor& pfd, String& error) {
    const bool onCanvas = (pfd.dwFlags & PFD_DRAW_TO_WINDOW) && (pfd.dwFlags & PFD_SUPPORT_OPENGL);
    if (!onCanvas || pfd.iPixelType != PFD_TYPE_RGBA) {
        error = "a WebGL canvas is drawn in RGBA by OpenGL";
        return 0;
    }
    return 1;
}

// The one format, as ChooseFormat answered it: only whether the canvas has depth is the
// descriptor's.
bool SetFormat(DeviceContext* dc, int format, const PixelFormatDescriptor& pfd, String&) {
    dc->depth = pfd.cDepthBits > 0;
    dc->pixelFormat = format;
    return true;
}

int FormatOf(DeviceContext* dc) {
    return dc->pixelFormat;
}

bool Present(DeviceContext*) {
    return true;
}

RenderingContext* NewContext(DeviceContext* dc, String& error) {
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
        // The program's box says it has no context; the page says what to do about it.
        SayNoWebGl();
        error = "no WebGL 2 context (" + std::to_string(webgl) + ")";
        return nullptr;
    }
    // The layer's context is made with its WebGL context current; the previous one comes back.
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE previous = emscripten_webgl_get_current_context();
    emscripten_webgl_make_context_current(webgl);
    gl11::Context* layer = gl11::CreateContext();
    emscripten_webgl_make_context_current(previous);
    if (!layer) {
        emscripten_webgl_destroy_context(webgl);
        error = "the OpenGL 1.1 layer cannot start on WebGL 2";
        return nullptr;
    }
    return new RenderingContext{webgl, layer};
}

bool MakeContextCurrent(DeviceContext*, RenderingContext* rc, String& error) {
    BackendState& page = web::ThePage();
    if (!rc) {
        gl11::MakeCurrent(nullptr);
        emscripten_webgl_make_context_current(0);
        page.current = nullptr;
        return true;
    }
    if (emscripten_webgl_make_context_current(rc->webgl) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "the WebGL context cannot be made current";
        return false;
    }
    gl11::MakeCurrent(rc->layer);
    page.current = rc;
    return true;
}

// The portable layer frees only a context that is not current; the one that is stays so.
bool FreeContext(RenderingContext* rc) {
    BackendState& page = web::ThePage();
    emscripten_webgl_make_context_current(rc->webgl);
    gl11::DestroyContext(rc->layer);
    emscripten_webgl_make_context_current(0);
    emscripten_webgl_destroy_context(rc->webgl);
    if (page.current) {
        emscripten_webgl_make_context_current(page.current->webgl);
        gl11::MakeCurrent(page.current->layer);
    }
    delete rc;
    return true;
}

RenderingContext* CurrentContext() {
    return web::ThePage().current;
}

} // namespace backend
