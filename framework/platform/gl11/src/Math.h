// The vectors and 4 x 4 matrices of the fixed-function pipeline, in single precision as GL
// keeps them; matrices are stored column by column, as glLoadMatrixf takes them.
#pragma once

#include <array>
#include <cmath>

namespace gl11 {

using Vec3 = std::array<float, 3>;
using Vec4 = std::array<float, 4>;
using Mat4 = std::array<float, 16>;

Mat4 Identity();
// a * b: b applied first.
Mat4 Multiply(const Mat4& a, const Mat4& b);
// Inline, as they run for every vertex and every light.
inline Vec4 Transform(const Mat4& m, const Vec4& v) {
    Vec4 r{};
    for (int row = 0; row < 4; ++row)
        r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
    return r;
}
// The upper 3 x 3 of m applied to a direction.
inline Vec3 TransformDirection(const Mat4& m, const Vec3& v) {
    Vec3 r{};
    for (int row = 0; row < 3; ++row)
        r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2];
    return r;
}
// The inverse transpose of m's upper 3 x 3, as a Mat4 (the rest is the identity's), for the
// normals; the identity when that part of m cannot be inverted.
Mat4 NormalMatrix(const Mat4& m);

Mat4 Rotation(float degrees, float x, float y, float z);
Mat4 Translation(float x, float y, float z);
Mat4 Scaling(float x, float y, float z);
Mat4 Frustum(double left, double right, double bottom, double top, double zNear, double zFar);
Mat4 Ortho(double left, double right, double bottom, double top, double zNear, double zFar);

inline float Dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
// a / |a|; a itself when it has no length.
inline Vec3 Normalized(const Vec3& a) {
    const float length = std::sqrt(Dot(a, a));
    if (length == 0)
        return a;
    return {a[0] / length, a[1] / length, a[2] / length};
}

} // namespace gl11
