// The vectors and 4 x 4 matrices of the fixed-function pipeline, in single precision as GL
// keeps them; matrices are stored column by column, as glLoadMatrixf takes them.
#pragma once

#include <array>

namespace gl11 {

using Vec3 = std::array<float, 3>;
using Vec4 = std::array<float, 4>;
using Mat4 = std::array<float, 16>;

Mat4 Identity();
// a * b: b applied first.
Mat4 Multiply(const Mat4& a, const Mat4& b);
Vec4 Transform(const Mat4& m, const Vec4& v);
// The upper 3 x 3 of m applied to a direction.
Vec3 TransformDirection(const Mat4& m, const Vec3& v);
// The inverse transpose of m's upper 3 x 3, as a Mat4 (the rest is the identity's), for the
// normals; the identity when that part of m cannot be inverted.
Mat4 NormalMatrix(const Mat4& m);

Mat4 Rotation(float degrees, float x, float y, float z);
Mat4 Translation(float x, float y, float z);
Mat4 Scaling(float x, float y, float z);
Mat4 Frustum(double left, double right, double bottom, double top, double zNear, double zFar);
Mat4 Ortho(double left, double right, double bottom, double top, double zNear, double zFar);

float Dot(const Vec3& a, const Vec3& b);
// a / |a|; a itself when it has no length.
Vec3 Normalized(const Vec3& a);

} // namespace gl11
