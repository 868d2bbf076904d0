// The layer's copy of GLES's drawing state, set on GLES as a whole.
#include "GlesState.h"

namespace gl11 {

// Keeps a copy of GLES's drawing state and sends it to GLES in one go. Capability turns a
// capability's name into a pointer to its flag, so one lookup serves both reading and writing;
// writing through it changes the copy and calls no GLES. SetOnGles reads the same flags with the
// other settings and needs a current GLES context.
bool* GlesState::Capability(GLenum cap) {
    switch (cap) {
    case GL_BLEND:
        return &blend;
    case GL_CULL_FACE:
        return &cullFace;
    case GL_DEPTH_TEST:
        return &depthTest;
    case GL_DITHER:
        return &dither;
    case GL_POLYGON_OFFSET_FILL:
        return &offsetFill;
    case GL_SCISSOR_TEST:
        return &scissorTest;
    default:
        return nullptr;
    }
}

void GlesState::SetOnGles() const {
    const struct {
        GLenum cap;
        bool on;
    } caps[] = {{GL_BLEND, blend},
                {GL_CULL_FACE, cullFace},
                {GL_DEPTH_TEST, depthTest},
                {GL_DITHER, dither},
                {GL_POLYGON_OFFSET_FILL, offsetFill},
                {GL_SCISSOR_TEST, scissorTest}};
    // Flags that are off are sent too, so the result does not depend on what the context had
    // before.
    for (const auto& c : caps)
        c.on ? glEnable(c.cap) : glDisable(c.cap);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    glPolygonOffset(offsetFactor, offsetUnits);
    glCullFace(cullMode);
    glFrontFace(frontFace);
    glLineWidth(lineWidth);
    glDepthFunc(depthFunc);
    glDepthMask(depthMask);
    glDepthRangef(depthRange[0], depthRange[1]);
    glBlendFunc(blendSrc, blendDst);
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glClearDepthf(clearDepth);
}

} // namespace gl11
