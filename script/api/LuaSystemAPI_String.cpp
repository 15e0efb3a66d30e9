#include "script/api/LuaSystemAPI_String.h"

#include "foundation/crypto/BKCrypto.h"
#include "foundation/extensions/StringExtensions.h"
#include "script/LuaExtensions.h"
#include "script/api/LuaSystemAPI_Debug.h"
#include "script/detail/TableText.h"
#include "script/lua/LuaProtectedCall.h"
#include "script/lua/LuaTableBuilder.h"
#include "stage/core/AsciiText.h"

#include <lua.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::API
{
namespace
{
using Binding::LuaRef;
using Binding::VarArgs;
using Engine::Utilities::BKCrypto;

// The length of the blank (ASCII white space or the no-break space U+00A0) at `at`, or 0.
std::size_t BlankAt(std::string_view text, std::size_t at)
{
    if (Stage::AsciiText::IsSpace(text[at]))
    {
        return 1;
    }
    return text.substr(at, 2) == "\xC2\xA0" ? 2 : 0;
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string Shortest(double value)
{
    const std::string text = detail::NumberText(value);
    if (!text.empty())
    {
        return text;
    }
    return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
}

// Digits of the integral part with ',' between groups of three.
std::string Grouped(std::string digits)
{
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return digits;
}

// More places than a double's exact expansion has never change the digits.
constexpr int MaxDecimals = 1080;
// The longest text Repeat makes.
constexpr std::size_t MaxRepeatBytes = 64u << 20;

// The magnitude in fixed notation with `decimals` places, a half rounded away from zero (as the
// invariant number formats do), from the number's exact decimal expansion.
std::string RoundedFixed(double magnitude, int decimals)
{
    decimals = std::clamp(decimals, 0, MaxDecimals);
    // 1100 places hold every double's exact expansion; 309 integral digits at the most.
    std::array<char, 1500> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(magnitude),
                                       std::chars_format::fixed, 1100);
    std::string text(buffer.data(), written.ptr);
    const std::size_t dot = text.find('.');
    bool up = text[dot + 1 + static_cast<std::size_t>(decimals)] >= '5';
    text.resize(decimals == 0 ? dot : dot + 1 + static_cast<std::size_t>(decimals));
    for (std::size_t i = text.size(); up && i-- > 0;)
    {
        if (text[i] == '.')
        {
            continue;
        }
        if (text[i] != '9')
        {
            ++text[i];
            up = false;
        }
        else
        {
            text[i] = '0';
        }
    }
    return up ? "1" + text : text;
}

// Fixed notation with `decimals` places, optionally grouped.
std::string Fixed(double value, int decimals, bool group)
{
    std::string text = RoundedFixed(value, decimals);
    const std::size_t dot = text.find('.');
    std::string integral = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot);
    if (group)
    {
        integral = Grouped(integral);
    }
    const bool negative = std::signbit(value) && text.find_first_not_of("0.") != std::string::npos;
    return (negative ? "-" : "") + integral + fraction;
}

std::string Exponential(double value, int decimals, char e)
{
    std::string text = fmt::format("{:.{}e}", value, decimals);
    const std::size_t at = text.find('e');
    const std::string mantissa = text.substr(0, at);
    const int exponent = std::stoi(text.substr(at + 1));
    return mantissa + fmt::format("{}{}{:03d}", e, exponent < 0 ? '-' : '+', std::abs(exponent));
}

// "1.500" as "1.5", "2.000" as "2".
std::string WithoutTrailingZeros(std::string text)
{
    if (text.find('.') != std::string::npos)
    {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
        {
            text.pop_back();
        }
    }
    return text;
}

std::string General(double value, int precision, char e)
{
    if (precision <= 0)
    {
        return Shortest(value);
    }
    std::string text = fmt::format("{:.{}e}", value, precision - 1);
    const int exponent = std::stoi(text.substr(text.find('e') + 1));
    if (exponent >= -5 && exponent < precision)
    {
        text = WithoutTrailingZeros(fmt::format("{:.{}f}", value, std::max(0, precision - 1 - exponent)));
        return text == "-0" ? "0" : text;
    }
    return WithoutTrailingZeros(text.substr(0, text.find('e'))) +
           fmt::format("{}{}{:02d}", e, exponent < 0 ? '-' : '+', std::abs(exponent));
}

// A picture of '0' (a digit always shown), '#' (a digit when there is one), '.', ',' (grouping) and '%'
// (a percentage); other characters are copied, and text in quotes is copied without them.
std::string Custom(double value, std::string_view picture)
{
    std::string prefix;
    std::string suffix;
    int integralZeros = 0;
    int fractionZeros = 0;
    int fractionHashes = 0;
    bool group = false;
    bool inFraction = false;
    bool sawPlaceholder = false;
    bool percent = false;
    for (std::size_t i = 0; i < picture.size(); ++i)
    {
        const char c = picture[i];
        std::string& literal = sawPlaceholder ? suffix : prefix;
        if (c == '0' || c == '#')
        {
            sawPlaceholder = true;
            suffix.clear();
            if (inFraction)
            {
                (c == '0' ? fractionZeros : fractionHashes) += 1;
            }
            else if (c == '0')
            {
                ++integralZeros;
            }
        }
        else if (c == '.' && !inFraction)
        {
            inFraction = true;
            sawPlaceholder = true;
        }
        else if (c == ',' && !inFraction)
        {
            group = group || sawPlaceholder;
        }
        else if (c == '%')
        {
            percent = true;
            literal += '%';
        }
        else if (c == '\'' || c == '"')
        {
            const std::size_t end = picture.find(c, i + 1);
            const std::size_t stop = end == std::string_view::npos ? picture.size() : end;
            literal.append(picture.substr(i + 1, stop - i - 1));
            i = stop;
        }
        else if (c == '\\' && i + 1 < picture.size())
        {
            literal += picture[++i];
        }
        else
        {
            literal += c;
        }
    }
    if (!sawPlaceholder)
    {
        return prefix;
    }
    const double scaled = percent ? value * 100 : value;
    std::string text = RoundedFixed(scaled, fractionZeros + fractionHashes);
    std::size_t dot = text.find('.');
    std::string integral = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    while (static_cast<int>(fraction.size()) > fractionZeros && fraction.back() == '0')
    {
        fraction.pop_back();
    }
    if (integral == "0" && integralZeros == 0)
    {
        integral.clear();
    }
    while (static_cast<int>(integral.size()) < integralZeros)
    {
        integral.insert(integral.begin(), '0');
    }
    if (group)
    {
        integral = Grouped(integral);
    }
    const bool nonZero = (integral + fraction).find_first_not_of("0,") != std::string::npos;
    const std::string sign = std::signbit(scaled) && nonZero ? "-" : "";
    return sign + prefix + integral + (fraction.empty() ? "" : "." + fraction) + suffix;
}

// "{0}" of each kind of argument: numbers under the format string, the rest as they stand.
std::string ArgumentText(const VarArgs& args, int index, std::string_view format)
{
    switch (args.Type(index))
    {
    case LUA_TNONE:
    case LUA_TNIL:
        return {};
    case LUA_TBOOLEAN:
        return lua_toboolean(args.State(), args.Index(index)) != 0 ? "True" : "False";
    case LUA_TNUMBER:
        return LuaSystemAPI_String::FormatNumber(lua_tonumber(args.State(), args.Index(index)), format);
    case LUA_TSTRING:
    {
        std::size_t length = 0;
        const char* text = lua_tolstring(args.State(), args.Index(index), &length);
        return std::string(text, length);
    }
    default:
        return args.Text(index);
    }
}

// The values of a table in its iteration order.
std::vector<LuaRef> Values(lua_State* L, int table)
{
    std::vector<LuaRef> out;
    Binding::StackGuard guard(L);
    lua_pushnil(L);
    while (lua_next(L, table) != 0)
    {
        out.push_back(LuaRef::FromStack(L, -1));
        lua_pop(L, 1);
    }
    return out;
}

std::string Repeat(const std::string& inputString, int times)
{
    if (times > 0 && inputString.size() > MaxRepeatBytes / static_cast<std::size_t>(times))
    {
        throw std::length_error("the repeated text would be longer than 64 MiB");
    }
    std::string out;
    out.reserve(times > 0 ? inputString.size() * static_cast<std::size_t>(times) : 0);
    for (int i = 0; i < times; ++i)
    {
        out += inputString;
    }
    return out;
}

// Join(separator, table): strings, numbers and booleans of the table in its order; other kinds skipped.
// Join(separator, ...): the texts, nil as empty.
std::string Join(lua_State* L, std::optional<std::string> separator, VarArgs values)
{
    const std::string glue = separator.value_or(std::string());
    std::vector<std::string> parts;
    if (values.Count() == 1 && values.Type(0) == LUA_TTABLE)
    {
        for (const LuaRef& value : Values(L, values.Index(0)))
        {
            Binding::StackGuard guard(L);
            value.Push(L);
            switch (lua_type(L, -1))
            {
            case LUA_TSTRING:
            {
                std::size_t length = 0;
                const char* text = lua_tolstring(L, -1, &length);
                parts.emplace_back(text, length);
                break;
            }
            case LUA_TNUMBER:
                parts.push_back(Shortest(lua_tonumber(L, -1)));
                break;
            case LUA_TBOOLEAN:
                parts.emplace_back(lua_toboolean(L, -1) != 0 ? "True" : "False");
                break;
            default:
                break;
            }
        }
    }
    else
    {
        for (int i = 0; i < values.Count(); ++i)
        {
            const int type = values.Type(i);
            if (type != LUA_TNIL && type != LUA_TSTRING && type != LUA_TNUMBER)
            {
                throw std::invalid_argument("argument " + std::to_string(i + 2) + " is a " + lua_typename(L, type) +
                                            ", not a text");
            }
            parts.push_back(ArgumentText(values, i, {}));
        }
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        out += (i > 0 ? glue : std::string()) + parts[i];
    }
    return out;
}

std::string Trim(std::string_view inputString)
{
    std::size_t begin = 0;
    while (begin < inputString.size())
    {
        const std::size_t blank = BlankAt(inputString, begin);
        if (blank == 0)
        {
            break;
        }
        begin += blank;
    }
    std::size_t end = inputString.size();
    while (end > begin)
    {
        if (Stage::AsciiText::IsSpace(inputString[end - 1]))
        {
            --end;
        }
        else if (end - begin >= 2 && inputString.substr(end - 2, 2) == "\xC2\xA0")
        {
            end -= 2;
        }
        else
        {
            break;
        }
    }
    return std::string(inputString.substr(begin, end - begin));
}

// Split(text, ...): pieces between one-character separators, empty pieces kept; no separator splits at
// white space.
std::vector<std::string> Split(std::string_view inputString, VarArgs separators)
{
    std::vector<std::string> marks;
    for (int i = 0; i < separators.Count(); ++i)
    {
        const std::optional<std::string> mark = separators.Get<std::string>(i);
        const bool oneCharacter = mark && !mark->empty() && !IsContinuationByte((*mark)[0]) &&
                                  std::count_if(mark->begin() + 1, mark->end(), &IsContinuationByte) ==
                                      static_cast<std::ptrdiff_t>(mark->size() - 1);
        if (!oneCharacter)
        {
            throw std::invalid_argument("separator " + std::to_string(i + 1) + " is not one character");
        }
        marks.push_back(*mark);
    }
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t i = 0; i < inputString.size();)
    {
        std::size_t length = 0;
        if (marks.empty())
        {
            length = BlankAt(inputString, i);
        }
        else
        {
            for (const std::string& mark : marks)
            {
                if (inputString.substr(i, mark.size()) == mark)
                {
                    length = mark.size();
                    break;
                }
            }
        }
        if (length > 0)
        {
            pieces.push_back(std::move(piece));
            piece.clear();
            i += length;
        }
        else
        {
            piece += inputString[i++];
        }
    }
    pieces.push_back(std::move(piece));
    return pieces;
}

