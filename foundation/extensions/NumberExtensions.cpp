#include "foundation/extensions/NumberExtensions.h"

#include "foundation/math/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Brannock::Engine::Utilities::Extensions
{

std::string NumberExtensions::ToUTCString(float value)
{
    return FloatText::Format(value);
}

std::string NumberExtensions::ToUTCString(double value)
{
    if (std::isnan(value))
    {
        return "NaN";
    }
    if (std::isinf(value))
    {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0)
    {
        return "0";
    }
    // 15 significant digits in scientific form, then laid out by the decimal exponent.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    std::string mantissa = scientific.substr(0, e);
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const bool negative = mantissa[0] == '-';
    std::string digits;
    for (char c : mantissa)
    {
        if (c >= '0' && c <= '9')
        {
            digits += c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
    {
        digits.pop_back();
    }
    std::string text = negative ? "-" : "";
    if (exponent > -5 && exponent < 15)
    {
        if (exponent < 0)
        {
            text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        else if (static_cast<int>(digits.size()) <= exponent + 1)
        {
            text += digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
        }
        else
        {
            text += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        return text;
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1)
    {
        text += "." + digits.substr(1);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof(exponentText), "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + exponentText;
}

} // namespace Brannock::Engine::Utilities::Extensions
