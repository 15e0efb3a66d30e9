#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace Brannock::LuaSystem::Math::detail
{
// A float result back to an int32 component: truncated toward zero; above the range 2147483647,
// below it -2147483648, positive infinity -2147483648 and NaN 0.
inline std::int32_t ToIntComponent(float value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    if (std::isinf(value))
    {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value >= 2147483648.0f)
    {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < -2147483648.0f)
    {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// The sum of squares in int32 with wrap-around, as the length of the integer vectors takes it.
inline std::int32_t WrappedSquareSum(std::initializer_list<std::int32_t> components)
{
    std::uint32_t sum = 0;
    for (std::int32_t c : components)
    {
        sum += static_cast<std::uint32_t>(c) * static_cast<std::uint32_t>(c);
    }
    return static_cast<std::int32_t>(sum);
}

inline std::int32_t WrappedDifference(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
} // namespace Brannock::LuaSystem::Math::detail