std::string SubString(std::string_view inputString, int index, int count)
{
    if (index < 0 || count < 0 || static_cast<std::size_t>(index) > inputString.size() ||
        static_cast<std::size_t>(count) > inputString.size() - static_cast<std::size_t>(index))
    {
        throw std::out_of_range(fmt::format("the range from {0} of {1} bytes lies outside the text of {2} bytes", index,
                                            count, inputString.size()));
    }
    const std::size_t end = static_cast<std::size_t>(index + count);
    if ((static_cast<std::size_t>(index) < inputString.size() && IsContinuationByte(inputString[index])) ||
        (end < inputString.size() && IsContinuationByte(inputString[end])))
    {
        throw std::invalid_argument(fmt::format("the range from {0} of {1} bytes cuts a letter in two", index, count));
    }
    return std::string(inputString.substr(static_cast<std::size_t>(index), static_cast<std::size_t>(count)));
}

std::string Replace(std::string_view inputString, std::string_view find, std::optional<std::string> replacement)
{
    if (find.empty())
    {
        throw std::invalid_argument("the text to find is empty");
    }
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = inputString.find(find); at != std::string_view::npos; at = inputString.find(find, from))
    {
        out.append(inputString.substr(from, at - from));
        out += replacement.value_or(std::string());
        from = at + find.size();
    }
    out.append(inputString.substr(from));
    return out;
}

