/*
 * Carries out the three-component float vector's length, arithmetic, text form and conversion to
 * and from Stage::Vector3. Each operation works on the components separately, except Length, which
 * combines them.
 */
#include "foundation/math/Vector3.h"

#include "foundation/math/FloatText.h"

#include <cmath>

namespace Brannock::LuaSystem::Math
{
float Vector3::Length() const
{
    // The squares are summed in float, so very large components can reach infinity before the root
    // is taken; (2, 3, 6) gives 49 and then 7.
    return std::sqrt(m_X * m_X + m_Y * m_Y + m_Z * m_Z);
}

std::string Vector3::ToString() const
{
    return "Vector3(" + Engine::Utilities::FloatText::Format(m_X) + ", " + Engine::Utilities::FloatText::Format(m_Y) +
           ", " + Engine::Utilities::FloatText::Format(m_Z) + ")";
}

Vector3 Vector3::FromNative(const Stage::Vector3& value)
{
    return {value.x, value.y, value.z};
}

Stage::Vector3 Vector3::ToNative() const
{
    return {m_X, m_Y, m_Z};
}

Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return {a.m_X + b.m_X, a.m_Y + b.m_Y, a.m_Z + b.m_Z};
}

Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a.m_X - b.m_X, a.m_Y - b.m_Y, a.m_Z - b.m_Z};
}

Vector3 operator*(const Vector3& a, float factor)
{
    return {a.m_X * factor, a.m_Y * factor, a.m_Z * factor};
}

Vector3 operator/(const Vector3& a, float divisor)
{
    // A divisor of 0 is not caught: IEEE floats turn nonzero components into infinities and 0 into
    // NaN.
    return {a.m_X / divisor, a.m_Y / divisor, a.m_Z / divisor};
}
} // namespace Brannock::LuaSystem::Math
