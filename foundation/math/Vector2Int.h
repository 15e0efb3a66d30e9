#pragma once

#include "stage/math/Vector2Int.h"

#include <cstdint>
#include <string>

namespace Brannock::LuaSystem::Math
{
// The script-visible 2-component integer vector. Operations make new objects; the operands stay.
class Vector2Int
{
public:
    Vector2Int() = default;
    Vector2Int(std::int32_t x, std::int32_t y) : m_X(x), m_Y(y) {}

    std::int32_t X() const { return m_X; }
    std::int32_t Y() const { return m_Y; }
    // The square root, in float, of the int32 sum of squares (wrapping around).
    float Length() const;
    // The direction angle from the X axis in degrees, in [0, 360).
    float AngleWithAxisX() const;
    // Differences in int32, squared in float.
    static float Distance(const Vector2Int& a, const Vector2Int& b);
    // "Vector2Int({0}, {1})".
    std::string ToString() const;

    static Vector2Int FromNative(const Stage::Vector2Int& value);
    Stage::Vector2Int ToNative() const;

    friend Vector2Int operator+(const Vector2Int& a, const Vector2Int& b);
    friend Vector2Int operator-(const Vector2Int& a, const Vector2Int& b);
    // Each component as a float times the number, back to int32 by truncation (saturating).
    friend Vector2Int operator*(const Vector2Int& a, float factor);
    friend Vector2Int operator/(const Vector2Int& a, float divisor);

private:
    std::int32_t m_X = 0;
    std::int32_t m_Y = 0;
};
} // namespace Brannock::LuaSystem::Math
