/*
 * Converts scalar values to and from the text used in XML. ScalarText and ParseScalar choose by
 * the kind of the type and hand the work to the helpers for dates, colors, characters, numbers and
 * enumerations. The parsing helpers report bad text as an empty optional, which ParseScalar turns
 * into a value that has a type but no object. Writing throws SerializationError for a value that
 * has no text.
 */
#include "serialization/detail/Texts.h"

#include "foundation/extensions/NumberExtensions.h"
#include "stage/core/AsciiText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Brannock::Tools::Detail
{
namespace
{

using Engine::Utilities::DateTime;
using Engine::Utilities::Extensions::NumberExtensions;

// Reads exactly `count` decimal digits; signs and spaces are refused. The caller must make sure
// that `at + count` lies within the text.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out)
{
    out = 0;
    for (std::size_t i = at; i < at + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return false;
        }
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// `month` must be from 1 to 12, since it indexes the table. February has 29 days in 2000 and 2024
// but 28 in 1900.
int DaysInMonth(int year, int month)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The XML Schema texts of the float values that have no digits.
std::string SchemaSpecial(double value)
{
    // Meant for NaN and the infinities only: a finite value would also come out as one of the
    // infinity texts, so callers test std::isfinite first.
    return std::isnan(value) ? "NaN" : value > 0 ? "INF" : "-INF";
}

template <class T> const T& At(const Value& value)
{
    return *static_cast<const T*>(value.Object.get());
}

} // namespace

// For years of up to four digits the result has 19 characters, the length ParseDate asks for.
// Fractions of a second are not written.
std::string FormatDate(const DateTime& date)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d %02d:%02d:%02d", date.Year(), date.Month(), date.Day(),
                  date.Hour(), date.Minute(), date.Second());
    return buffer;
}

std::optional<DateTime> ParseDate(std::string_view text, bool dayFirst)
{
    // Both layouts are 19 characters long and share the time part, so these positions are tested
    // once. The length test also keeps every later index within the text.
    if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The dashes tell the layouts apart: "2024-03-05 10:20:30" has them at 4 and 7, "05-03-2024
    // 10:20:30" at 2 and 5.
    const bool datePart = dayFirst ? (text[2] == '-' && text[5] == '-' && Digits(text, 0, 2, day) &&
                                      Digits(text, 3, 2, month) && Digits(text, 6, 4, year))
                                   : (text[4] == '-' && text[7] == '-' && Digits(text, 0, 4, year) &&
                                      Digits(text, 5, 2, month) && Digits(text, 8, 2, day));
    if (!datePart || !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
        return std::nullopt;
    // The month must be checked before DaysInMonth is called, as it would otherwise index outside
    // the table; the short-circuit order ensures this.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    return DateTime::FromCivil(year, month, day, hour, minute, second);
}

// Gives six upper-case hex digits and leaves alpha out. A channel of 0.2 scales to 51 and is
// written as "33".
std::string FormatColor(const Stage::Color& color)
{
    auto channel = [](float v)
    {
        const double scaled = std::nearbyint(static_cast<double>(v) * 255.0);
        // NaN is tested before the cast, because converting it to int is undefined. Values outside
        // 0 to 1 are clamped, which also keeps each channel at two digits and the text within the
        // buffer.
        return std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(scaled, 0.0, 255.0));
    };
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return buffer;
}

