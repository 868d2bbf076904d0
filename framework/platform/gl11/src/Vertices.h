// A vertex through the fixed-function vertex stage: transformed, lit with the state at the
// moment glVertex is called (as OpenGL defines it), fogged and given its texture coordinate.
#pragma once

#include "Context.h"

namespace gl11 {

GpuVertex ProcessVertex(Context& c, const Vec4& object);

} // namespace gl11
