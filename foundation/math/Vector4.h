/*
 * Holds four floats that are set at construction and read through getters, with no setters, so a
 * new value comes from an operator, a conversion or assignment. FromNative and ToNative form the
 * bridge to the Stage type.
 */
#pragma once

#include "stage/math/Vector4.h"

#include <cstdint>
#include <string>

namespace Brannock::LuaSystem::Math
{
// The script-visible 4-component float vector. Operations make new objects; the operands stay.
class Vector4
{
public:
    Vector4() = default;
    Vector4(float x, float y, float z, float w) : m_X(x), m_Y(y), m_Z(z), m_W(w) {}

    float X() const { return m_X; }
    float Y() const { return m_Y; }
    float Z() const { return m_Z; }
    float W() const { return m_W; }
    float Length() const;
    // "Vector4({0}, {1}, {2}, {3})".
    std::string ToString() const;

    static Vector4 FromNative(const Stage::Vector4& value);
    Stage::Vector4 ToNative() const;

    friend Vector4 operator+(const Vector4& a, const Vector4& b);
    friend Vector4 operator-(const Vector4& a, const Vector4& b);
    // The factor stands on the right only; no overload takes the float first.
    friend Vector4 operator*(const Vector4& a, float factor);
    friend Vector4 operator/(const Vector4& a, float divisor);

private:
    float m_X = 0;
    float m_Y = 0;
    float m_Z = 0;
    float m_W = 0;
};
} // namespace Brannock::LuaSystem::Math
