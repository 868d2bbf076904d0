// Primitive assembly: the vertices of one glBegin .. glEnd turned into the triangles, lines and
// points GLES draws. Quads, quad strips and polygons become triangles; polygons drawn as lines
// or points (glPolygonMode) become their edges or corners, culled and given their face's
// colours here, since GLES culls and two-side lights only filled triangles; flat shading gives
// every vertex of a primitive the colour of the vertex OpenGL 1.1 takes it from.
#pragma once

#include <vector>

#include "Context.h"

namespace gl11 {

struct Assembled {
    std::vector<GpuVertex> triangles, lines, points;
};

void Assemble(const Context& c, GLenum primitive, const std::vector<GpuVertex>& in, Assembled& out);

} // namespace gl11
