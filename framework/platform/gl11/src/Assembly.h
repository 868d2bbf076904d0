// Primitive assembly: the vertices of one glBegin .. glEnd turned into the triangles, lines and
// points GLES draws. Quads, quad strips and polygons become triangles; polygons drawn as lines
// or points (glPolygonMode) become their edges or corners, culled and given their face's
// colours here, since GLES culls and two-side lights only filled triangles; flat shading gives
// every vertex of a primitive the colour of the vertex OpenGL 1.1 takes it from.
#pragma once

#include <vector>

#include "Context.h"

namespace gl11 {

// Replaces what `out` held.
void Assemble(const Context& c, GLenum primitive, const std::vector<GpuVertex>& in, Assembled& out);

// Moves points to where OpenGL 1.1 centres an aliased point of the size in the viewport:
// the middle of its pixel for an odd size, the nearest pixel corner for an even one. GLES
// centres a point exactly where it falls, which shifts points of even sizes by a pixel.
void SnapPoints(std::vector<GpuVertex>& points, float size, const GLint viewport[4]);

} // namespace gl11
