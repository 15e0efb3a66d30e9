/*
 * Converts floats to text and back without consulting the locale, through to_chars and from_chars.
 * Format() takes a rounded scientific text apart into sign, digits and exponent and lays these out
 * anew. Parse() demands that the whole text is one number and settles out-of-range values itself,
 * since from_chars reports those only as an error.
 */
#include "foundation/math/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Brannock::Engine::Utilities
{
std::string FloatText::Format(float value)
{
    if (std::isnan(value))
    {
        return "NaN";
    }
    if (std::isinf(value))
    {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Also catches -0, which compares equal to 0 and so loses its sign.
    if (value == 0.0f)
    {
        return "0";
    }
    // Seven significant digits, rounded once from the exact value; to_chars ignores the locale.
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::scientific, 6);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const bool negative = text.front() == '-';
    const std::size_t start = negative ? 1 : 0;
    // For 123.456 the text is "1.234560e+02": digits starts as "1234560", is later cut to
    // "123456", and exponent is 2.
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (std::size_t i = start; i < ePos; ++i)
    {
        if (text[i] != '.')
        {
            digits += text[i];
        }
    }
    int exponent = 0;
    // from_chars accepts no leading '+', so that one is skipped, while a '-' is left in.
    const std::string_view exponentDigits = text.substr(ePos + (text[ePos + 1] == '+' ? 2 : 1));
    std::from_chars(exponentDigits.data(), exponentDigits.data() + exponentDigits.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
    {
        digits.pop_back();
    }

    std::string out = negative ? "-" : "";
    if (exponent > -5 && exponent < 7)
    {
        if (exponent < 0)
        {
            out += "0.";
            // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the
            // digits.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        else
        {
            // 1500000 has digits "15" and exponent 6, so 7 integer digits, five of them padding.
            // 12.5 has digits "125" and exponent 1, so the point goes after the second digit.
            const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integerDigits)
            {
                out += digits;
                out.append(integerDigits - digits.size(), '0');
            }
            else
            {
                out += digits.substr(0, integerDigits);
                out += '.';
                out += digits.substr(integerDigits);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1)
    {
        out += '.';
        out += digits.substr(1);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof(exponentText), "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exponentText;
}

std::optional<float> FloatText::Parse(std::string_view text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    float value = 0.0f;
    const auto [pointer, error] = std::from_chars(begin, end, value);
    // Parsing stops at the first character that does not fit, such as the second point of "1.2.3".
    if (pointer != end)
    {
        return std::nullopt;
    }
    if (error == std::errc())
    {
        return value;
    }
    if (error != std::errc::result_out_of_range)
    {
        return std::nullopt;
    }
    // Out of the float range: a double tells an overflow from an underflow.
    double wide = 0.0;
    const auto [widePointer, wideError] = std::from_chars(begin, end, wide);
    const bool negative = text.front() == '-';
    if (wideError == std::errc() && widePointer == end)
    {
        // Under IEEE arithmetic the narrowing gives the result: "1e39" becomes infinity and
        // "1e-50" becomes 0.
        return static_cast<float>(wide);
    }
    // Beyond even a double: decide by the digits before the point.
    bool large = false;
    for (char c : text)
    {
        if (c == '.' || c == 'e' || c == 'E')
        {
            break;
        }
        large = large || (c >= '1' && c <= '9');
    }
    const std::size_t exponentAt = text.find_first_of("eE");
    // An exponent outweighs the digits found above: "1e400" ends as infinity and "1e-400" as zero,
    // although both have a 1 before the point.
    if (exponentAt != std::string_view::npos)
    {
        large = text.find('-', exponentAt) == std::string_view::npos;
    }
    const float magnitude = large ? std::numeric_limits<float>::infinity() : 0.0f;
    return negative ? -magnitude : magnitude;
}
} // namespace Brannock::Engine::Utilities
