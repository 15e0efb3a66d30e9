/*
 * Carries out the float vector's arithmetic, measurements, text form and conversion to and from
 * Stage::Vector2. GetDis chains subtraction into Length, while the angle is left to Math2DUtils so
 * that its degree convention applies here too.
 */
#include "foundation/math/Vector2.h"

#include "foundation/math/FloatText.h"
#include "foundation/math/Math2DUtils.h"

#include <cmath>

namespace Brannock::LuaSystem::Math
{
float Vector2::Length() const
{
    return std::sqrt(m_X * m_X + m_Y * m_Y);
}

float Vector2::AngleWithAxisX() const
{
    // The zero vector has no direction; the helper gives 0 for it.
    return Engine::Utilities::Math2DUtils::GetAngle360WithXAxis({static_cast<float>(m_X), static_cast<float>(m_Y)});
}

float Vector2::GetDis(const Vector2& a, const Vector2& b)
{
    return (a - b).Length();
}

std::string Vector2::ToString() const
{
    return "Vector2(" + Engine::Utilities::FloatText::Format(m_X) + ", " + Engine::Utilities::FloatText::Format(m_Y) +
           ")";
}

Vector2 Vector2::FromNative(const Stage::Vector2& value)
{
    return {value.x, value.y};
}

Stage::Vector2 Vector2::ToNative() const
{
    return {m_X, m_Y};
}

Vector2 operator+(const Vector2& a, const Vector2& b)
{
    return {a.m_X + b.m_X, a.m_Y + b.m_Y};
}

Vector2 operator-(const Vector2& a, const Vector2& b)
{
    return {a.m_X - b.m_X, a.m_Y - b.m_Y};
}

Vector2 operator*(const Vector2& a, float factor)
{
    return {a.m_X * factor, a.m_Y * factor};
}

Vector2 operator/(const Vector2& a, float divisor)
{
    // There is no zero check, unlike Math2DUtils::Point2D: in IEEE floats a divisor of 0 gives
    // infinities, or NaN for a 0 component.
    return {a.m_X / divisor, a.m_Y / divisor};
}
} // namespace Brannock::LuaSystem::Math
