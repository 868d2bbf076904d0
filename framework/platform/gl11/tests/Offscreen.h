// Offscreen OpenGL on Mesa through EGL, with no window system: a pbuffer of the test's frame
// size and, for each scene, a fresh context of one of two kinds, a desktop compatibility one
// for Mesa's fixed-function pipeline or a GLES 3 one with a gl11 layer context beside it.
#pragma once

#include <EGL/egl.h>

#include <string>

#include <gl11/Context.h>

class Offscreen {
  public:
    Offscreen();
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // Empty when the display, the configuration and the pbuffer were made; else why not.
    const std::string& Failure() const { return failure_; }

    enum class Kind { MesaFixedFunction, Gl11OnGles };
    // Makes a new context of the kind current (for Gl11OnGles, the layer's too); false, with
    // Failure() saying why, when EGL or the layer refuses it.
    bool Start(Kind kind);
    // Destroys the context Start made.
    void Stop();

    // The layer's context of a Gl11OnGles start.
    gl11::Context* Layer() const { return layer_; }
    // Destroys the GLES context, as a lost one is gone, and makes a fresh GLES 3 context
    // current in its place; the layer's context is kept. False, with Failure(), when refused.
    bool ReplaceGlesContext();
    // What of the current GLES context's state differs from a fresh context's (the clear
    // colour, capabilities, bindings, program), read from GLES itself; empty when nothing does.
    std::string GlesStateTouched() const;

  private:
    bool MakeContext(bool gles);

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    gl11::Context* layer_ = nullptr;
    std::string failure_;
};
