// The part of OpenGL 1.1's state that GLES draws with itself (the viewport, the depth, blend and
// colour-mask settings, the capabilities GLES has): the layer keeps its own copy, set by the
// calls and passed on to GLES while it has a context, so that queries need no GLES and a fresh
// GLES context after a lost one gets it all back.
#pragma once

#include <GLES3/gl3.h>

namespace gl11 {

struct GlesState {
    bool blend = false, cullFace = false, depthTest = false, dither = true;
    bool offsetFill = false, scissorTest = false;
    GLint viewport[4] = {0, 0, 0, 0}, scissor[4] = {0, 0, 0, 0}; // the surface's at the start
    float offsetFactor = 0, offsetUnits = 0;
    GLenum cullMode = GL_BACK, frontFace = GL_CCW;
    float lineWidth = 1; // as GLES draws it, within its range
    GLenum depthFunc = GL_LESS;
    GLboolean depthMask = GL_TRUE;
    float depthRange[2] = {0, 1};
    GLenum blendSrc = GL_ONE, blendDst = GL_ZERO;
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    float clearColor[4] = {0, 0, 0, 0};
    float clearDepth = 1;

    // The flag of a capability GLES has, or null for another.
    bool* Capability(GLenum cap);
    // Sets all of it on the current GLES context.
    void SetOnGles() const;
};

} // namespace gl11
