/*
 * Parses numbers, booleans and dates from text and formats floating-point values independently of
 * the locale. Integers go through one sign-and-magnitude reader, after which the signed and
 * unsigned parsers apply their own limits. Floats are first checked and rewritten without group
 * separators, then converted by from_chars. A parser that returns false leaves the caller's result
 * as it was. Doubles are formatted by rounding to 15 significant digits and laying those digits
 * out by their decimal exponent.
 */
#include "foundation/extensions/NumberExtensions.h"

#include "foundation/math/FloatText.h"
#include "stage/core/AsciiText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Brannock::Engine::Utilities::Extensions
{
namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text)
{
    return Stage::AsciiText::Trim(text);
}

// Sign and digits of an integer text; the magnitude up to 2^64 - 1.
bool ReadInteger(std::string_view input, bool& negative, std::uint64_t& magnitude)
{
    std::string_view text = TrimBlanks(input);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
    {
        return false;
    }
    // For an unsigned type from_chars accepts no sign, so a second one, as in "+-5", fails here. A
    // magnitude past 64 bits gives an error, and the end check rejects trailing text such as
    // "12a".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, 10);
    return error == std::errc{} && end == text.data() + text.size();
}

// The invariant float text without its group separators, ready for from_chars; empty when the text is
// not one.
std::string InvariantFloatText(std::string_view input)
{
    std::string_view text = TrimBlanks(input);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        // Only a minus is copied, because from_chars does not accept a leading plus.
        if (text[i] == '-')
        {
            out += '-';
        }
        ++i;
    }
    // Integral digits: ',' only after a first group of one to three digits and before each group of
    // exactly three.
    std::size_t integralDigits = 0;
    std::size_t group = 0;
    bool grouped = false;
    while (i < text.size() && (IsDigit(text[i]) || text[i] == ','))
    {
        if (text[i] == ',')
        {
            // Here group counts the digits since the previous comma or the start. "1,234,567"
            // passes with groups of 1 and 3 at its commas; ",123" fails on an empty group and
            // "1234,567" on a first group of four.
            if (group == 0 || (grouped && group != 3) || (!grouped && group > 3))
            {
                return {};
            }
            grouped = true;
            group = 0;
        }
        else
        {
            out += text[i];
            ++group;
            ++integralDigits;
        }
        ++i;
    }
    // The last group has no comma after it to trigger the check above, so "1,23" is rejected here.
    if (grouped && group != 3)
    {
        return {};
    }
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.')
    {
        out += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i]))
        {
            out += text[i++];
            ++fractionDigits;
        }
    }
    // Digits on one side of the point are enough: ".5" and "5." pass, a lone "." or "-" does not.
    if (integralDigits + fractionDigits == 0)
    {
        return {};
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        out += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        {
            out += text[i++];
        }
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i]))
        {
            out += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
        {
            return {};
        }
    }
    // Anything left over, such as a second point or a comma in the fraction, makes the whole text
    // invalid.
    return i == text.size() ? out : std::string();
}

