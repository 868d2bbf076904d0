// Rasterisation and the per-fragment operations: what GLES does itself is checked, kept
// (GlesState.h) and passed on to it; polygon modes, point sizes and the alpha test are the
// layer's alone.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Context.h"

using namespace gl11;

namespace {

// These entry points set rasterisation and per-fragment state. Most hand a lambda to Do, which
// tests its arguments, returns through c.Error with nothing stored when one is bad, and otherwise
// writes the context before asking c.ReachGles() whether to make the matching GLES call. The kept
// copy is therefore current even when GLES is not reached. Polygon modes, point size, the alpha
// test and hints end in the context and make no GLES call. Flush and finish go through Now instead
// and keep nothing.
bool IsComparison(GLenum func) {
    // The comparison enums are consecutive, GL_NEVER 0x0200 to GL_ALWAYS 0x0207, so a range test
    // covers them.
    return func >= GL_NEVER && func <= GL_ALWAYS;
}

// The blending factors GLES takes, for source and destination alike.
bool IsBlendFactor(GLenum factor) {
    // GL_ZERO and GL_ONE are 0 and 1, apart from the two consecutive runs, 0x0300 to 0x0308 and
    // 0x8001 to 0x8004, so each group needs its own test.
    return factor == GL_ZERO || factor == GL_ONE ||
           (factor >= GL_SRC_COLOR && factor <= GL_SRC_ALPHA_SATURATE) ||
           (factor >= GL_CONSTANT_COLOR && factor <= GL_ONE_MINUS_CONSTANT_ALPHA);
}

// Gives the slot in c.hints, 0 to 4, or -1 for an unknown target. lglHint must test for -1 before
// it indexes.
int HintIndex(GLenum target) {
    switch (target) {
    case GL_PERSPECTIVE_CORRECTION_HINT:
        return 0;
    case GL_POINT_SMOOTH_HINT:
        return 1;
    case GL_LINE_SMOOTH_HINT:
        return 2;
    case GL_POLYGON_SMOOTH_HINT:
        return 3;
    case GL_FOG_HINT:
        return 4;
    default:
        return -1;
    }
}

float Clamp01(float v) {
    return std::min(std::max(v, 0.0f), 1.0f);
}

// "GLES draws lines 1 .. 1 pixels wide at most".
std::string RangeNotice(const char* call, const char* what, const float range[2]) {
    // snprintf stops at the buffer's size and terminates the text, so a long name shortens the
    // notice and cannot overrun it.
    char text[128];
    std::snprintf(text, sizeof text, "%s: GLES draws %s %g .. %g pixels wide at most", call, what,
                  static_cast<double>(range[0]), static_cast<double>(range[1]));
    return text;
}

} // namespace

void lglViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Do([=](Context& c) {
        if (width < 0 || height < 0)
            return c.Error(GL_INVALID_VALUE);
        // GLES keeps the size within its largest viewport, and so answers queries.
        const GLint v[4] = {x, y, std::min(width, c.maxViewport[0]),
                            std::min(height, c.maxViewport[1])};
        // The reduced size is what is stored: with a largest viewport of 4096, a width of 5000 is
        // kept and sent as 4096. The origin is not limited.
        std::copy(v, v + 4, c.gles.viewport);
        if (c.ReachGles())
            glViewport(v[0], v[1], v[2], v[3]);
    });
}

void lglScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    Do([=](Context& c) {
        if (width < 0 || height < 0)
            return c.Error(GL_INVALID_VALUE);
        // Unlike the viewport, the box is kept exactly as given; only a negative size is refused.
        const GLint v[4] = {x, y, width, height};
        std::copy(v, v + 4, c.gles.scissor);
        if (c.ReachGles())
            glScissor(x, y, width, height);
    });
}

void lglPolygonMode(GLenum face, GLenum mode) {
    Do([=](Context& c) {
        const bool faceOk = face == GL_FRONT || face == GL_BACK || face == GL_FRONT_AND_BACK;
        if (!faceOk || (mode != GL_POINT && mode != GL_LINE && mode != GL_FILL))
            return c.Error(GL_INVALID_ENUM);
        // Slot 0 is the front face and slot 1 the back. GL_FRONT_AND_BACK passes both tests and so
        // sets both slots.
        if (face != GL_BACK)
            c.polygonMode[0] = mode;
        if (face != GL_FRONT)
            c.polygonMode[1] = mode;
    });
}

void lglPolygonOffset(GLfloat factor, GLfloat units) {
    Do([=](Context& c) {
        // Every factor and offset is legal, negative ones included, so there is no error path
        // here.
        c.gles.offsetFactor = factor;
        c.gles.offsetUnits = units;
        if (c.ReachGles())
            glPolygonOffset(factor, units);
    });
}

void lglCullFace(GLenum mode) {
    Do([=](Context& c) {
        if (mode != GL_FRONT && mode != GL_BACK && mode != GL_FRONT_AND_BACK)
            return c.Error(GL_INVALID_ENUM);
        c.gles.cullMode = mode;
        if (c.ReachGles())
            glCullFace(mode);
    });
}

void lglFrontFace(GLenum mode) {
    Do([=](Context& c) {
        if (mode != GL_CW && mode != GL_CCW)
            return c.Error(GL_INVALID_ENUM);
        c.gles.frontFace = mode;
        if (c.ReachGles())
            glFrontFace(mode);
    });
}

