#pragma once

#include "stage/math/Vector2.h"

#include <cstdint>
#include <string>

namespace Brannock::LuaSystem::Math
{
// The script-visible 2-component float vector. Operations make new objects; the operands stay.
class Vector2
{
public:
    Vector2() = default;
    Vector2(float x, float y) : m_X(x), m_Y(y) {}

    float X() const { return m_X; }
    void SetX(float value) { m_X = value; }
    float Y() const { return m_Y; }
    void SetY(float value) { m_Y = value; }
    float Length() const;
    // The direction angle from the X axis in degrees, in [0, 360).
    float AngleWithAxisX() const;
    static float GetDis(const Vector2& a, const Vector2& b);
    // "Vector2({0}, {1})".
    std::string ToString() const;

    static Vector2 FromNative(const Stage::Vector2& value);
    Stage::Vector2 ToNative() const;

    friend Vector2 operator+(const Vector2& a, const Vector2& b);
    friend Vector2 operator-(const Vector2& a, const Vector2& b);
    friend Vector2 operator*(const Vector2& a, float factor);
    friend Vector2 operator/(const Vector2& a, float divisor);

private:
    float m_X = 0;
    float m_Y = 0;
};
} // namespace Brannock::LuaSystem::Math
