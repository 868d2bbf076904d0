// The vertex stage.
#include "Vertices.h"

#include <algorithm>
#include <cmath>

namespace gl11 {

namespace {

Vec4 Clamped(const Vec4& v) {
    Vec4 r;
    for (int i = 0; i < 4; ++i)
        r[i] = std::min(std::max(v[i], 0.0f), 1.0f);
    return r;
}

Vec3 EyeNormal(Context& c) {
    Vec3 n = TransformDirection(c.Normals(), c.normal);
    if (c.lighting.normalize) {
        n = Normalized(n);
    } else if (c.lighting.rescaleNormal) {
        // The scale the modelview gave a unit normal, taken out again.
        const Mat4& m = c.Normals();
        const float scale = std::sqrt(m[2] * m[2] + m[6] * m[6] + m[10] * m[10]);
        if (scale != 0)
            n = {n[0] / scale, n[1] / scale, n[2] / scale};
    }
    return n;
}

// The material of a face as lighting sees it: with GL_COLOR_MATERIAL its tracked parameters
// are the current colour, whatever glMaterial set since.
Material FaceMaterial(const Context& c, int face) {
    Material m = c.lighting.materials[face];
    if (c.lighting.colorMaterial && TracksFace(c.lighting, face))
        TrackColor(c.lighting, c.color, m);
    return m;
}

} // namespace

GpuVertex ProcessVertex(Context& c, const Vec4& object) {
    GpuVertex v;
    v.position = Transform(c.ModelviewProjection(), object);
    const bool needEye = c.lighting.enabled || c.switches.fog;
    const Vec4 eye = needEye ? Transform(c.modelview.top, object) : Vec4{0, 0, 0, 1};
    if (c.lighting.enabled) {
        const Vec3 n = EyeNormal(c);
        LightVertex(c.lighting, FaceMaterial(c, 0), eye, n, v.front, v.frontSecondary);
        if (c.lighting.twoSide)
            LightVertex(c.lighting, FaceMaterial(c, 1), eye, {-n[0], -n[1], -n[2]}, v.back,
                        v.backSecondary);
        else
            v.back = v.front, v.backSecondary = v.frontSecondary;
    } else {
        v.front = v.back = Clamped(c.color);
        v.frontSecondary = v.backSecondary = {0, 0, 0, 0};
    }
    // The fog coordinate: the eye's distance along the view axis.
    v.frontSecondary[3] = std::fabs(eye[2]);
    v.texCoord = c.texture.top == Identity() ? c.texCoord : Transform(c.texture.top, c.texCoord);
    return v;
}

} // namespace gl11
