#pragma once

#include "foundation/reflection/EnumInfo.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Brannock::Engine::Utilities::Extensions
{

// Number texts for files and peers: the same on every device, whatever its locale.
class NumberExtensions
{
public:
    // The general number format of the invariant culture: '.' decimal point, no digit grouping, up to 7
    // (float) or 15 (double) significant digits, exponent form ("1E+15", "1E-05") only for very large or very
    // small magnitudes; "NaN", "Infinity", "-Infinity".
    static std::string ToUTCString(float value);
    static std::string ToUTCString(double value);

    // Any other value by its own text: integers in decimal, truth values "True" and "False", a text itself, an
    // enumeration its member name (its number when it has none), a value with ToString() that text.
    template <class T> static std::string ToUTCString(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_floating_point_v<T>)
            return ToUTCString(static_cast<double>(value));
        else if constexpr (std::is_same_v<T, char>)
            return std::string(1, value);
        else if constexpr (std::is_integral_v<T>)
            return std::to_string(value);
        else if constexpr (std::is_enum_v<T> && Reflection::DescribedEnum<T>)
        {
            const auto number = static_cast<int64_t>(value);
            const auto name = Reflection::EnumInfoOf<T>().NameOf(number);
            return name ? std::string(*name) : std::to_string(number);
        }
        else if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(value));
        else
            return value.ToString();
    }
};

} // namespace Brannock::Engine::Utilities::Extensions
