// Clipping against the near plane, done by the layer before GLES sees a primitive: a vertex
// behind the eye has a clip w of 0 or below, and browsers' software rasterisers interpolate
// the colours, fog and texture coordinates of a triangle that reaches behind the eye in their
// own way (SwiftShader fogs and colours a whole wall of a room around the eye as its far edge),
// while OpenGL interpolates them linearly in clip coordinates up to the near plane. What is
// left inside needs no clipping there, so every rasteriser draws the same.
#pragma once

#include <vector>

#include "Renderer.h"

namespace gl11 {

// Whether the vertex is on the near plane's inner side (z >= -w).
bool InsideNear(const GpuVertex& v);

// The part of the convex polygon `polygon` on the near plane's inner side, every attribute
// interpolated linearly in clip coordinates; empty when none of it is.
std::vector<GpuVertex> ClipPolygonToNear(const std::vector<GpuVertex>& polygon);

// The part of the segment a-b on the near plane's inner side; false when none of it is.
bool ClipSegmentToNear(GpuVertex& a, GpuVertex& b);

} // namespace gl11