template <class F> bool ReadFloat(std::string_view input, F& result)
{
    const std::string_view trimmed = TrimBlanks(input);
    // The special names are matched with exact case before the digit scan, which would reject
    // them; "inf" or "nan" therefore fail.
    if (trimmed == "NaN")
    {
        result = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    if (trimmed == "Infinity" || trimmed == "-Infinity")
    {
        result = trimmed[0] == '-' ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    const std::string text = InvariantFloatText(input);
    if (text.empty())
    {
        return false;
    }
    F value{};
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // A value outside the range of F is reported as an error, so "1e400" fails for a double
    // instead of becoming infinity.
    if (error != std::errc{} || end != text.data() + text.size())
    {
        return false;
    }
    result = value;
    return true;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Two (or four) digits at `at`, as a number; -1 when they are not digits.
int Digits(std::string_view text, std::size_t at, std::size_t count)
{
    // The caller must make sure that at + count lies within the text, since no bounds are checked
    // here.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i)
    {
        if (!IsDigit(text[i]))
        {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
} // namespace

double NumberExtensions::Truncate(double value, int digits)
{
    // Cuts toward zero instead of rounding: -1.239 with 2 digits scales to -123.9, truncates to
    // -123 and gives -1.23.
    const double scale = std::pow(10.0, digits);
    return std::trunc(scale * value) / scale;
}

float NumberExtensions::Truncate(float value, int digits)
{
    return static_cast<float>(Truncate(static_cast<double>(value), digits));
}

bool NumberExtensions::ParseBool(std::string_view input, bool& result)
{
    const std::string_view text = TrimBlanks(input);
    if (Stage::AsciiText::EqualsIgnoreCase(text, "true"))
    {
        result = true;
        return true;
    }
    return Stage::AsciiText::EqualsIgnoreCase(text, "false");
}

bool NumberExtensions::ParseSigned(std::string_view input, std::int64_t& result)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ReadInteger(input, negative, magnitude))
    {
        return false;
    }
    constexpr auto Limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The negative range reaches one further, so "-9223372036854775808" is accepted while the same
    // digits without the sign are not.
    if (magnitude > Limit + (negative ? 1u : 0u))
    {
        return false;
    }
    // The negation is done on the unsigned value, where wrapping is defined; negating a signed
    // minimum would overflow.
    result = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool NumberExtensions::ParseUnsigned(std::string_view input, std::uint64_t& result)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    // A minus is tolerated only in front of zero, so "-0" reads as 0 and "-1" fails.
    if (!ReadInteger(input, negative, magnitude) || (negative && magnitude != 0))
    {
        return false;
    }
    result = magnitude;
    return true;
}

bool NumberExtensions::ParseFloat(std::string_view input, float& result)
{
    return ReadFloat(input, result);
}

bool NumberExtensions::ParseDouble(std::string_view input, double& result)
{
    return ReadFloat(input, result);
}

bool NumberExtensions::ParseDateTime(std::string_view input, Utilities::DateTime& result)
{
    // dd/MM/yyyy HH:mm:ss
    constexpr std::string_view Shape = "00/00/0000 00:00:00";
    // The length must match exactly and blanks are not trimmed. This check also keeps the fixed
    // offsets below inside the text.
    if (input.size() != Shape.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < Shape.size(); ++i)
    {
        // Only the separators are compared here; a '0' in the shape marks a digit position, which
        // Digits checks later.
        if (Shape[i] != '0' && input[i] != Shape[i])
        {
            return false;
        }
    }
    const int day = Digits(input, 0, 2);
    const int month = Digits(input, 3, 2);
    const int year = Digits(input, 6, 4);
    const int hour = Digits(input, 11, 2);
    const int minute = Digits(input, 14, 2);
    const int second = Digits(input, 17, 2);
    static constexpr std::array<int, 12> DaysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Digits returns -1 for a non-digit, and the lower bounds reject that too. The month has to be
    // in range before it indexes the table below.
    if (day < 1 || month < 1 || month > 12 || year < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
    {
        return false;
    }
    // February gets 29 days in 2000 and 2024 but 28 in 1900.
    const int monthDays = DaysInMonth[static_cast<std::size_t>(month - 1)] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    if (day > monthDays)
    {
        return false;
    }
    result = Utilities::DateTime::FromCivil(year, month, day, hour, minute, second);
    return true;
}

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
    // Negative zero also compares equal to 0, so it prints without a sign.
    if (value == 0)
    {
        return "0";
    }
    // 15 significant digits in scientific form, then laid out by the decimal exponent.
    char buffer[64];
    // Precision 14 counts the digits after the point, which with the leading digit makes 15.
    // Rounding there turns 0.1 + 0.2 into "0.3".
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
    // Trailing zeros carry no value once the exponent is known, and one digit is kept.
    while (digits.size() > 1 && digits.back() == '0')
    {
        digits.pop_back();
    }
    std::string text = negative ? "-" : "";
    // Exponents from -4 to 14 are written out plainly, the rest in scientific form.
    if (exponent > -5 && exponent < 15)
    {
        if (exponent < 0)
        {
            // For 0.00012 the digits are "12" and the exponent is -4, so three zeros follow the
            // point.
            text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        else if (static_cast<int>(digits.size()) <= exponent + 1)
        {
            // For 1500 the digits "15" with exponent 3 need 4 places, so two zeros are appended.
            text += digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
        }
        else
        {
            // For 12.5 the digits "125" with exponent 1 split after two, giving "12" and "5".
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
    // The exponent has a sign and at least two digits: 1e15 becomes "1E+15" and 1.5e-7 becomes
    // "1.5E-07".
    std::snprintf(exponentText, sizeof(exponentText), "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + exponentText;
}

} // namespace Brannock::Engine::Utilities::Extensions
