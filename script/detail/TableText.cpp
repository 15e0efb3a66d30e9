/*
 * Turns the text of a Lua table constructor into a tree of TextValue without running any Lua, and
 * holds helpers that write numbers and test names. Reader is a recursive descent over one text:
 * ReadTable and ReadValue call each other, all steps share one position, and the first mistake
 * ends the reading with a TableTextError. Only literals and tables are accepted, so a variable, a
 * call, a Lua comment or an expression such as 1+2 is refused.
 */
#include "script/detail/TableText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace Brannock::LuaSystem::detail
{
namespace
{
// Words that have the shape of a name but cannot stand as a bare field name; IsPlainName refuses
// them.
constexpr std::array<std::string_view, 22> ReservedWords{
    "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
    "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while"};

// Plain ASCII ranges, so the result does not depend on the locale and bytes of UTF-8 letters do
// not count.
bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNameChar(char c)
{
    return IsNameStart(c) || IsDigit(c);
}

// Returns -1 for anything but a hexadecimal digit, including the zero character that Peek gives
// past the end, so callers test for a negative result before using it.
int HexValue(char c)
{
    if (IsDigit(c))
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// Each reading method starts at the first character of its item and leaves the position just
// behind the last one. Spaces are skipped by the callers, between items.
class Reader
{
public:
    explicit Reader(std::string_view text) : m_Text(text) {}

    TextValue Read()
    {
        SkipSpace();
        // An empty text fails here too, as Peek then gives a zero character.
        if (Peek() != '{')
        {
            Fail("a table constructor must start the text");
        }
        TextValue table = ReadTable(1);
        SkipSpace();
        if (m_Position != m_Text.size())
        {
            Fail("unexpected text after the table constructor");
        }
        return table;
    }

private:
    // Positions are counted from 1 in the message. As it never returns, ReadValue can end in a
    // call to it without a return statement.
    [[noreturn]] void Fail(std::string_view reason) const
    {
        throw TableTextError("malformed table text at position " + std::to_string(m_Position + 1) + ": " +
                             std::string(reason));
    }

    bool AtEnd() const { return m_Position >= m_Text.size(); }
    // Past the end this gives a zero character. A zero byte inside the text looks the same, which
    // is why AtEnd is asked as well where the two must be told apart.
    char Peek(std::size_t ahead = 0) const
    {
        return m_Position + ahead < m_Text.size() ? m_Text[m_Position + ahead] : '\0';
    }

    void SkipSpace()
    {
        while (!AtEnd())
        {
            const char c = m_Text[m_Position];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            {
                return;
            }
            ++m_Position;
        }
    }

    void Expect(char c, std::string_view what)
    {
        SkipSpace();
        if (Peek() != c || AtEnd())
        {
            Fail(what);
        }
        ++m_Position;
    }

    // Must be called with the position on the opening brace, which is skipped unchecked. The
    // outermost table has depth 1, and the limit bounds the recursion on deeply nested text.
    TextValue ReadTable(int depth)
    {
        if (depth > MaxTableDepth)
        {
            Fail("tables nested deeper than " + std::to_string(MaxTableDepth) + " levels");
        }
        ++m_Position; // '{'
        TextValue table;
        table.Type = TextValue::Kind::Table;
        // Counts positional values only; fields with a written key do not move it.
        double nextIndex = 1;
        for (;;)
        {
            SkipSpace();
            if (AtEnd())
            {
                Fail("the table constructor is not closed");
            }
            if (Peek() == '}')
            {
                ++m_Position;
                return table;
            }
            TextValue key;
            TextValue value;
            if (Peek() == '[')
            {
                // A bracket opens a key and nothing else, so a long string such as [[a]] fails on
                // its second bracket.
                ++m_Position;
                SkipSpace();
                key = ReadValue(depth, true);
                Expect(']', "']' expected after the key");
                Expect('=', "'=' expected after the key");
                SkipSpace();
                value = ReadValue(depth, false);
            }
            else if (IsNameStart(Peek()) && !StartsLiteralWord())
            {
                // A word other than nil, true and false has to be a field name here, since
                // variables are not accepted as values.
                key.Type = TextValue::Kind::String;
                key.String = ReadName();
                Expect('=', "'=' expected after the field name");
                SkipSpace();
                value = ReadValue(depth, false);
            }
            else
            {
                key.Type = TextValue::Kind::Number;
                key.Number = nextIndex;
                // Advances for a nil as well, so {5, nil, 7} gives the keys 1 and 3.
                nextIndex += 1;
                value = ReadValue(depth, false);
            }
            // A nil value leaves no field behind, as in Lua.
            if (value.Type != TextValue::Kind::Nil)
            {
                // Fields keep the order of the text and are not checked for repeated keys: {a = 1,
                // a = 2} gives two entries.
                table.Fields.push_back(TextField{std::move(key), std::move(value)});
            }
            SkipSpace();
            // A separator may also stand before the closing brace, as in {1, 2,}. Two in a row
            // fail, because the next round expects a value at the second.
            if (Peek() == ',' || Peek() == ';')
            {
                ++m_Position;
            }
            else if (Peek() != '}' || AtEnd())
            {
                Fail("',' or '}' expected");
            }
        }
    }

    // nil, true or false standing as a positional value (not a field name).
    bool StartsLiteralWord() const
    {
        // Looks ahead without moving the position. The whole word is compared, so nilable is still
        // read as a field name.
        std::size_t end = m_Position;
        while (end < m_Text.size() && IsNameChar(m_Text[end]))
        {
            ++end;
        }
        const std::string_view word = m_Text.substr(m_Position, end - m_Position);
        return word == "nil" || word == "true" || word == "false";
    }

    std::string ReadName()
    {
        const std::size_t start = m_Position;
        while (!AtEnd() && IsNameChar(m_Text[m_Position]))
        {
            ++m_Position;
        }
        std::string name(m_Text.substr(start, m_Position - start));
        if (!IsPlainName(name))
        {
            // Goes back so that the message points at the start of the word and not behind it.
            m_Position = start;
            Fail("a reserved word cannot name a field");
        }
        return name;
    }

    // The depth is that of the enclosing table. With asKey set, tables and nil are refused,
    // because neither can be a key here.
    TextValue ReadValue(int depth, bool asKey)
    {
        TextValue value;
        const char c = Peek();
        if (AtEnd())
        {
            Fail("a value expected");
        }
        if (c == '{')
        {
            if (asKey)
            {
                Fail("a table cannot be a key");
            }
            return ReadTable(depth + 1);
        }
        if (c == '"' || c == '\'')
        {
            value.Type = TextValue::Kind::String;
            value.String = ReadString();
            return value;
        }
        if (c == '-' || IsDigit(c))
        {
            value.Type = TextValue::Kind::Number;
            value.Number = ReadNumber();
            return value;
        }
        if (IsNameStart(c))
        {
            const std::size_t start = m_Position;
            while (!AtEnd() && IsNameChar(m_Text[m_Position]))
            {
                ++m_Position;
            }
            const std::string_view word = m_Text.substr(start, m_Position - start);
            if (word == "true" || word == "false")
            {
                value.Type = TextValue::Kind::Boolean;
                value.Boolean = word == "true";
                return value;
            }
            if (word == "nil" && !asKey)
            {
                // Returned untouched; ReadTable recognizes it as Kind::Nil and drops the field.
                return value;
            }
            m_Position = start;
            Fail(asKey ? "a key must be a string, a number or a boolean" : "a value must be a literal or a table");
        }
        Fail(asKey ? "a key must be a string, a number or a boolean" : "a value must be a literal or a table");
    }

    // The sign is taken off first and put back at the end, so -0 keeps its sign and hexadecimal
    // numbers can be negative too.
    double ReadNumber()
    {
        const std::size_t start = m_Position;
        bool negative = false;
        if (Peek() == '-')
        {
            negative = true;
            ++m_Position;
        }
        if (!IsDigit(Peek()))
        {
            Fail("a number expected");
        }
        double number = 0;
        if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X'))
        {
            m_Position += 2;
            if (HexValue(Peek()) < 0 || AtEnd())
            {
                Fail("hexadecimal digits expected");
            }
            // Adds up in a double, so a long row of digits is rounded instead of wrapping around.
            // For 0xFF the steps are 15 and 15 * 16 + 15 = 255.
            while (!AtEnd() && HexValue(m_Text[m_Position]) >= 0)
            {
                number = number * 16 + HexValue(m_Text[m_Position]);
                ++m_Position;
            }
        }
        else
        {
            // The shape is checked by hand before the conversion: digits are required before the
            // point, after it and in the exponent, so 1. and 1e are refused.
            const std::size_t digits = m_Position;
            while (IsDigit(Peek()) && !AtEnd())
            {
                ++m_Position;
            }
            if (Peek() == '.' && !AtEnd())
            {
                ++m_Position;
                if (!IsDigit(Peek()) || AtEnd())
                {
                    Fail("digits expected after the decimal point");
                }
                while (IsDigit(Peek()) && !AtEnd())
                {
                    ++m_Position;
                }
            }
            if ((Peek() == 'e' || Peek() == 'E') && !AtEnd())
            {
                ++m_Position;
                if ((Peek() == '+' || Peek() == '-') && !AtEnd())
                {
                    ++m_Position;
                }
                if (!IsDigit(Peek()) || AtEnd())
                {
                    Fail("digits expected in the exponent");
                }
                while (IsDigit(Peek()) && !AtEnd())
                {
                    ++m_Position;
                }
            }
            const char* first = m_Text.data() + digits;
            const char* last = m_Text.data() + m_Position;
            // Converts just the checked characters without the sign, independent of the locale.
            const auto [end, error] = std::from_chars(first, last, number);
            if (error == std::errc::result_out_of_range)
            {
                // Beyond the double range: Lua reads an infinity or zero as strtod does.
                number = std::strtod(std::string(first, last).c_str(), nullptr);
            }
            else if (error != std::errc() || end != last)
            {
                m_Position = start;
                Fail("a malformed number");
            }
        }
        // A number must not run into a name or a second point, which refuses 12ab, 1.2.3 and
        // hexadecimal fractions such as 0x1.8.
        if (!AtEnd() && (IsNameChar(Peek()) || Peek() == '.'))
        {
            Fail("a malformed number");
        }
        return negative ? -number : number;
    }

    // Either quote may open the string and the same one must close it; the other is then an
    // ordinary character.
    std::string ReadString()
    {
        const char quote = m_Text[m_Position++];
        std::string out;
        for (;;)
        {
            if (AtEnd())
            {
                Fail("the string is not closed");
            }
            const char c = m_Text[m_Position];
            if (c == quote)
            {
                ++m_Position;
                return out;
            }
            // A bare line break is refused, while one behind a backslash is accepted further down
            // and becomes a newline.
            if (c == '\n' || c == '\r')
            {
                Fail("a line break inside a string");
            }
            if (c != '\\')
            {
                // Other bytes are copied unchanged, with no check that they form valid UTF-8.
                out.push_back(c);
                ++m_Position;
                continue;
            }
            ++m_Position;
            if (AtEnd())
            {
                Fail("the string is not closed");
            }
            const char e = m_Text[m_Position];
            switch (e)
            {
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case '\\':
            case '"':
            case '\'':
                out.push_back(e);
                break;
            case '\n':
            case '\r':
                out.push_back('\n');
                // A line break of two characters counts once.
                if ((Peek(1) == '\n' || Peek(1) == '\r') && Peek(1) != e)
                {
                    // Steps onto the second character of the pair; the step at the end of the loop
                    // passes it.
                    ++m_Position;
                }
                break;
            case 'x':
            {
                const int high = HexValue(Peek(1));
                const int low = HexValue(Peek(2));
                if (high < 0 || low < 0 || m_Position + 2 >= m_Text.size())
                {
                    Fail("two hexadecimal digits expected after \\x");
                }
                // For \x41 this is 4 * 16 + 1 = 65, the letter A.
                out.push_back(static_cast<char>(high * 16 + low));
                m_Position += 2;
                break;
            }
            default:
                if (IsDigit(e))
                {
                    int byte = 0;
                    int count = 0;
                    // Takes at most three digits, so \0651 gives the byte 65 followed by the
                    // character 1.
                    while (count < 3 && m_Position < m_Text.size() && IsDigit(m_Text[m_Position]))
                    {
                        byte = byte * 10 + (m_Text[m_Position] - '0');
                        ++m_Position;
                        ++count;
                    }
                    if (byte > 255)
                    {
                        Fail("a decimal escape above 255");
                    }
                    out.push_back(static_cast<char>(byte));
                    // The digits are already passed, so the common step at the end of the loop
                    // must be skipped or it would swallow the next character.
                    continue;
                }
                Fail("an invalid escape sequence");
            }
            ++m_Position;
        }
    }

    // A view, so the text has to outlive the reader.
    std::string_view m_Text;
    // Index of the next unread character, counted from 0; equal to the size of the text at the
    // end.
    std::size_t m_Position = 0;
};
} // namespace

TextValue ReadTableText(std::string_view text)
{
    return Reader(text).Read();
}

// Writes the shortest digits that read back as the same double, laid out in plain or exponent
// form. Infinities and NaN give an empty string, which callers have to test for.
std::string NumberText(double value)
{
    if (!std::isfinite(value))
    {
        return {};
    }
    if (value == 0)
    {
        return std::signbit(value) ? "-0" : "0";
    }
    char buffer[64];
    // Scientific form always has the same shape, which makes it easy to take apart: 1234.5 comes
    // out as 1.2345e+03.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    (void)error;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // d[.ddd]e[+-]xx
    const std::size_t exponentMark = text.find('e');
    // Collects the digits without sign and point; 1.2345e+03 leaves 12345 here and 3 as the
    // exponent.
    std::string digits;
    bool negative = false;
    for (std::size_t i = 0; i < exponentMark; ++i)
    {
        if (text[i] == '-')
        {
            negative = true;
        }
        else if (IsDigit(text[i]))
        {
            digits.push_back(text[i]);
        }
    }
    int exponent = 0;
    // from_chars does not accept a plus sign, so that one is skipped, while a minus is left for it
    // to read.
    std::from_chars(text.data() + exponentMark + (text[exponentMark + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    const int count = static_cast<int>(digits.size());
    std::string out = negative ? "-" : "";
    // Plain notation covers exponents from -4 to 14, and higher ones when the digits themselves
    // reach that far. 1e14 is written out in full, 1e15 becomes 1E+15, and 1234567890123456 with
    // its 16 digits stays plain.
    if (exponent >= -4 && exponent < std::max(15, count))
    {
        if (exponent < 0)
        {
            // For 0.00012 the digits are 12 and the exponent is -4, so three zeros go between the
            // point and the digits.
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        else if (count <= exponent + 1)
        {
            // A whole number whose digits end early is filled up: 12 with exponent 3 gets two
            // zeros and becomes 1200.
            out += digits;
            out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
        }
        else
        {
            // The point falls inside the digits: 12345 with exponent 3 is split after four of them
            // into 1234.5.
            out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
            out += '.';
            out += digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        return out;
    }
    out += digits[0];
    if (count > 1)
    {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    // The exponent has at least two digits, so 1.5e-7 is written as 1.5E-07.
    if (magnitude < 10)
    {
        out += '0';
    }
    out += std::to_string(magnitude);
    return out;
}

// Tells whether the text is a decimal integer that fits 32 bits. A plus sign and spaces are
// refused, while leading zeros pass as long as there are no more than ten digits.
bool IsInt32Text(std::string_view text)
{
    std::size_t start = 0;
    if (!text.empty() && text[0] == '-')
    {
        start = 1;
    }
    // Refuses an empty text and a lone minus. The limit of ten digits also keeps the sum below
    // from overflowing 64 bits.
    if (start == text.size() || text.size() - start > 10)
    {
        return false;
    }
    std::int64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i)
    {
        if (!IsDigit(text[i]))
        {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    // The sign is applied before the range test because the range is not symmetric: -2147483648
    // passes and 2147483648 does not.
    if (start == 1)
    {
        value = -value;
    }
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// True for a text that can stand as a field name without brackets and quotes; ReadName applies it
// to the names it reads.
bool IsPlainName(std::string_view text)
{
    if (text.empty() || !IsNameStart(text[0]))
    {
        return false;
    }
    for (const char c : text)
    {
        if (!IsNameChar(c))
        {
            return false;
        }
    }
    for (const std::string_view word : ReservedWords)
    {
        if (word == text)
        {
            return false;
        }
    }
    return true;
}
} // namespace Brannock::LuaSystem::detail
