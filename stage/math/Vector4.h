/*
 * A four-component float vector with arithmetic, length, interpolation and hashing. The derived
 * operations build on a few basic ones: Magnitude on SqrMagnitude, Distance on subtraction and
 * Magnitude, and Lerp on LerpUnclamped. Equality is exact per component, while Approximately
 * allows a small distance, so the two can disagree on nearly equal values.
 */
#pragma once

#include "stage/math/Vector3.h"

namespace Stage
{

struct Vector4
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    // NOLINTEND(readability-identifier-naming)

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }
    // Explicit, so a Vector3 does not turn into a Vector4 unnoticed; w is 0 unless the caller
    // gives one.
    explicit constexpr Vector4(Vector3 v, float wValue = 0.0f) : x(v.x), y(v.y), z(v.z), w(wValue) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Drops w without dividing by it, so a homogeneous point must be divided by the caller first.
    constexpr Vector3 ToVector3() const { return {x, y, z}; }

    // There is no range check: an index other than 0, 1 or 2 selects w, so the caller must keep i
    // within 0 to 3.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const
    {
        float m = Magnitude();
        // Lengths up to 1e-5 give the zero vector instead of a division by a tiny number or zero.
        // A NaN length fails the comparison too and also gives zero.
        return m > 1e-5f ? Vector4{x / m, y / m, z / m, w / m} : Zero();
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(float s, Vector4 a) { return a * s; }
    friend constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    friend constexpr bool operator==(Vector4 a, Vector4 b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // t outside 0 to 1 extrapolates: from 2 to 6, t = 1.5 gives 8, while Lerp clamps t to 1 and
    // gives 6.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDelta)
    {
        Vector4 d = target - current;
        float m = d.Magnitude();
        // Returning the target itself avoids overshoot and rounding drift on the last step. The
        // zero test matters when maxDelta is negative, as the division below would otherwise be 0
        // / 0.
        if (m <= maxDelta || m == 0.0f)
        {
            return target;
        }
        // Scales the unit direction by the step: from 0 towards 10 on x with maxDelta 3, d / m is
        // 1 and the result is 3.
        return current + d / m * maxDelta;
    }
    // Compares the squared length with 1e-10, which means a distance below 1e-5, and so needs no
    // square root.
    static constexpr bool Approximately(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

} // namespace Stage

template <> struct std::hash<Stage::Vector4>
{
    std::size_t operator()(const Stage::Vector4& v) const noexcept
    {
        using namespace Stage::detail;
        // Since operator== treats 0.0f and -0.0f as equal, this relies on HashFloat giving both
        // the same value.
        return HashMix(HashMix(HashMix(HashFloat(v.x), HashFloat(v.y)), HashFloat(v.z)), HashFloat(v.w));
    }
};