void lglLineWidth(GLfloat width) {
    Do([=](Context& c) {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // widths.
        if (!(width > 0))
            return c.Error(GL_INVALID_VALUE);
        // Two widths are kept: the one asked for here, and the one GLES can draw in c.gles. With a
        // range of 1 to 1, a width of 3 leaves lineWidth at 3, gles.lineWidth at 1, and gives a
        // notice.
        c.lineWidth = width;
        const float drawn = std::min(std::max(width, c.lineWidthRange[0]), c.lineWidthRange[1]);
        if (drawn != width)
            c.Notice(RangeNotice("glLineWidth", "lines", c.lineWidthRange));
        c.gles.lineWidth = drawn;
        if (c.ReachGles())
            glLineWidth(drawn);
    });
}

void lglPointSize(GLfloat size) {
    Do([=](Context& c) {
        if (!(size > 0))
            return c.Error(GL_INVALID_VALUE);
        const float drawn = std::min(std::max(size, c.pointSizeRange[0]), c.pointSizeRange[1]);
        if (drawn != size)
            c.Notice(RangeNotice("glPointSize", "points", c.pointSizeRange));
        // GLES 3 has no glPointSize; the vertex shader sets gl_PointSize from a uniform. Only the
        // size limited to the range is kept.
        c.pointSize = drawn;
    });
}

void lglAlphaFunc(GLenum func, GLclampf ref) {
    Do([=](Context& c) {
        if (!IsComparison(func))
            return c.Error(GL_INVALID_ENUM);
        // GLES 3 has no alpha test, so nothing is sent. The comparison is compiled into the
        // fragment shader, while the reference is a uniform and can change without another
        // program.
        c.alphaFunc = func;
        c.alphaRef = Clamp01(ref);
    });
}

void lglDepthFunc(GLenum func) {
    Do([=](Context& c) {
        if (!IsComparison(func))
            return c.Error(GL_INVALID_ENUM);
        c.gles.depthFunc = func;
        if (c.ReachGles())
            glDepthFunc(func);
    });
}

void lglDepthMask(GLboolean flag) {
    Do([=](Context& c) {
        // Any nonzero flag is kept as GL_TRUE, so the stored value can be compared directly.
        c.gles.depthMask = flag ? GL_TRUE : GL_FALSE;
        if (c.ReachGles())
            glDepthMask(flag);
    });
}

void lglDepthRange(GLclampd zNear, GLclampd zFar) {
    Do([=](Context& c) {
        // GLES takes the range as floats, so the doubles are narrowed and then limited to 0 .. 1.
        // Near may be larger than far: 1 and 0 stay in that order and reverse the depth.
        c.gles.depthRange[0] = Clamp01(static_cast<float>(zNear));
        c.gles.depthRange[1] = Clamp01(static_cast<float>(zFar));
        if (c.ReachGles())
            glDepthRangef(c.gles.depthRange[0], c.gles.depthRange[1]);
    });
}

void lglBlendFunc(GLenum sfactor, GLenum dfactor) {
    Do([=](Context& c) {
        // Both factors are tested before either is stored, so a bad destination leaves the old
        // source in place.
        if (!IsBlendFactor(sfactor) || !IsBlendFactor(dfactor))
            return c.Error(GL_INVALID_ENUM);
        c.gles.blendSrc = sfactor;
        c.gles.blendDst = dfactor;
        if (c.ReachGles())
            glBlendFunc(sfactor, dfactor);
    });
}

void lglColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) {
    Do([=](Context& c) {
        const GLboolean mask[4] = {red, green, blue, alpha};
        for (int i = 0; i < 4; ++i)
            c.gles.colorMask[i] = mask[i] ? GL_TRUE : GL_FALSE;
        if (c.ReachGles())
            glColorMask(red, green, blue, alpha);
    });
}

void lglHint(GLenum target, GLenum mode) {
    Do([=](Context& c) {
        const int i = HintIndex(target);
        if (i < 0 || (mode != GL_DONT_CARE && mode != GL_FASTEST && mode != GL_NICEST))
            return c.Error(GL_INVALID_ENUM);
        // A hint is only remembered; no GLES call follows from it here.
        c.hints[i] = mode;
    });
}

void lglClear(GLbitfield mask) {
    Do([=](Context& c) {
        if (c.ReachGles())
            glClear(mask);
    });
}

void lglClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    Do([=](Context& c) {
        const float color[4] = {Clamp01(red), Clamp01(green), Clamp01(blue), Clamp01(alpha)};
        // The limited colour is both kept and sent, so the context and GLES agree: a red of 1.5 is
        // 1 in both.
        std::copy(color, color + 4, c.gles.clearColor);
        if (c.ReachGles())
            glClearColor(color[0], color[1], color[2], color[3]);
    });
}

void lglClearDepth(GLclampd depth) {
    Do([=](Context& c) {
        c.gles.clearDepth = Clamp01(static_cast<float>(depth));
        if (c.ReachGles())
            glClearDepthf(c.gles.clearDepth);
    });
}

void lglFlush() {
#ifdef __EMSCRIPTEN__
    // glFlush promises only that the commands finish in finite time. A browser sends WebGL's
    // commands on when the task that issued them ends, and shows the frame only then, so a
    // gl.flush() each frame costs time and changes nothing one can see or read back. The
    // layer's queued primitives are drawn.
    Now([](Context& c) { c.DrawQueued(); });
#else
    // OpenGL does not compile glFlush or glFinish into display lists, so both use Now and not Do.
    Now([](Context& c) {
        if (c.ReachGles())
            glFlush();
    });
#endif
}

void lglFinish() {
    // There is no separate browser branch here: glFinish must wait until the commands are
    // complete, which drawing the layer's queue alone would not do.
    Now([](Context& c) {
        if (c.ReachGles())
            glFinish();
    });
}
