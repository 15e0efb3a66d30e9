/*
 * Provides the 2D float vector together with the hash helpers that the other vector types here
 * reuse. Vectors are passed and returned by value, and the compound operators are built on the
 * binary ones. Equality is exact and matches the std::hash specialisation at the end, while
 * Approximately is a separate tolerance test that the hash does not follow.
 */
#pragma once

#include "stage/math/Mathf.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Stage
{

namespace detail
{
// Exact hashing consistent with ==: +0 and -0 hash alike.
inline std::size_t HashFloat(float v)
{
    // -0 compares equal to 0 but has a different bit pattern, so it is replaced by +0 before the
    // bits are hashed.
    if (v == 0.0f)
    {
        v = 0.0f;
    }
    return std::hash<std::uint32_t>{}(std::bit_cast<std::uint32_t>(v));
}
inline std::size_t HashMix(std::size_t seed, std::size_t v)
{
    // Seed and value are treated differently, so the order of the components matters and (1, 2) is
    // not tied to the hash of (2, 1).
    return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}
} // namespace detail

struct Vector2
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    float x = 0.0f;
    float y = 0.0f;
    // NOLINTEND(readability-identifier-naming)

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Index 0 is x and every other index gives y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector; shorter than 1e-5 gives zero.
    Vector2 Normalized() const
    {
        float m = Magnitude();
        // The cut-off avoids dividing by a zero or tiny length; callers can detect that case by
        // comparing with Zero().
        return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is free here, so 2 lands as far beyond b as b is from a.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta)
    {
        Vector2 d = target - current;
        float m = d.Magnitude();
        // Returning the target itself gives an exact arrival without overshoot. The zero test
        // matters for a negative maxDelta, where equal points would otherwise divide 0 by 0.
        if (m <= maxDelta || m == 0.0f)
        {
            return target;
        }
        // From (0, 0) towards (3, 4) with maxDelta 2, the distance is 5 and the result is (1.2,
        // 1.6).
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to)
    {
        // The product of both lengths, so neither input has to be a unit vector. If either is zero
        // the angle is reported as 0.
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f)
        {
            return 0.0f;
        }
        // Rounding can take the cosine slightly past 1, where acos would return NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector2 from, Vector2 to)
    {
        // The sign of the 2D cross product: Right to Up gives +90, Up to Right gives -90. Parallel
        // and exactly opposite vectors count as positive.
        float sign = (from.x * to.y - from.y * to.x) >= 0.0f ? 1.0f : -1.0f;
        return Angle(from, to) * sign;
    }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // "The same point": squared distance below 1e-10.
    static constexpr bool Approximately(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

} // namespace Stage

// Allows Vector2 as a key in the unordered containers. Points that are merely Approximately equal
// are different keys.
template <> struct std::hash<Stage::Vector2>
{
    std::size_t operator()(const Stage::Vector2& v) const noexcept
    {
        return Stage::detail::HashMix(Stage::detail::HashFloat(v.x), Stage::detail::HashFloat(v.y));
    }
};
