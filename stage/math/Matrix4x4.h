#pragma once

#include "stage/math/Quaternion.h"
#include "stage/math/Vector4.h"

namespace Stage
{

// 4x4 matrix, fields mRC (row R, column C). Vectors are columns: p' = M * p.
struct Matrix4x4
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    float m00 = 0, m01 = 0, m02 = 0, m03 = 0;
    float m10 = 0, m11 = 0, m12 = 0, m13 = 0;
    float m20 = 0, m21 = 0, m22 = 0, m23 = 0;
    float m30 = 0, m31 = 0, m32 = 0, m33 = 0;
    // NOLINTEND(readability-identifier-naming)

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity()
    {
        Matrix4x4 m;
        m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
        return m;
    }

    // Element by row-major index 0..15 (row * 4 + column).
    float& operator[](int index) { return this->*Members[index]; }
    float operator[](int index) const { return this->*Members[index]; }
    float& operator()(int row, int column) { return (*this)[row * 4 + column]; }
    float operator()(int row, int column) const { return (*this)[row * 4 + column]; }
    Vector4 GetColumn(int c) const { return {(*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c)}; }
    Vector4 GetRow(int r) const { return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)}; }
    void SetColumn(int c, Vector4 v);
    void SetRow(int r, Vector4 v);

    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Clip-space projections in the usual GL form, for a view space looking down -Z; depth maps to [-1, 1].
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float Determinant() const;
    // A singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.Inverse(); }
    Matrix4x4 Transpose() const;
    bool IsIdentity() const { return *this == Identity(); }

    // Full transform with the projective divide (w of 0 leaves the point undivided).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: the bottom row is ignored.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Upper 3x3 only.
    Vector3 MultiplyVector(Vector3 v) const;

    Vector3 GetPosition() const { return {m03, m13, m23}; }
    Vector3 LossyScale() const;
    Quaternion Rotation() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    static constexpr float Matrix4x4::*Members[16] = {
        &Matrix4x4::m00, &Matrix4x4::m01, &Matrix4x4::m02, &Matrix4x4::m03, &Matrix4x4::m10, &Matrix4x4::m11,
        &Matrix4x4::m12, &Matrix4x4::m13, &Matrix4x4::m20, &Matrix4x4::m21, &Matrix4x4::m22, &Matrix4x4::m23,
        &Matrix4x4::m30, &Matrix4x4::m31, &Matrix4x4::m32, &Matrix4x4::m33};
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

} // namespace Stage
