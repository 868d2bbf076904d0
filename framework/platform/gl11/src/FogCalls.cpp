// glFog: linear, exponential and squared exponential fog; the fog itself is drawn per fragment
// from the eye distance each vertex carries.
#include <array>

#include "Context.h"

using namespace gl11;

namespace {

// The values are captured by copy, so a recorded command does not depend on the caller's array.
// They are checked when the command runs, and a refused value leaves the fog as it was.
void SetFog(GLenum pname, const std::array<float, 4>& p) {
    Do([=](Context& c) {
        switch (pname) {
        case GL_FOG_MODE:
            // The mode travels as a float; these enumerants are small enough to be exact in one,
            // so equality is reliable.
            if (p[0] != GL_LINEAR && p[0] != GL_EXP && p[0] != GL_EXP2)
                return c.Error(GL_INVALID_ENUM);
            c.fog.mode = static_cast<GLenum>(p[0]);
            return;
        case GL_FOG_DENSITY:
            if (p[0] < 0)
                return c.Error(GL_INVALID_VALUE);
            c.fog.density = p[0];
            return;
        case GL_FOG_START:
            c.fog.start = p[0];
            return;
        case GL_FOG_END:
            c.fog.end = p[0];
            return;
        case GL_FOG_COLOR:
            c.fog.color = p;
            return;
        default:
            return c.Error(GL_INVALID_ENUM);
        }
    });
}

// An unknown name counts as one value, and SetFog() then reports it.
int FogParamCount(GLenum pname) {
    return pname == GL_FOG_COLOR ? 4 : 1;
}

} // namespace

void lglFogf(GLenum pname, GLfloat param) {
    // A colour needs four values, so the scalar form refuses it, through Do() so that the error is
    // recorded in display lists too.
    if (pname == GL_FOG_COLOR)
        return Do([](Context& c) { c.Error(GL_INVALID_ENUM); });
    SetFog(pname, {param, 0, 0, 0});
}

void lglFogfv(GLenum pname, const GLfloat* params) {
    std::array<float, 4> p{0, 0, 0, 0};
    for (int i = 0; i < FogParamCount(pname); ++i)
        p[i] = params[i];
    SetFog(pname, p);
}

void lglFogi(GLenum pname, GLint param) {
    lglFogf(pname, static_cast<float>(param));
}

// Colours are scaled in double: 2147483647 gives 1 and -2147483648 gives -1, with no integer
// overflow.
void lglFogiv(GLenum pname, const GLint* params) {
    std::array<float, 4> p{0, 0, 0, 0};
    for (int i = 0; i < FogParamCount(pname); ++i)
        // An integer fog colour maps the type's range onto -1 .. 1.
        p[i] = pname == GL_FOG_COLOR ? static_cast<float>((2.0 * params[i] + 1) / 4294967295.0)
                                     : static_cast<float>(params[i]);
    SetFog(pname, p);
}
