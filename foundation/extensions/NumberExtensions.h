#pragma once

#include "foundation/reflection/DateTime.h"
#include "foundation/reflection/EnumInfo.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Brannock::Engine::Utilities::Extensions
{

// Number texts for files and peers: the same on every device, whatever its locale; cutting and typed
// reading of texts.
class NumberExtensions
{
public:
    // `value` cut (not rounded) to `digits` decimal places, worked in double precision; a negative
    // `digits` cuts to tens, hundreds and so on.
    static double Truncate(double value, int digits);
    static float Truncate(float value, int digits);

    // The value read from `input` by the rules of T, or T's default (0, false, "", DateTime::MinValue());
    // never throws.
    //   integers: optional white space, an optional '+' or '-', decimal digits, optional white space; the
    //     value must fit T;
    //   float, double: invariant notation: optional white space and sign, digits with ',' allowed only
    //     between groups of three in the integral part ("1,000"; "1,5" fails), an optional '.' with
    //     fraction digits, an optional exponent, optional white space; "NaN", "Infinity", "-Infinity";
    //     a value beyond the type's range fails;
    //   bool: "True" or "False" in any letter case, blanks around allowed;
    //   DateTime: exactly "dd/MM/yyyy HH:mm:ss";
    //   std::string: the text itself.
    template <class T> static bool TryParse(std::string_view input, T& result)
    {
        result = T{};
        if constexpr (std::is_same_v<T, std::string>)
        {
            result.assign(input);
            return true;
        }
        else if constexpr (std::is_same_v<T, bool>)
        {
            return ParseBool(input, result);
        }
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        {
            std::int64_t value = 0;
            if (!ParseSigned(input, value) || value < std::numeric_limits<T>::min() ||
                value > std::numeric_limits<T>::max())
            {
                return false;
            }
            result = static_cast<T>(value);
            return true;
        }
        else if constexpr (std::is_integral_v<T>)
        {
            std::uint64_t value = 0;
            if (!ParseUnsigned(input, value) || value > std::numeric_limits<T>::max())
            {
                return false;
            }
            result = static_cast<T>(value);
            return true;
        }
        else if constexpr (std::is_same_v<T, float>)
        {
            return ParseFloat(input, result);
        }
        else if constexpr (std::is_same_v<T, double>)
        {
            return ParseDouble(input, result);
        }
        else if constexpr (std::is_same_v<T, Utilities::DateTime>)
        {
            return ParseDateTime(input, result);
        }
        else
        {
            return false;
        }
    }

    template <class T> static T Parse(std::string_view input)
    {
        T result{};
        (void)TryParse(input, result);
        return result;
    }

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

private:
    static bool ParseBool(std::string_view input, bool& result);
    static bool ParseSigned(std::string_view input, std::int64_t& result);
    static bool ParseUnsigned(std::string_view input, std::uint64_t& result);
    static bool ParseFloat(std::string_view input, float& result);
    static bool ParseDouble(std::string_view input, double& result);
    static bool ParseDateTime(std::string_view input, Utilities::DateTime& result);
};

} // namespace Brannock::Engine::Utilities::Extensions