std::optional<Stage::Color> ParseColor(std::string_view text)
{
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    // Alpha stays 1 when the text has only six digits. "#FF8000" gives red 1, green 128 / 255,
    // blue 0 and alpha 1.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i)
    {
        const int high = Stage::AsciiText::HexDigit(text[2 * i]);
        const int low = Stage::AsciiText::HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Stage::Color(channels[0], channels[1], channels[2], channels[3]);
}

// Encodes one UTF-16 unit as UTF-8 in one to three bytes. Half of a surrogate pair is not a
// character by itself and gives no text.
std::optional<std::string> EncodeChar(char16_t c)
{
    const auto u = static_cast<uint32_t>(c);
    if (u >= 0xD800 && u <= 0xDFFF)
        return std::nullopt;
    std::string out;
    if (u < 0x80)
        out += static_cast<char>(u);
    else if (u < 0x800)
    {
        // U+00E9 takes this branch: 0xC0 | 3 is 0xC3 and 0x80 | 0x29 is 0xA9.
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

// The reverse of EncodeChar: the text must be exactly one character and is not trimmed, so a
// single space is a valid value.
std::optional<char16_t> ParseChar(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const auto b0 = static_cast<uint8_t>(text[0]);
    // The lead byte gives the length. Four-byte forms get 0 and are refused, since their
    // characters do not fit in one char16_t.
    std::size_t length = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || text.size() != length)
        return std::nullopt;
    uint32_t u = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : (b0 & 0x0F);
    for (std::size_t i = 1; i < length; ++i)
    {
        const auto b = static_cast<uint8_t>(text[i]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        u = (u << 6) | (b & 0x3F);
    }
    // Refuses overlong forms: the bytes C0 80 decode to 0, which is below 0x80, the least value
    // that needs two bytes.
    const uint32_t least = length == 1 ? 0 : length == 2 ? 0x80 : 0x800;
    if (u < least || (u >= 0xD800 && u <= 0xDFFF))
        return std::nullopt;
    return static_cast<char16_t>(u);
}

// Accepts surrounding white space and a leading '+', which std::from_chars does not take itself.
// The whole remaining text must be a number, so "12a" fails.
std::optional<int64_t> ParseSigned(std::string_view text, int bits)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (bits < 64)
    {
        // For 8 bits the limit is 1 << 7 = 128, so -128 to 127 pass. For 64 bits std::from_chars
        // has already reported overflow.
        const int64_t limit = int64_t{1} << (bits - 1);
        if (value < -limit || value >= limit)
            return std::nullopt;
    }
    return value;
}

std::optional<uint64_t> ParseUnsigned(std::string_view text, int bits)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // For 8 bits, 255 passes and 256 does not. The width is tested first because shifting a 64-bit
    // value by 64 is undefined.
    if (bits < 64 && value >= (uint64_t{1} << bits))
        return std::nullopt;
    return value;
}

std::optional<double> ParseReal(std::string_view text)
{
    text = Trim(text);
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    // Both the long spelling and the XML Schema spelling are accepted.
    if (text == "Infinity" || text == "INF")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity" || text == "-INF")
        return -std::numeric_limits<double>::infinity();
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text)
{
    text = Trim(text);
    if (Stage::AsciiText::EqualsIgnoreCase(text, "true"))
        return true;
    if (Stage::AsciiText::EqualsIgnoreCase(text, "false"))
        return false;
    return std::nullopt;
}

// A number without a member name, such as combined flags, is written as digits, which ParseScalar
// can read back.
std::string EnumText(TypeHandle type, int64_t number)
{
    const auto name = type->Enum->NameOf(number);
    return name ? std::string(*name) : std::to_string(number);
}

// `xmlSchema` changes only bool, float and double; the other kinds have one text for both uses.
// The value must be present, because the object is read without a check.
std::string ScalarText(const Value& value, bool xmlSchema)
{
    switch (value.Type->Kind)
    {
    case TypeKind::Bool:
        return xmlSchema ? (At<bool>(value) ? "true" : "false") : NumberExtensions::ToUTCString(At<bool>(value));
    case TypeKind::Char:
    {
        const auto text = EncodeChar(At<char16_t>(value));
        if (!text)
            throw SerializationError("a character that is a surrogate half has no text");
        return *text;
    }
    case TypeKind::Int8:
        return std::to_string(At<int8_t>(value));
    case TypeKind::UInt8:
        return std::to_string(At<uint8_t>(value));
    case TypeKind::Int16:
        return std::to_string(At<int16_t>(value));
    case TypeKind::UInt16:
        return std::to_string(At<uint16_t>(value));
    case TypeKind::Int32:
        return std::to_string(At<int32_t>(value));
    case TypeKind::UInt32:
        return std::to_string(At<uint32_t>(value));
    case TypeKind::Int64:
        return std::to_string(At<int64_t>(value));
    case TypeKind::UInt64:
        return std::to_string(At<uint64_t>(value));
    case TypeKind::Float:
    {
        if (!xmlSchema)
            return NumberExtensions::ToUTCString(At<float>(value));
        if (!std::isfinite(At<float>(value)))
            return SchemaSpecial(At<float>(value));
        char buffer[32];
        // This form of std::to_chars writes the shortest text that reads back as the same float.
        // It adds no terminating zero, so the string is built from the end pointer.
        const auto end = std::to_chars(buffer, buffer + sizeof(buffer), At<float>(value)).ptr;
        return std::string(buffer, end);
    }
    case TypeKind::Double:
    {
        if (!xmlSchema)
            return NumberExtensions::ToUTCString(At<double>(value));
        if (!std::isfinite(At<double>(value)))
            return SchemaSpecial(At<double>(value));
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof(buffer), At<double>(value)).ptr;
        return std::string(buffer, end);
    }
    case TypeKind::String:
        return At<std::string>(value);
    case TypeKind::DateTime:
        return FormatDate(At<DateTime>(value));
    case TypeKind::Color:
        return FormatColor(At<Stage::Color>(value));
    case TypeKind::Enum:
        return EnumText(value.Type, value.Type->GetInteger(value.Object.get()));
    default:
        throw SerializationError("a value of " + value.Type->Name + " has no text form");
    }
}