bool Contains(std::string_view inputString, std::string_view find)
{
    return inputString.find(find) != std::string_view::npos;
}

std::string Format(std::string_view inputString, VarArgs args)
{
    if (args.Empty())
    {
        return std::string(inputString);
    }
    std::string problem;
    std::optional<std::string> formatted = LuaSystemAPI_Debug::Format(
        inputString, static_cast<std::size_t>(args.Count()),
        [&](std::size_t index, std::string_view format) { return ArgumentText(args, static_cast<int>(index), format); },
        problem);
    if (!formatted)
    {
        throw std::invalid_argument("the text is not a valid format: " + problem);
    }
    return std::move(*formatted);
}

bool IsEmpty(std::optional<std::string_view> inputString)
{
    return !inputString || inputString->empty();
}

std::string TableToString(lua_State* L, const LuaRef& table)
{
    if (table.Type() != LUA_TTABLE)
    {
        return "nil";
    }
    Binding::StackGuard guard(L);
    table.Push(L);
    return LuaExtensions::ToLuaString(L, lua_gettop(L), true);
}

std::string ToBase64(std::optional<std::string_view> inputString)
{
    return BKCrypto::Base64Crypto::Encode(inputString);
}

std::string FromBase64(std::optional<std::string_view> base64String)
{
    return BKCrypto::Base64Crypto::Decode(base64String);
}

