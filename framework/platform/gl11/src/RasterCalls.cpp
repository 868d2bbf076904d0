// Rasterisation and the per-fragment operations: what GLES does itself is passed on to it (and
// GLES reports its errors); polygon modes, point sizes and the alpha test are the layer's.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Context.h"

using namespace gl11;

namespace {

bool IsComparison(GLenum func) {
    // Relies on the eight comparison enums being consecutive, from GL_NEVER to GL_ALWAYS.
    return func >= GL_NEVER && func <= GL_ALWAYS;
}

// The index into c.hints, or -1 for an unknown target. LayerValues in QueryCalls.cpp reads the
// hints back by the same order, so the two must change together.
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
    char text[128];
    // A longer text is cut to fit the buffer and still ends in a null. The floats are cast because
    // %g takes doubles.
    std::snprintf(text, sizeof text, "%s: GLES draws %s %g .. %g pixels wide at most", call, what,
                  static_cast<double>(range[0]), static_cast<double>(range[1]));
    return text;
}

} // namespace

void lglViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Do([=](Context&) { glViewport(x, y, width, height); });
}

void lglScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    Do([=](Context&) { glScissor(x, y, width, height); });
}

void lglPolygonMode(GLenum face, GLenum mode) {
    Do([=](Context& c) {
        const bool faceOk = face == GL_FRONT || face == GL_BACK || face == GL_FRONT_AND_BACK;
        // Both arguments are checked before either side is stored, so a refused call leaves the
        // modes as they were.
        if (!faceOk || (mode != GL_POINT && mode != GL_LINE && mode != GL_FILL))
            return c.Error(GL_INVALID_ENUM);
        // Entry 0 is the front and entry 1 the back. Each test excludes only the opposite face, so
        // GL_FRONT_AND_BACK passes both and sets both.
        if (face != GL_BACK)
            c.polygonMode[0] = mode;
        if (face != GL_FRONT)
            c.polygonMode[1] = mode;
    });
}

void lglPolygonOffset(GLfloat factor, GLfloat units) {
    Do([=](Context&) { glPolygonOffset(factor, units); });
}

void lglCullFace(GLenum mode) {
    Do([=](Context& c) {
        // Checked here although GLES would check it too, because the layer keeps a copy: a refused
        // mode must not get into c.cullFace while GLES goes on with the old one.
        if (mode != GL_FRONT && mode != GL_BACK && mode != GL_FRONT_AND_BACK)
            return c.Error(GL_INVALID_ENUM);
        c.cullFace = mode;
        glCullFace(mode);
    });
}

void lglFrontFace(GLenum mode) {
    Do([=](Context& c) {
        // Checked before storing for the same reason as in lglCullFace, so that the copy and GLES
        // agree.
        if (mode != GL_CW && mode != GL_CCW)
            return c.Error(GL_INVALID_ENUM);
        c.frontFace = mode;
        glFrontFace(mode);
    });
}

void lglLineWidth(GLfloat width) {
    Do([=](Context& c) {
        // Written as a negation so that NaN is refused along with 0 and negative widths.
        if (!(width > 0))
            return c.Error(GL_INVALID_VALUE);
        // The width asked for is kept, and glGet answers with it; only what GLES gets is clamped.
        // With a range of 1 .. 1, a width of 3 is kept as 3, drawn as 1, and brings a notice.
        c.lineWidth = width;
        const float drawn = std::min(std::max(width, c.lineWidthRange[0]), c.lineWidthRange[1]);
        if (drawn != width)
            c.Notice(RangeNotice("glLineWidth", "lines", c.lineWidthRange));
        glLineWidth(drawn);
    });
}

void lglPointSize(GLfloat size) {
    Do([=](Context& c) {
        if (!(size > 0))
            return c.Error(GL_INVALID_VALUE);
        // GLES has no glPointSize to pass this to: a point's size comes from the vertex shader,
        // which takes it as a uniform.
        const float drawn = std::min(std::max(size, c.pointSizeRange[0]), c.pointSizeRange[1]);
        if (drawn != size)
            c.Notice(RangeNotice("glPointSize", "points", c.pointSizeRange));
        c.pointSize = drawn;
    });
}

void lglAlphaFunc(GLenum func, GLclampf ref) {
    Do([=](Context& c) {
        // The check comes before both stores, so a bad function leaves the old reference in place
        // too.
        if (!IsComparison(func))
            return c.Error(GL_INVALID_ENUM);
        c.alphaFunc = func;
        // Kept within 0..1, the range of the alpha it is compared with: 1.5 is stored as 1.
        c.alphaRef = Clamp01(ref);
    });
}

void lglDepthFunc(GLenum func) {
    Do([=](Context&) { glDepthFunc(func); });
}

void lglDepthMask(GLboolean flag) {
    Do([=](Context&) { glDepthMask(flag); });
}

void lglDepthRange(GLclampd zNear, GLclampd zFar) {
    // GLES takes the depth range only as floats, so the doubles are narrowed; lglClearDepth does
    // the same.
    Do([=](Context&) { glDepthRangef(static_cast<float>(zNear), static_cast<float>(zFar)); });
}

void lglBlendFunc(GLenum sfactor, GLenum dfactor) {
    // Sets the colour and alpha factors together, on which GlesName in QueryCalls.cpp relies when
    // it answers GL_BLEND_SRC with the RGB factor.
    Do([=](Context&) { glBlendFunc(sfactor, dfactor); });
}

void lglColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) {
    Do([=](Context&) { glColorMask(red, green, blue, alpha); });
}

void lglHint(GLenum target, GLenum mode) {
    Do([=](Context& c) {
        const int i = HintIndex(target);
        // The index is tested before it is used, so an unknown target never reaches c.hints. The
        // hint is only stored for glGet to answer; GLES is not told.
        if (i < 0 || (mode != GL_DONT_CARE && mode != GL_FASTEST && mode != GL_NICEST))
            return c.Error(GL_INVALID_ENUM);
        c.hints[i] = mode;
    });
}

void lglClear(GLbitfield mask) {
    Do([=](Context&) { glClear(mask); });
}

void lglClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    Do([=](Context&) { glClearColor(red, green, blue, alpha); });
}

void lglClearDepth(GLclampd depth) {
    Do([=](Context&) { glClearDepthf(static_cast<float>(depth)); });
}

void lglFlush() {
#ifdef __EMSCRIPTEN__
    // glFlush promises only that the commands finish in finite time. A browser sends WebGL's
    // commands on when the task that issued them ends, and shows the frame only then, so a
    // gl.flush() each frame costs time and changes nothing one can see or read back.
    Now([](Context&) {});
#else
    Now([](Context&) { glFlush(); });
#endif
}

void lglFinish() {
    // Passed on in the browser too, unlike the flush, because its promise is stronger: the
    // commands issued before it are complete when it returns.
    Now([](Context&) { glFinish(); });
}
