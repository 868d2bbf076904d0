// Clipping against the near plane.
#include "NearClip.h"

namespace gl11 {

namespace {

// The signed distance to the near plane in clip coordinates: z + w, 0 on the plane.
float Distance(const GpuVertex& v) {
    return v.position[2] + v.position[3];
}

Vec4 Mix(const Vec4& a, const Vec4& b, float t) {
    Vec4 r;
    for (int i = 0; i < 4; ++i)
        r[i] = a[i] + (b[i] - a[i]) * t;
    return r;
}

// The point of the edge a-b on the near plane, a inside and b outside or the other way.
GpuVertex Crossing(const GpuVertex& a, const GpuVertex& b) {
    const float da = Distance(a), db = Distance(b);
    const float t = da / (da - db);
    GpuVertex v;
    v.position = Mix(a.position, b.position, t);
    v.front = Mix(a.front, b.front, t);
    v.frontSecondary = Mix(a.frontSecondary, b.frontSecondary, t);
    v.back = Mix(a.back, b.back, t);
    v.backSecondary = Mix(a.backSecondary, b.backSecondary, t);
    v.texCoord = Mix(a.texCoord, b.texCoord, t);
    return v;
}

} // namespace

bool InsideNear(const GpuVertex& v) {
    return Distance(v) >= 0;
}

std::vector<GpuVertex> ClipPolygonToNear(const std::vector<GpuVertex>& polygon) {
    std::vector<GpuVertex> out;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const GpuVertex& a = polygon[i];
        const GpuVertex& b = polygon[(i + 1) % n];
        if (InsideNear(a))
            out.push_back(a);
        if (InsideNear(a) != InsideNear(b))
            out.push_back(Crossing(a, b));
    }
    return out;
}

bool ClipSegmentToNear(GpuVertex& a, GpuVertex& b) {
    const bool inA = InsideNear(a), inB = InsideNear(b);
    if (!inA && !inB)
        return false;
    if (!inA)
        a = Crossing(a, b);
    else if (!inB)
        b = Crossing(a, b);
    return true;
}

} // namespace gl11
