// The matrix arithmetic of the fixed-function pipeline.
#include "Math.h"

#include <cmath>

namespace gl11 {

Mat4 Identity() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Each entry is a row of a times a column of b, gathered in a fresh matrix, so a and b may be the
// same object. Order matters: Multiply(Translation(1, 0, 0), Scaling(2, 2, 2)) leaves 1 in r[12],
// while the swapped call gives 2.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            r[column * 4 + row] = sum;
        }
    return r;
}

Mat4 NormalMatrix(const Mat4& m) {
    // The cofactors of the upper 3 x 3 divided by its determinant are the inverse transpose.
    auto at = [&m](int row, int column) { return m[column * 4 + row]; };
    float cofactor[3][3];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Wrapping the indices builds the cofactor's sign in, so no alternating factor is
            // needed. For row 0, column 1 the columns are 2 and 0, which already gives the negated
            // minor.
            const int r0 = (row + 1) % 3, r1 = (row + 2) % 3;
            const int c0 = (column + 1) % 3, c1 = (column + 2) % 3;
            cofactor[row][column] = at(r0, c0) * at(r1, c1) - at(r0, c1) * at(r1, c0);
        }
    const float determinant =
        at(0, 0) * cofactor[0][0] + at(0, 1) * cofactor[0][1] + at(0, 2) * cofactor[0][2];
    Mat4 r = Identity();
    // Dividing by a zero, infinite or NaN determinant would spoil every normal, so the identity
    // stands in. For Scaling(2, 1, 1) the determinant is 2 and the first cofactor 1, giving r[0] =
    // 0.5.
    if (determinant == 0 || !std::isfinite(determinant))
        return r;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            r[column * 4 + row] = cofactor[row][column] / determinant;
    return r;
}

Mat4 Rotation(float degrees, float x, float y, float z) {
    const float radians = static_cast<float>(degrees * (M_PI / 180.0));
    const float s = std::sin(radians), c = std::cos(radians);
    Mat4 r = Identity();
    // A rotation about one axis keeps its exact zeros and ones, as the general form would not.
    if (x == 0 && y == 0 && z != 0) {
        // Turning about the negative axis is turning the other way about the positive one: the
        // cosine stays and only the sine changes sign.
        const float sz = z > 0 ? s : -s;
        r[0] = c, r[1] = sz, r[4] = -sz, r[5] = c;
        return r;
    }
    if (x == 0 && z == 0 && y != 0) {
        const float sy = y > 0 ? s : -s;
        r[0] = c, r[2] = -sy, r[8] = sy, r[10] = c;
        return r;
    }
    if (y == 0 && z == 0 && x != 0) {
        const float sx = x > 0 ? s : -s;
        r[5] = c, r[6] = sx, r[9] = -sx, r[10] = c;
        return r;
    }
    // The general formula holds only for a unit axis. An axis of no length names no rotation and
    // leaves the identity, which also avoids dividing by zero.
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0)
        return r;
    x /= length, y /= length, z /= length;
    const float t = 1 - c;
    r[0] = x * x * t + c, r[1] = y * x * t + z * s, r[2] = x * z * t - y * s;
    r[4] = x * y * t - z * s, r[5] = y * y * t + c, r[6] = y * z * t + x * s;
    r[8] = x * z * t + y * s, r[9] = y * z * t - x * s, r[10] = z * z * t + c;
    return r;
}

Mat4 Translation(float x, float y, float z) {
    Mat4 r = Identity();
    r[12] = x, r[13] = y, r[14] = z;
    return r;
}

Mat4 Scaling(float x, float y, float z) {
    Mat4 r = Identity();
    r[0] = x, r[5] = y, r[10] = z;
    return r;
}

// Starts from zeros, not the identity, because r[15] must be 0: with r[11] = -1 the clip w becomes
// -z. With zNear 1 and zFar 3, r[10] is -2 and r[14] is -3, so z = -1 lands on depth -1 and z = -3
// on 3 / 3 = 1. The two planes of each pair must differ, as their difference is a divisor.
Mat4 Frustum(double left, double right, double bottom, double top, double zNear, double zFar) {
    Mat4 r{};
    r[0] = static_cast<float>(2 * zNear / (right - left));
    r[5] = static_cast<float>(2 * zNear / (top - bottom));
    r[8] = static_cast<float>((right + left) / (right - left));
    r[9] = static_cast<float>((top + bottom) / (top - bottom));
    r[10] = static_cast<float>(-(zFar + zNear) / (zFar - zNear));
    r[11] = -1;
    r[14] = static_cast<float>(-2 * zFar * zNear / (zFar - zNear));
    return r;
}

// Starts from the identity, so w stays 1 and depth is linear. With zNear 1 and zFar 3, r[10] is -1
// and r[14] is -2: z = -1 gives -1 and z = -3 gives 1.
Mat4 Ortho(double left, double right, double bottom, double top, double zNear, double zFar) {
    Mat4 r = Identity();
    r[0] = static_cast<float>(2 / (right - left));
    r[5] = static_cast<float>(2 / (top - bottom));
    r[10] = static_cast<float>(-2 / (zFar - zNear));
    r[12] = static_cast<float>(-(right + left) / (right - left));
    r[13] = static_cast<float>(-(top + bottom) / (top - bottom));
    r[14] = static_cast<float>(-(zFar + zNear) / (zFar - zNear));
    return r;
}

} // namespace gl11
