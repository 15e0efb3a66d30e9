/*
 * A vector of three ints with constexpr arithmetic, exact equality and a std::hash specialisation,
 * so it can serve as a key in unordered containers. Float vectors come in through the floor, ceil
 * and round conversions, which hand one component at a time to Mathf, and values go back out
 * through ToVector3. The arithmetic operators return new values and leave their operands alone.
 */
#pragma once

#include "stage/math/Vector3.h"

namespace Stage
{

struct Vector3Int
{
    // NOLINTBEGIN(readability-identifier-naming): the engine's documented field names
    int x = 0;
    int y = 0;
    int z = 0;
    // NOLINTEND(readability-identifier-naming)

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int xValue, int yValue, int zValue) : x(xValue), y(yValue), z(zValue) {}

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    constexpr Vector3 ToVector3() const
    {
        // A float holds every integer exactly only up to 2^24, so larger components may be
        // rounded: 16777217 becomes 16777216.
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, int s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3Int operator*(int s, Vector3Int a) { return {a.x * s, a.y * s, a.z * s}; }
    // Multiplies component by component and is not a dot product: (1, 2, 3) * (4, 5, 6) is (4, 10,
    // 18).
    friend constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    static float Distance(Vector3Int a, Vector3Int b)
    {
        // Widening to double before the subtraction keeps far-apart components, such as 2000000000
        // and -2000000000, from overflowing int.
        double dx = static_cast<double>(a.x) - b.x;
        double dy = static_cast<double>(a.y) - b.y;
        double dz = static_cast<double>(a.z) - b.z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    static Vector3Int FloorToInt(Vector3 v)
    {
        // Floor goes towards negative infinity, unlike a plain cast: -1.5 gives -2, where the cast
        // gives -1.
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v)
    {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(Vector3 v)
    {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
};

} // namespace Stage

template <> struct std::hash<Stage::Vector3Int>
{
    std::size_t operator()(const Stage::Vector3Int& v) const noexcept
    {
        using namespace Stage::detail;
        // Mixes the same three fields that operator== compares, so equal vectors hash alike; a
        // field hashed here must also be compared there.
        return HashMix(HashMix(std::hash<int>{}(v.x), std::hash<int>{}(v.y)), std::hash<int>{}(v.z));
    }
};
