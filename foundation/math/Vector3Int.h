#pragma once

#include "stage/math/Vector3Int.h"

#include <cstdint>
#include <string>

namespace Brannock::LuaSystem::Math
{
// The script-visible 3-component integer vector. Operations make new objects; the operands stay.
class Vector3Int
{
public:
    Vector3Int() = default;
    Vector3Int(std::int32_t x, std::int32_t y, std::int32_t z) : m_X(x), m_Y(y), m_Z(z) {}

    std::int32_t X() const { return m_X; }
    std::int32_t Y() const { return m_Y; }
    std::int32_t Z() const { return m_Z; }
    // The square root, in float, of the int32 sum of squares (wrapping around).
    float Length() const;
    // "Vector3Int({0}, {1}, {2})".
    std::string ToString() const;

    static Vector3Int FromNative(const Stage::Vector3Int& value);
    Stage::Vector3Int ToNative() const;

    friend Vector3Int operator+(const Vector3Int& a, const Vector3Int& b);
    friend Vector3Int operator-(const Vector3Int& a, const Vector3Int& b);
    // Each component as a float times the number, back to int32 by truncation (saturating).
    friend Vector3Int operator*(const Vector3Int& a, float factor);
    friend Vector3Int operator/(const Vector3Int& a, float divisor);

private:
    std::int32_t m_X = 0;
    std::int32_t m_Y = 0;
    std::int32_t m_Z = 0;
};
} // namespace Brannock::LuaSystem::Math
