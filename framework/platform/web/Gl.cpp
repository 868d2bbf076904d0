// Device contexts, pixel formats and rendering contexts on WebGL 2: a rendering context is a
// WebGL 2 context on the window's canvas with the gl11 layer's context on it. The page shows a
// canvas's frame once the program returns to the browser, so presenting has nothing to do.
// The browser may take a WebGL context away (its GPU process restarting, a driver reset, short
// memory) and give it back: meanwhile the layer keeps the scene and draws nothing, and then
// makes it all again.
#include <emscripten.h>
#include <gl11/Context.h>

#include "State.h"
#include "platform/Backend.h"
#include "platform/Gl.h"

namespace {

// clang-format off
EM_JS(void, SayNoWebGl, (), { Module.lumora.noWebGl(); });
// 0 the context is there, 1 it is lost, 2 it came back without the scene.
EM_JS(void, SayContextLost, (int id, int state), { Module.lumora.contextLost(id, state); });
// emscripten's side of a context given back: the extensions it had turned on, asked for again.
EM_JS(void, RenewExtensions, (EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle), {
    var context = GL.getContext(handle);
    if (context && context.initExtensionsDone && GL.initExtensions) {
        context.initExtensionsDone = false;
        GL.initExtensions(context);
    }
});
// clang-format on

// True keeps the context one the browser may give back (the event's default prevented).
EM_BOOL OnContextLost(int, const void*, void* data) {
    auto* rc = static_cast<RenderingContext*>(data);
    rc->lost = true;
    gl11::ContextLost(rc->layer);
    SayContextLost(static_cast<int>(rc->window->id), 1);
    return EM_TRUE;
}

// The layer makes again all it had, with its context current, and the window is drawn anew.
EM_BOOL OnContextRestored(int, const void*, void* data) {
    auto* rc = static_cast<RenderingContext*>(data);
    RenderingContext* previous = TheBackend().current;
    emscripten_webgl_make_context_current(rc->webgl);
    RenewExtensions(rc->webgl);
    gl11::MakeCurrent(rc->layer);
    rc->lost = !gl11::ContextRestored(rc->layer);
    emscripten_webgl_make_context_current(previous ? previous->webgl : 0);
    gl11::MakeCurrent(previous ? previous->layer : nullptr);
    SayContextLost(static_cast<int>(rc->window->id), rc->lost ? 2 : 0);
    if (!rc->lost)
        backend::FrameWaits(&rc->window->dc);
    return EM_TRUE;
}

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
    // Each frame is drawn whole and read back (F12) in the task that drew it: the browser
    // need not keep a copy of the one it showed.
    attributes.preserveDrawingBuffer = EM_FALSE;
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
    auto* rc = new RenderingContext{webgl, layer, dc->window};
    dc->window->context = rc;
    emscripten_set_webglcontextlost_callback(dc->window->selector.c_str(), rc, EM_FALSE,
                                             OnContextLost);
    emscripten_set_webglcontextrestored_callback(dc->window->selector.c_str(), rc, EM_FALSE,
                                                 OnContextRestored);
    return rc;
}

bool MakeContextCurrent(DeviceContext*, RenderingContext* rc, String& error) {
    BackendState& page = TheBackend();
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
    BackendState& page = TheBackend();
    emscripten_webgl_make_context_current(rc->webgl);
    gl11::DestroyContext(rc->layer);
    emscripten_webgl_make_context_current(0);
    // Its canvas's listeners go with it, the lost and restored ones with them.
    emscripten_webgl_destroy_context(rc->webgl);
    if (rc->window->context == rc)
        rc->window->context = nullptr;
    if (page.current) {
        emscripten_webgl_make_context_current(page.current->webgl);
        gl11::MakeCurrent(page.current->layer);
    }
    delete rc;
    return true;
}

RenderingContext* CurrentContext() {
    return TheBackend().current;
}

} // namespace backend
