/*
 * Provides the 3D float vector on which the quaternion, ray and plane code is built. Products,
 * projections and angles are static functions that return new values, and only the compound
 * operators, Normalize and the mutable index operator change a vector in place. Too-short input is
 * handled inside Normalized, Angle and Project, which return zero instead of dividing by it.
 * Equality and hashing are exact, with Approximately as the separate tolerance test.
 */
#pragma once

#include "stage/math/Vector2.h"

namespace Stage
{

// Left-handed: X right, Y up, Z forward.
struct Vector3
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // NOLINTEND(readability-identifier-naming)

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    // z keeps its default of 0.
    constexpr Vector3(float xValue, float yValue) : x(xValue), y(yValue) {}
    // Being explicit, this stops a Vector2 from turning into a Vector3 unnoticed; the reverse,
    // ToVector2, drops z.
    explicit constexpr Vector3(Vector2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector2 ToVector2() const { return {x, y}; }

    // Index 0 is x, 1 is y and every other index gives z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector; shorter than 1e-5 gives zero.
    Vector3 Normalized() const
    {
        float m = Magnitude();
        // The short case must stay exactly zero: Quaternion's AngleAxis, FromToRotation and
        // LookRotation compare the result with Zero() to detect a missing direction.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        // Right x Up = Forward. Swapping the operands negates the result, so the order matters to
        // each caller.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta)
    {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // The target is returned as it is once within reach, so repeated calls settle on it
        // exactly. With a negative maxDelta the point moves away, and the zero test then prevents
        // 0 / 0.
        if (m <= maxDelta || m == 0.0f)
        {
            return target;
        }
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees.
    static float Angle(Vector3 from, Vector3 to)
    {
        // Dividing by both lengths at once means the inputs need not be normalised.
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f)
        {
            return 0.0f;
        }
        // The clamp keeps a cosine rounded past 1 from producing NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
    {
        // Only the side on which the axis lies matters, not its length. Forward to Right about Up
        // gives +90, about Down -90. When the dot product is 0 the sign is positive.
        float sign = Dot(axis, Cross(from, to)) >= 0.0f ? 1.0f : -1.0f;
        return Angle(from, to) * sign;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal)
    {
        float sq = onNormal.SqrMagnitude();
        // Dividing by the squared length makes a unit normal unnecessary: projecting (3, 4, 0) on
        // (2, 0, 0) scales it by 6 / 4 and gives (3, 0, 0).
        return sq < 1e-12f ? Zero() : onNormal * (Dot(v, onNormal) / sq);
    }
    // Removes the part along the normal, so (3, 4, 0) with normal (2, 0, 0) leaves (0, 4, 0). A
    // zero normal returns v unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength)
    {
        float sq = v.SqrMagnitude();
        // Comparing squares saves the square root when v is short enough. For (3, 4, 0) and a
        // limit of 2, 25 exceeds 4 and the result is (1.2, 1.6, 0).
        if (sq > maxLength * maxLength)
        {
            return v / std::sqrt(sq) * maxLength;
        }
        return v;
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b)
    {
        // Works per component, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give
        // (1, 2, 0). Applying Min and Max over a set of points yields the corners of its bounding
        // box.
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // "The same point": squared distance below 1e-10.
    static constexpr bool Approximately(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

} // namespace Stage

template <> struct std::hash<Stage::Vector3>
{
    std::size_t operator()(const Stage::Vector3& v) const noexcept
    {
        using namespace Stage::detail;
        // Chains the components in order, and HashFloat keeps vectors that differ only in the sign
        // of a zero on the same hash, as == requires.
        return HashMix(HashMix(HashFloat(v.x), HashFloat(v.y)), HashFloat(v.z));
    }
};
