#pragma once

#include "serialization/TypeHandle.h"

#include <optional>
#include <string>
#include <string_view>

// The texts that the binary and XML forms share for dates, colours, characters and numbers; none depends on
// the device's locale.
namespace Brannock::Tools::Detail
{

// "yyyy-MM-dd HH:mm:ss".
std::string FormatDate(const Engine::Utilities::DateTime& date);
// Exactly "yyyy-MM-dd HH:mm:ss", or with `dayFirst` exactly "dd-MM-yyyy HH:mm:ss"; nothing otherwise.
std::optional<Engine::Utilities::DateTime> ParseDate(std::string_view text, bool dayFirst);

// Six upper-case hex digits of red, green and blue (channel times 255, halves to even, clamped).
std::string FormatColor(const Stage::Color& color);
// "RRGGBB" at alpha 1 or "RRGGBBAA", each with or without a leading '#'.
std::optional<Stage::Color> ParseColor(std::string_view text);

// The UTF-8 form of one 16-bit character; nothing for a surrogate half.
std::optional<std::string> EncodeChar(char16_t c);
// A text that is exactly one character of the 16-bit range.
std::optional<char16_t> ParseChar(std::string_view text);

// A decimal integer of the kind's width (surrounding blanks and a leading sign allowed), as int64 or uint64
// bits; nothing when it does not fit.
std::optional<int64_t> ParseSigned(std::string_view text, int bits);
std::optional<uint64_t> ParseUnsigned(std::string_view text, int bits);
// A decimal number with '.' and an optional exponent, or "NaN", "Infinity", "-Infinity", "INF", "-INF".
std::optional<double> ParseReal(std::string_view text);
// "True" or "False" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

// The text of a scalar value (numbers through NumberExtensions); `xmlSchema` gives the XML Schema texts of
// truth values and floats.
std::string ScalarText(const Value& value, bool xmlSchema);
// A scalar value (or enumeration) read from its text; absent when the text does not convert.
Value ParseScalar(std::string_view text, TypeHandle type, bool dayFirstDates);
// The name of an enumeration value, or its number when it has none.
std::string EnumText(TypeHandle type, int64_t number);

} // namespace Brannock::Tools::Detail
