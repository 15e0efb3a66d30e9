/*
 * Carries out the integer vector's arithmetic, measurements, text form and native conversion. Sums
 * and differences stay in int32 and wrap around, while scaling passes through float and is cut
 * back to int32 by a shared detail helper.
 */
#include "foundation/math/Vector2Int.h"

#include "foundation/math/Math2DUtils.h"
#include "foundation/math/detail/IntComponent.h"

#include <cmath>

namespace Brannock::LuaSystem::Math
{
float Vector2Int::Length() const
{
    // The sum is formed before the cast, so it can wrap: (3, 4) gives 25 and then 5, but a sum
    // that wraps to a negative value gives NaN.
    return std::sqrt(static_cast<float>(detail::WrappedSquareSum({m_X, m_Y})));
}

float Vector2Int::AngleWithAxisX() const
{
    return Engine::Utilities::Math2DUtils::GetAngle360WithXAxis({static_cast<float>(m_X), static_cast<float>(m_Y)});
}

float Vector2Int::Distance(const Vector2Int& a, const Vector2Int& b)
{
    const auto dx = static_cast<float>(detail::WrappedDifference(a.m_X, b.m_X));
    const auto dy = static_cast<float>(detail::WrappedDifference(a.m_Y, b.m_Y));
    // Squaring in float keeps large gaps from wrapping: (30000, 40000) against the origin gives
    // 2.5e9, above the int32 maximum, and then 50000.
    return std::sqrt(dx * dx + dy * dy);
}

std::string Vector2Int::ToString() const
{
    return "Vector2Int(" + std::to_string(m_X) + ", " + std::to_string(m_Y) + ")";
}

Vector2Int Vector2Int::FromNative(const Stage::Vector2Int& value)
{
    return {value.x, value.y};
}

Stage::Vector2Int Vector2Int::ToNative() const
{
    return {m_X, m_Y};
}

Vector2Int operator+(const Vector2Int& a, const Vector2Int& b)
{
    // Added as unsigned because signed overflow is undefined behaviour; 2147483647 + 1 comes back
    // as -2147483648.
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(a.m_X) + static_cast<std::uint32_t>(b.m_X)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(a.m_Y) + static_cast<std::uint32_t>(b.m_Y))};
}

Vector2Int operator-(const Vector2Int& a, const Vector2Int& b)
{
    return {detail::WrappedDifference(a.m_X, b.m_X), detail::WrappedDifference(a.m_Y, b.m_Y)};
}

Vector2Int operator*(const Vector2Int& a, float factor)
{
    // (7, -7) times 0.5 gives (3, -3). Components beyond 2^24 can lose low digits in the cast,
    // even with a factor of 1.
    return {detail::ToIntComponent(static_cast<float>(a.m_X) * factor),
            detail::ToIntComponent(static_cast<float>(a.m_Y) * factor)};
}

Vector2Int operator/(const Vector2Int& a, float divisor)
{
    return {detail::ToIntComponent(static_cast<float>(a.m_X) / divisor),
            detail::ToIntComponent(static_cast<float>(a.m_Y) / divisor)};
}
} // namespace Brannock::LuaSystem::Math
