/*
 * Does the arithmetic, text form and native conversion of a four-float value. Every function
 * builds its result from the components and changes no operand, so calls need no order.
 */
#include "foundation/math/Vector4.h"

#include "foundation/math/FloatText.h"

#include <cmath>

namespace Brannock::LuaSystem::Math
{
float Vector4::Length() const
{
    // The components (1, 2, 2, 4) give sqrt(25) = 5. The sum is taken in float, so very large
    // components can overflow it to infinity.
    return std::sqrt(m_X * m_X + m_Y * m_Y + m_Z * m_Z + m_W * m_W);
}

std::string Vector4::ToString() const
{
    return "Vector4(" + Engine::Utilities::FloatText::Format(m_X) + ", " + Engine::Utilities::FloatText::Format(m_Y) +
           ", " + Engine::Utilities::FloatText::Format(m_Z) + ", " + Engine::Utilities::FloatText::Format(m_W) + ")";
}

Vector4 Vector4::FromNative(const Stage::Vector4& value)
{
    return {value.x, value.y, value.z, value.w};
}

Stage::Vector4 Vector4::ToNative() const
{
    return {m_X, m_Y, m_Z, m_W};
}

Vector4 operator+(const Vector4& a, const Vector4& b)
{
    return {a.m_X + b.m_X, a.m_Y + b.m_Y, a.m_Z + b.m_Z, a.m_W + b.m_W};
}

Vector4 operator-(const Vector4& a, const Vector4& b)
{
    return {a.m_X - b.m_X, a.m_Y - b.m_Y, a.m_Z - b.m_Z, a.m_W - b.m_W};
}

Vector4 operator*(const Vector4& a, float factor)
{
    return {a.m_X * factor, a.m_Y * factor, a.m_Z * factor, a.m_W * factor};
}

Vector4 operator/(const Vector4& a, float divisor)
{
    // There is no zero test: under IEEE rules a zero divisor yields infinities or NaN.
    return {a.m_X / divisor, a.m_Y / divisor, a.m_Z / divisor, a.m_W / divisor};
}
} // namespace Brannock::LuaSystem::Math