// Failure is a value of the asked type with a null object, not an exception, so the caller decides
// what bad text means. `dayFirstDates` matters only for dates.
Value ParseScalar(std::string_view text, TypeHandle type, bool dayFirstDates)
{
    auto make = [&](auto v) { return Value::Of(v); };
    auto fromSigned = [&]<class T>(std::optional<int64_t> v) {
        // The cast to T loses nothing, as the parser was given the width of T and has already
        // refused numbers outside its range.
        return v ? make(static_cast<T>(*v)) : Value{type, nullptr};
    };
    auto fromUnsigned = [&]<class T>(std::optional<uint64_t> v) {
        return v ? make(static_cast<T>(*v)) : Value{type, nullptr};
    };
    switch (type->Kind)
    {
    case TypeKind::String:
        // A string takes the text as it is, with its white space, so this kind cannot fail.
        return make(std::string(text));
    case TypeKind::Int8:
        return fromSigned.operator()<int8_t>(ParseSigned(text, 8));
    case TypeKind::UInt8:
        return fromUnsigned.operator()<uint8_t>(ParseUnsigned(text, 8));
    case TypeKind::Int16:
        return fromSigned.operator()<int16_t>(ParseSigned(text, 16));
    case TypeKind::UInt16:
        return fromUnsigned.operator()<uint16_t>(ParseUnsigned(text, 16));
    case TypeKind::Int32:
        return fromSigned.operator()<int32_t>(ParseSigned(text, 32));
    case TypeKind::UInt32:
        return fromUnsigned.operator()<uint32_t>(ParseUnsigned(text, 32));
    case TypeKind::Int64:
        return fromSigned.operator()<int64_t>(ParseSigned(text, 64));
    case TypeKind::UInt64:
        return fromUnsigned.operator()<uint64_t>(ParseUnsigned(text, 64));
    case TypeKind::Float:
    {
        const auto v = ParseReal(text);
        return v ? make(static_cast<float>(*v)) : Value{type, nullptr};
    }
    case TypeKind::Double:
    {
        const auto v = ParseReal(text);
        return v ? make(*v) : Value{type, nullptr};
    }
    case TypeKind::Bool:
    {
        const auto v = ParseBool(text);
        return v ? make(*v) : Value{type, nullptr};
    }
    case TypeKind::Char:
    {
        const auto v = ParseChar(text);
        return v ? make(*v) : Value{type, nullptr};
    }
    case TypeKind::DateTime:
    {
        auto v = ParseDate(text, false);
        // The year-first layout is tried first. No text fits both layouts, so the second attempt
        // cannot change the meaning of a date that was already accepted.
        if (!v && dayFirstDates)
            v = ParseDate(text, true);
        return v ? make(*v) : Value{type, nullptr};
    }
    case TypeKind::Color:
    {
        const auto v = ParseColor(text);
        return v ? make(*v) : Value{type, nullptr};
    }
    case TypeKind::Enum:
    {
        // Digits are tried before names, and the number does not have to match a member.
        std::optional<int64_t> number = ParseSigned(text, 64);
        if (!number)
        {
            // One member name, or several separated by ',' (their bits combined).
            int64_t bits = 0;
            std::string_view rest = text;
            bool ok = !text.empty();
            while (ok)
            {
                const auto comma = rest.find(',');
                // With members A = 1 and B = 4, "A, B" gives 1 | 4 = 5; the trim allows the space
                // after the comma. One unknown name makes the whole text fail. Without a comma,
                // substr takes everything that is left.
                const auto found = type->Enum->ValueOf(Trim(rest.substr(0, comma)));
                ok = found.has_value();
                bits |= found.value_or(0);
                if (comma == std::string_view::npos)
                    break;
                rest.remove_prefix(comma + 1);
            }
            if (ok)
                number = bits;
        }
        if (!number)
            return Value{type, nullptr};
        // The C++ enumeration type is not known here, so the type description makes the object and
        // stores the number in it.
        auto object = type->MakeZero();
        type->SetInteger(object.get(), *number);
        return Value{type, object};
    }
    default:
        return Value{type, nullptr};
    }
}

} // namespace Brannock::Tools::Detail