std::string RemoveAllHTMLTags(std::string_view inputString)
{
    return Engine::Utilities::Extensions::StringExtensions::RemoveAllHTMLTags(inputString);
}
} // namespace

std::string LuaSystemAPI_String::FormatNumber(double value, std::string_view format)
{
    if (format.empty())
    {
        return Shortest(value);
    }
    if (!std::isfinite(value))
    {
        return Shortest(value);
    }
    const char kind = format[0];
    const std::string_view digits = format.substr(1);
    const bool standard = std::isalpha(static_cast<unsigned char>(kind)) != 0 && digits.size() <= 2 &&
                          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!standard)
    {
        return Custom(value, format);
    }
    const int precision = digits.empty() ? -1 : std::stoi(std::string(digits));
    switch (kind)
    {
    case 'N':
    case 'n':
        return Fixed(value, precision < 0 ? 2 : precision, true);
    case 'F':
    case 'f':
        return Fixed(value, precision < 0 ? 2 : precision, false);
    case 'E':
    case 'e':
        return Exponential(value, precision < 0 ? 6 : precision, kind);
    case 'P':
    case 'p':
        return Fixed(value * 100, precision < 0 ? 2 : precision, true) + " %";
    case 'G':
    case 'g':
        return General(value, precision < 0 ? 0 : precision, kind == 'g' ? 'e' : 'E');
    case 'R':
    case 'r':
        return Shortest(value);
    case 'C':
    case 'c':
    {
        const std::string amount = Fixed(value, precision < 0 ? 2 : precision, true);
        return amount[0] == '-' ? "-\xC2\xA4" + amount.substr(1) : "\xC2\xA4" + amount;
    }
    default:
        throw std::invalid_argument("the format '" + std::string(format) + "' does not apply to a number");
    }
}

void LuaSystemAPI_String::Register(lua_State* L)
{
    Binding::TableBuilder(L, "String")
        .Function<&Repeat>("Repeat")
        .Function<&Join>("Join")
        .Function<&Trim>("Trim")
        .Function<&Split>("Split")
        .Function<&SubString>("SubString")
        .Function<&Replace>("Replace")
        .Function<&Contains>("Contains")
        .Function<&Format>("Format")
        .Function<&IsEmpty>("IsEmpty")
        .Function<&TableToString>("TableToString")
        .Function<&ToBase64>("ToBase64")
        .Function<&FromBase64>("FromBase64")
        .Function<&RemoveAllHTMLTags>("RemoveAllHTMLTags")
        .SetGlobal();
}
} // namespace Brannock::LuaSystem::API
