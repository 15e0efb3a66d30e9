#pragma once

#include "stage/math/Vector3.h"

namespace Stage
{

// Rotation as a unit quaternion. Euler angles are degrees applied Z, then X, then Y:
// Euler(x, y, z) = Qy * Qx * Qz. Positive X pitches forward down, positive Y turns it right.
struct Quaternion
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
    // NOLINTEND(readability-identifier-naming)

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Each angle in [0, 360), derived from the rotation matrix (gimbal case: z = 0).
    Vector3 EulerAngles() const;

    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Forward along `forward`, up as close to `up` as possible. A zero forward gives identity; an up
    // parallel to forward gives the shortest rotation from +Z to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Normalize(Quaternion q);
    Quaternion Normalized() const { return Normalize(*this); }
    // Angle in degrees and unit axis.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // Close enough to count as equal: the dot product exceeds 1 - 1e-6. A quaternion and its negation
    // (the same rotation) do not pass this test; compare with Angle for that.
    static constexpr bool Approximately(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b)
    {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v)
    {
        // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
        Vector3 u{q.x, q.y, q.z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    friend constexpr bool operator==(Quaternion a, Quaternion b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

} // namespace Stage
