/*
 * Carries out the three-component integer vector's length, arithmetic, text form and native
 * conversion. Addition and subtraction wrap around in int32; multiplication and division go
 * through float and then a shared detail helper that returns each component to int32.
 */
#include "foundation/math/Vector3Int.h"

#include "foundation/math/detail/IntComponent.h"

#include <cmath>

namespace Brannock::LuaSystem::Math
{
float Vector3Int::Length() const
{
    // The int32 sum may wrap before the cast: (40000, 40000, 0) sums to 3.2e9, which wraps to a
    // negative number, and its root is NaN.
    return std::sqrt(static_cast<float>(detail::WrappedSquareSum({m_X, m_Y, m_Z})));
}

std::string Vector3Int::ToString() const
{
    return "Vector3Int(" + std::to_string(m_X) + ", " + std::to_string(m_Y) + ", " + std::to_string(m_Z) + ")";
}

Vector3Int Vector3Int::FromNative(const Stage::Vector3Int& value)
{
    return {value.x, value.y, value.z};
}

Stage::Vector3Int Vector3Int::ToNative() const
{
    return {m_X, m_Y, m_Z};
}

Vector3Int operator+(const Vector3Int& a, const Vector3Int& b)
{
    // The unsigned casts give wrap-around a defined result; adding the signed values directly
    // would be undefined on overflow.
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(a.m_X) + static_cast<std::uint32_t>(b.m_X)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(a.m_Y) + static_cast<std::uint32_t>(b.m_Y)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(a.m_Z) + static_cast<std::uint32_t>(b.m_Z))};
}

Vector3Int operator-(const Vector3Int& a, const Vector3Int& b)
{
    return {detail::WrappedDifference(a.m_X, b.m_X), detail::WrappedDifference(a.m_Y, b.m_Y),
            detail::WrappedDifference(a.m_Z, b.m_Z)};
}

Vector3Int operator*(const Vector3Int& a, float factor)
{
    // Truncation is toward zero for both signs: (5, -5, 1) times 0.5 gives (2, -2, 0).
    return {detail::ToIntComponent(static_cast<float>(a.m_X) * factor),
            detail::ToIntComponent(static_cast<float>(a.m_Y) * factor),
            detail::ToIntComponent(static_cast<float>(a.m_Z) * factor)};
}

Vector3Int operator/(const Vector3Int& a, float divisor)
{
    // Dividing as floats keeps a fractional divisor exact in meaning and avoids an integer
    // division by zero; a divisor of 0 instead hands infinity or NaN to ToIntComponent.
    return {detail::ToIntComponent(static_cast<float>(a.m_X) / divisor),
            detail::ToIntComponent(static_cast<float>(a.m_Y) / divisor),
            detail::ToIntComponent(static_cast<float>(a.m_Z) / divisor)};
}
} // namespace Brannock::LuaSystem::Math
