/*
 * Declares a float vector of three components that is converted from and to Stage::Vector3 at the
 * engine boundary and combined through operators that return new values.
 */
#pragma once

#include "stage/math/Vector3.h"

#include <cstdint>
#include <string>

namespace Brannock::LuaSystem::Math
{
// The script-visible 3-component float vector. Operations make new objects; the operands stay.
class Vector3
{
public:
    Vector3() = default;
    Vector3(float x, float y, float z) : m_X(x), m_Y(y), m_Z(z) {}

    // Components have readers but no setters, unlike Vector2, so changing one means assigning a
    // whole new vector.
    float X() const { return m_X; }
    float Y() const { return m_Y; }
    float Z() const { return m_Z; }
    float Length() const;
    // "Vector3({0}, {1}, {2})".
    std::string ToString() const;

    static Vector3 FromNative(const Stage::Vector3& value);
    Stage::Vector3 ToNative() const;

    // The operators are friends because their definitions read the private fields directly.
    friend Vector3 operator+(const Vector3& a, const Vector3& b);
    friend Vector3 operator-(const Vector3& a, const Vector3& b);
    friend Vector3 operator*(const Vector3& a, float factor);
    friend Vector3 operator/(const Vector3& a, float divisor);

private:
    float m_X = 0;
    float m_Y = 0;
    float m_Z = 0;
};
} // namespace Brannock::LuaSystem::Math
