// The state of one gl11 context: everything OpenGL 1.1 keeps that GLES 3 does not, in one
// object, so that a backend can make it current together with its GLES context. The calls'
// entry points (the *Calls.cpp files) reach it through Do() and Now() below.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "../include/gl11/Api.h"
#include "../include/gl11/Context.h"
#include "DisplayLists.h"
#include "GlesState.h"
#include "Lighting.h"
#include "Math.h"
#include "Renderer.h"
#include "Textures.h"

namespace gl11 {

struct MatrixStack {
    explicit MatrixStack(size_t max) : max(max) {}
    std::vector<Mat4> below; // the pushed matrices
    Mat4 top = Identity();
    size_t max;
};

struct PixelStore {
    GLint alignment = 4, rowLength = 0, skipRows = 0, skipPixels = 0;
};

// The capabilities glEnable switches that the layer keeps itself (GLES has the others).
struct Switches {
    bool texture2D = false, fog = false, alphaTest = false;
    bool pointSmooth = false, lineSmooth = false, polygonSmooth = false;
    bool offsetLine = false, offsetPoint = false;
};

struct FogState {
    GLenum mode = GL_EXP;
    float density = 1, start = 0, end = 1;
    Vec4 color{0, 0, 0, 0};
};

class Context {
  public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    bool Initialise() { return renderer.Initialise(); }

    // Whether the context has its GLES context: while it is lost, calls keep the state and
    // make no GLES call, and drawing draws nothing.
    bool Live() const { return !lost_; }
    // Forgets every GLES name, without calling GLES.
    void Lose();
    // Makes again every GLES object and sets GLES's state, on the fresh GLES context that is
    // current; false, having said why on standard error, when GLES refuses.
    bool Restore();

    // The first error since glGetError last read it is kept.
    void Error(GLenum error) {
        if (error_ == GL_NO_ERROR)
            error_ = error;
    }
    GLenum TakeError() {
        const GLenum e = error_;
        error_ = GL_NO_ERROR;
        return e;
    }
    // Writes "gl11: text" on standard error (the browser's console), once per text.
    void Notice(const std::string& text);

    MatrixStack& Stack(GLenum mode);
    MatrixStack& CurrentStack() { return Stack(matrixMode); }
    // Called after any matrix changes.
    void MatricesChanged() { derivedValid_ = false; }
    const Mat4& ModelviewProjection();
    const Mat4& Normals();

    DrawState CurrentDrawState();
    // Queues a primitive's triangles, lines or points for GLES (Renderer::Draw).
    void Draw(GLenum mode, const std::vector<GpuVertex>& vertices, const DrawState& state);
    // Draws the queued primitives: before any GLES call that changes what GLES draws with,
    // draws or reads what it drew (glClear, glReadPixels), and at glFlush and glFinish, so that
    // each is drawn as it was given. A frame is shown after glFlush, as OpenGL has it.
    void DrawQueued() { renderer.Flush(textures.BoundGles()); }
    // Whether GLES is there to be called, the queued primitives drawn first.
    bool ReachGles() {
        DrawQueued();
        return Live();
    }

    LightingState lighting;
    MatrixStack modelview{32}, projection{8}, texture{8};
    GLenum matrixMode = GL_MODELVIEW;
    Switches switches;
    FogState fog;

    Vec4 color{1, 1, 1, 1};
    Vec3 normal{0, 0, 1};
    Vec4 texCoord{0, 0, 0, 1};

    bool insideBeginEnd = false;
    GLenum primitive = GL_POINTS;
    std::vector<GpuVertex> vertices; // of the primitive between glBegin and glEnd
    Assembled assembled;             // of the last glEnd, kept so that its memory is reused

    GLenum shadeModel = GL_SMOOTH;
    GLenum polygonMode[2] = {GL_FILL, GL_FILL}; // front, back
    GlesState gles;
    float pointSize = 1; // within GLES's range
    float lineWidth = 1; // as the program set it (gles.lineWidth: as GLES draws it)
    float lineWidthRange[2] = {1, 1}, pointSizeRange[2] = {1, 1}; // GLES's
    GLenum alphaFunc = GL_ALWAYS;
    float alphaRef = 0;
    GLenum envMode = GL_MODULATE;
    Vec4 envColor{0, 0, 0, 0};
    GLenum hints[5] = {GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE};

    GLenum readBuffer = GL_BACK;
    PixelStore pack, unpack;
    GLint maxTextureSize = 0, maxViewport[2] = {0, 0};

    GlesErrors glesErrors;
    Textures textures{glesErrors};
    DisplayLists lists;
    Renderer renderer{glesErrors};
    std::string strings[4]; // GL_VENDOR, GL_RENDERER, GL_VERSION, GL_EXTENSIONS

  private:
    bool lost_ = false;
    GLenum error_ = GL_NO_ERROR;
    std::set<std::string> noticed_;
    bool derivedValid_ = false;
    Mat4 modelviewProjection_, normals_;
};

// The current context: null when none is.
Context* Current();

// Runs a call on the current context, or records it while a display list is compiled (and
// runs it as well under GL_COMPILE_AND_EXECUTE). Without a current context a call does
// nothing, as in OpenGL. Calls that OpenGL forbids between glBegin and glEnd report
// GL_INVALID_OPERATION there instead of running; those allowed pass kAnywhere.
constexpr bool kAnywhere = false;
template <class F> void Do(F&& f, bool outsideBeginEnd = true) {
    Context* c = Current();
    if (c == nullptr)
        return;
    if (c->lists.Compiling()) {
        c->lists.Record({outsideBeginEnd, std::function<void(Context&)>(f)});
        if (!c->lists.ExecuteToo())
            return;
    }
    if (outsideBeginEnd && c->insideBeginEnd) {
        c->Error(GL_INVALID_OPERATION);
        return;
    }
    f(*c);
}

// Runs a call that is never compiled into a display list (queries, names, pixel storage),
// returning `fallback` without a context or between glBegin and glEnd.
template <class R, class F> R Now(R fallback, F&& f) {
    Context* c = Current();
    if (c == nullptr)
        return fallback;
    if (c->insideBeginEnd) {
        c->Error(GL_INVALID_OPERATION);
        return fallback;
    }
    return f(*c);
}
template <class F> void Now(F&& f) {
    Now(0, [&f](Context& c) {
        f(c);
        return 0;
    });
}

} // namespace gl11
