/*
 * Provides a 2D vector of whole numbers, with explicit conversions to and from Vector2. Lengths
 * are worked out in double and returned as float, and the hash reuses the mixing helper of
 * Vector2.
 */
#pragma once

#include "stage/math/Vector2.h"

namespace Stage
{

struct Vector2Int
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    int x = 0;
    int y = 0;
    // NOLINTEND(readability-identifier-naming)

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int xValue, int yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }

    // Float holds whole numbers exactly only up to 16777216, so larger components may be rounded.
    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    // The operators work in plain int, so each result must fit in int; signed overflow is
    // undefined behaviour.
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, int s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2Int operator*(int s, Vector2Int a) { return {a.x * s, a.y * s}; }
    // Multiplies component by component; this is not a dot product.
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }

    float Magnitude() const
    {
        // The casts come before the multiplication because squares soon exceed int: 50000 * 50000
        // is 2500000000.
        return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
    }
    static float Distance(Vector2Int a, Vector2Int b)
    {
        // Subtracting in double lets points at opposite ends of the int range be compared:
        // 2000000000 minus -2000000000 does not fit in int.
        double dx = static_cast<double>(a.x) - b.x;
        double dy = static_cast<double>(a.y) - b.y;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
};

} // namespace Stage

template <> struct std::hash<Stage::Vector2Int>
{
    std::size_t operator()(const Stage::Vector2Int& v) const noexcept
    {
        // Integers have a single zero, so no step like the one in HashFloat is needed.
        return Stage::detail::HashMix(std::hash<int>{}(v.x), std::hash<int>{}(v.y));
    }
};
