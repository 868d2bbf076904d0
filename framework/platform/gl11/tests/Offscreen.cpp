// EGL's surfaceless Mesa platform: no X server or GPU needed, llvmpipe draws.
#include "Offscreen.h"

#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include "Scenes.h"

// Sets up the display, configuration and pbuffer once, then lets Start and Stop make and destroy
// contexts on them, one at a time. The first step that fails leaves its reason in failure_ and
// ends the set-up, so Failure() must be empty before Start is called. The layer's context lives
// beside the GLES one and can outlast it through ReplaceGlesContext.
Offscreen::Offscreen() {
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Extension functions are looked up at run time.
    if (getDisplay == nullptr) {
        failure_ = "EGL has no eglGetPlatformDisplayEXT";
        return;
    }
    display_ = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
        failure_ = "no EGL display on Mesa's surfaceless platform";
        return;
    }
    // One configuration has to serve both APIs, so that both kinds of context can use the same
    // pbuffer.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT | EGL_OPENGL_ES3_BIT,
                                 EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display_, attributes, &config_, 1, &count) || count == 0) {
        failure_ = "no EGL configuration for both OpenGL and GLES 3 with RGBA8 and depth 24";
        return;
    }
    const EGLint size[] = {EGL_WIDTH, kFrameWidth, EGL_HEIGHT, kFrameHeight, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config_, size);
    if (surface_ == EGL_NO_SURFACE)
        failure_ = "EGL refused a pbuffer";
}

// The context goes before the surface it draws to, and the display goes last, as the other calls
// need it.
Offscreen::~Offscreen() {
    Stop();
    if (surface_ != EGL_NO_SURFACE)
        eglDestroySurface(display_, surface_);
    if (display_ != EGL_NO_DISPLAY)
        eglTerminate(display_);
}

bool Offscreen::MakeContext(bool gles) {
    // eglCreateContext makes a context for the API bound here, so this has to come first. Without
    // attributes, the desktop request gets EGL's default version.
    eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, gles ? esAttributes : nullptr);
    if (context_ == EGL_NO_CONTEXT || !eglMakeCurrent(display_, surface_, surface_, context_)) {
        failure_ = gles ? "EGL refused a GLES 3 context" : "EGL refused an OpenGL context";
        return false;
    }
    return true;
}

bool Offscreen::Start(Kind kind) {
    const bool gles = kind == Kind::Gl11OnGles;
    if (!MakeContext(gles))
        return false;
    if (gles) {
        // The layer's context is created once the GLES one is current.
        layer_ = gl11::CreateContext();
        if (layer_ == nullptr) {
            failure_ = "the layer refused the GLES context (its message is above)";
            return false;
        }
        gl11::MakeCurrent(layer_);
    }
    return true;
}

bool Offscreen::ReplaceGlesContext() {
    // EGL puts off destroying a context that is still current, so it is released first. The layer
    // is not told here.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    return MakeContext(true);
}

std::string Offscreen::GlesStateTouched() const {
    std::string touched;
    GLfloat clear[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    if (clear[0] != 0 || clear[1] != 0 || clear[2] != 0 || clear[3] != 0)
        touched += " clear colour;";
    // These capabilities all start disabled in a fresh context.
    for (GLenum cap : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE})
        if (glIsEnabled(cap))
            touched += " capability " + std::to_string(cap) + ";";
    const struct {
        GLenum pname;
        const char* name;
    } bindings[] = {{GL_TEXTURE_BINDING_2D, "texture"},
                    {GL_CURRENT_PROGRAM, "program"},
                    {GL_ARRAY_BUFFER_BINDING, "array buffer"},
                    {GL_VERTEX_ARRAY_BINDING, "vertex array"}};
    for (const auto& b : bindings) {
        GLint name = 0;
        glGetIntegerv(b.pname, &name);
        if (name != 0)
            touched += std::string(" ") + b.name + " bound;";
    }
    // Probes the low numbers, which drivers usually hand out first, to find objects that were made
    // but are no longer bound.
    for (GLuint name = 1; name <= 8; ++name)
        if (glIsTexture(name) || glIsProgram(name) || glIsBuffer(name))
            touched += " object " + std::to_string(name) + " made;";
    return touched;
}

// Resetting both handles lets the destructor call this again after a test already has. The layer's
// context is destroyed while the GLES context is still there.
void Offscreen::Stop() {
    if (layer_ != nullptr) {
        gl11::DestroyContext(layer_);
        layer_ = nullptr;
    }
    if (context_ != EGL_NO_CONTEXT) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        context_ = EGL_NO_CONTEXT;
    }
}
