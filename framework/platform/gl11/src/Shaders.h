// The GLSL ES 3.00 sources of the layer's programs: one vertex shader, and a fragment shader
// compiled for each combination of the drawing state it depends on, so that no fragment tests
// that state at run time.
#pragma once

#include <string>

#include <GLES3/gl3.h>

namespace gl11 {

extern const char* const kVertexShader;

// The state a fragment shader is compiled for. Two draw states with the same code have equal
// choices: the texture's colour and alpha are kept only where the environment reads them, and
// alphaFunc is GL_ALWAYS when the test is off.
struct ShaderChoice {
    GLenum envMode = 0; // 0 without texturing, else GL_MODULATE, GL_DECAL, GL_BLEND, GL_REPLACE
    bool textureHasColor = false, textureHasAlpha = false;
    GLenum fogMode = 0; // 0 for no fog, or GL_LINEAR, GL_EXP, GL_EXP2
    bool twoSide = false;
    GLenum alphaFunc = GL_ALWAYS;

    bool operator==(const ShaderChoice& o) const;
};

// The fragment shader for a choice: the shared body behind the #defines that select its steps.
std::string FragmentShader(const ShaderChoice& choice);

} // namespace gl11
