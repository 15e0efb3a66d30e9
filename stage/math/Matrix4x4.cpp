/*
 * Builds, combines, inverts and applies 4x4 transforms for column vectors, so in a product the
 * right-hand matrix acts first. Elements are reached by name or through the row-major index
 * operators, and the two ways address the same fields. Determinant and Inverse share one cofactor
 * routine that works in double. Translation sits in the last column; the bottom row matters only
 * for projection, which is why there are separate ways to transform a point, an affine point and a
 * direction.
 */
#include "stage/math/Matrix4x4.h"

#include <cmath>

namespace Stage
{

// c must be 0 to 3 and is not checked. Column 3 of an affine matrix is its translation.
void Matrix4x4::SetColumn(int c, Vector4 v)
{
    (*this)(0, c) = v.x;
    (*this)(1, c) = v.y;
    (*this)(2, c) = v.z;
    (*this)(3, c) = v.w;
}

void Matrix4x4::SetRow(int r, Vector4 v)
{
    (*this)(r, 0) = v.x;
    (*this)(r, 1) = v.y;
    (*this)(r, 2) = v.z;
    (*this)(r, 3) = v.w;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t)
{
    Matrix4x4 m = Identity();
    m.m03 = t.x;
    m.m13 = t.y;
    m.m23 = t.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    // The formulas below yield a pure rotation only for a unit quaternion; another length would
    // mix in scale or distortion.
    q = Quaternion::Normalize(q);
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 m = Identity();
    m.m00 = 1.0f - 2.0f * (yy + zz);
    m.m01 = 2.0f * (xy - wz);
    m.m02 = 2.0f * (xz + wy);
    m.m10 = 2.0f * (xy + wz);
    m.m11 = 1.0f - 2.0f * (xx + zz);
    m.m12 = 2.0f * (yz - wx);
    m.m20 = 2.0f * (xz - wy);
    m.m21 = 2.0f * (yz + wx);
    m.m22 = 1.0f - 2.0f * (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s)
{
    Matrix4x4 m = Identity();
    m.m00 = s.x;
    m.m11 = s.y;
    m.m22 = s.z;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    // Equals Translate * Rotate * Scale without the two products. Scaling on the right multiplies
    // whole columns, so scale.x goes to column 0, and so on. A point is therefore scaled first,
    // then rotated, then moved.
    Matrix4x4 m = Rotate(rotation);
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

// fovDeg is the full vertical angle. aspect is width over height and must not be 0, and zNear must
// differ from zFar.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar)
{
    // Dividing by 360 converts to radians and halves the angle at once: 90 degrees gives tan(45) =
    // 1, so f = 1.
    double f = 1.0 / std::tan(fovDeg * 3.14159265358979323846 / 360.0);
    double depth = static_cast<double>(zNear) - zFar;
    // Starts from zeros, not Identity, because m33 must be 0 here.
    Matrix4x4 m;
    m.m00 = static_cast<float>(f / aspect);
    m.m11 = static_cast<float>(f);
    m.m22 = static_cast<float>((static_cast<double>(zFar) + zNear) / depth);
    m.m23 = static_cast<float>(2.0 * zFar * zNear / depth);
    // Makes w equal to -z, the distance in front of the viewer, which the later divide uses. With
    // zNear 1 and zFar 3, m22 is -2 and m23 is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 /
    // 3 = 1.
    m.m32 = -1.0f;
    return m;
}

// Maps each range linearly to [-1, 1], so opposite limits must differ. With left 0 and right 800,
// m00 is 0.0025 and m03 is -1: x = 0 goes to -1, x = 800 to 1. w stays 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 m = Identity();
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

namespace
{
// Cofactor expansion in double; returns the adjugate and determinant.
double Adjugate(const Matrix4x4& s, double inv[16])
{
    // Copied to double so the products and differences below lose less precision than in float.
    double m[16];
    for (int i = 0; i < 16; ++i)
    {
        m[i] = s[i];
    }
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
    // Expands along row 0. The adjugate is the transposed cofactor matrix, so that row's cofactors
    // sit in column 0 of inv, at 0, 4, 8 and 12. For diagonal 2, 3, 4, 1, inv[0] is 12 and the
    // determinant 24; Inverse then gets 12 / 24 = 0.5.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}
} // namespace

float Matrix4x4::Determinant() const
{
    double inv[16];
    return static_cast<float>(Adjugate(*this, inv));
}

Matrix4x4 Matrix4x4::Inverse() const
{
    double inv[16];
    double det = Adjugate(*this, inv);
    // Only an exact zero or a non-finite determinant is rejected; there is no tolerance, so a
    // nearly singular matrix still gets an inverse, with large elements.
    if (det == 0.0 || !std::isfinite(det))
    {
        return Zero();
    }
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i)
    {
        double v = inv[i] / det;
        if (!std::isfinite(v))
        {
            // A tiny determinant can still overflow the quotient. Return all zeros, not a partly
            // filled matrix.
            return Zero();
        }
        r[i] = static_cast<float>(v);
    }
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            r(col, row) = (*this)(row, col);
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // Affine matrices give w = 1 and are unaffected by the divide; Perspective gives w = -z, so
    // this is where distant points shrink towards the centre.
    if (w != 0.0f)
    {
        float inv = 1.0f / w;
        return {x * inv, y * inv, z * inv};
    }
    return {x, y, z};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not move. The
// length is not normalised.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

// Column lengths recover the scale that TRS multiplied in, but a length has no sign: a scale of -2
// is reported as 2.
Vector3 Matrix4x4::LossyScale() const
{
    return {Vector3{m00, m10, m20}.Magnitude(), Vector3{m01, m11, m21}.Magnitude(), Vector3{m02, m12, m22}.Magnitude()};
}

// Uses the images of the z and y axes as forward and up. Column 0 is not read, so mirroring along
// x alone does not show in the result.
Quaternion Matrix4x4::Rotation() const
{
    Vector3 f{m02, m12, m22};
    Vector3 u{m01, m11, m21};
    return Quaternion::LookRotation(f, u);
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            // Row of a times column of b, hence (a * b) * v applies b before a. The result is
            // built in r, so a and b may be the same matrix.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                sum += a(row, k) * b(k, col);
            }
            r(row, col) = sum;
        }
    }
    return r;
}

// Keeps w and does no divide, unlike MultiplyPoint. Pass w = 1 for a point, or w = 0 to leave out
// translation.
Vector4 operator*(const Matrix4x4& m, Vector4 v)
{
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int i = 0; i < 16; ++i)
    {
        // Exact comparison with no tolerance: a NaN element makes a matrix unequal even to itself,
        // and rounding error is enough for IsIdentity to return false.
        if (a[i] != b[i])
        {
            return false;
        }
    }
    return true;
}

} // namespace Stage
