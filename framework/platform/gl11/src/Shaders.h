// The GLSL ES 3.00 sources of the layer's one program.
#pragma once

namespace gl11 {

extern const char* const kVertexShader;
extern const char* const kFragmentShader;

} // namespace gl11
