/*
 * Turns the text of layout attributes into typed values. Callers hand in a string view; the
 * helpers trim it, cut it at a separator or parse it with std::from_chars, and the Read methods
 * throw through Fail when a form does not match. The two argument list methods build on the same
 * helpers but sort each piece into a variant by trying the forms in a fixed order. Nothing is kept
 * between calls, so the methods can be called in any order.
 */
#include "gui/layout/LayoutValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Brannock::LuaSystem::GUI
{
namespace
{
// Returns a narrower view of the same characters, so the result lives no longer than the caller's
// text.
std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

// Gives one piece more than there are separators: "1,,2" becomes "1", "" and "2", and empty text
// becomes a single empty piece. The pieces are views into `text` and keep their blanks.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
        {
            return pieces;
        }
        start = end + 1;
    }
}

bool HasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Being noreturn, it can stand as the last statement of a method that returns a value, as in
// ReadBool.
[[noreturn]] void Fail(std::string_view form, std::string_view text)
{
    throw LayoutParseError("'" + std::string(text) + "' is not a " + std::string(form));
}

// `out` counts only when the result is true: "12px" writes 12 there and still returns false.
bool TryReadInt(std::string_view text, int& out)
{
    text = Trim(text);
    // std::from_chars takes a leading '-' but no '+', so the plus is removed by hand. The second
    // test refuses "+-5", which would otherwise be read as -5.
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
        {
            return false;
        }
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The parse must reach the end of the text. "1.5" stops at the '.', which lets
    // AnimationArguments go on and read it as a double.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}
} // namespace

bool LayoutValues::TryReadDouble(std::string_view text, double& out)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
        {
            return false;
        }
    }
    // std::from_chars also accepts words such as "inf" and "nan"; asking for a digit turns them
    // down before the parse.
    if (text.empty() || !HasDigit(text))
    {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool LayoutValues::ReadBool(std::string_view text)
{
    // The lower-case copy serves the comparison alone, so a failure still quotes the text as it
    // was written.
    std::string lower(Trim(text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (lower == "true")
    {
        return true;
    }
    if (lower == "false")
    {
        return false;
    }
    Fail("bool", text);
}

int LayoutValues::ReadInt(std::string_view text)
{
    int value = 0;
    if (!TryReadInt(text, value))
    {
        Fail("int", text);
    }
    return value;
}

float LayoutValues::ReadFloat(std::string_view text)
{
    double value = 0.0;
    if (!TryReadDouble(text, value))
    {
        Fail("float", text);
    }
    return static_cast<float>(value);
}

Math::Vector2 LayoutValues::ReadVector2(std::string_view text)
{
    // "4,5,6" gives (4, 5), while "4" fails as a whole. With "4,x" the error comes from ReadFloat
    // and names just the piece "x".
    const auto pieces = Split(text, ',');
    if (pieces.size() < 2)
    {
        Fail("vector2", text);
    }
    return Math::Vector2(ReadFloat(pieces[0]), ReadFloat(pieces[1]));
}

Math::Vector3 LayoutValues::ReadVector3(std::string_view text)
{
    const auto pieces = Split(text, ',');
    if (pieces.size() < 3)
    {
        Fail("vector3", text);
    }
    return Math::Vector3(ReadFloat(pieces[0]), ReadFloat(pieces[1]), ReadFloat(pieces[2]));
}

// Dropped pieces leave no gap: "abc,5" yields one argument, 5, so an argument's index can differ
// from its piece's position. Quotes and booleans are matched on the untrimmed piece, whereas
// numbers may have blanks around them.
std::vector<LayoutValues::Argument> LayoutValues::ComponentArguments(std::string_view text)
{
    std::vector<Argument> out;
    if (text.empty())
    {
        return out;
    }
    for (const std::string_view piece : Split(text, ','))
    {
        // Quotes are tested before digits, so '12' stays the text 12 instead of becoming a number.
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (piece.size() > 1 && piece.front() == '\'' && piece.back() == '\'')
        {
            out.emplace_back(std::string(piece.substr(1, piece.size() - 2)));
        }
        else if (HasDigit(piece))
        {
            double number = 0.0;
            if (!TryReadDouble(piece, number))
            {
                Fail("number", piece);
            }
            out.emplace_back(number);
        }
        else if (piece == "true" || piece == "false")
        {
            out.emplace_back(piece == "true");
        }
    }
    return out;
}

// Every piece yields an argument, so positions are kept. Empty text gives one argument, an empty
// string, where ComponentArguments gives none.
std::vector<LayoutValues::AnimationArgument> LayoutValues::AnimationArguments(std::string_view text)
{
    std::vector<AnimationArgument> out;
    for (const std::string_view piece : Split(text, ','))
    {
        int integer = 0;
        double number = 0.0;
        // The int form goes first because a double would accept each integer too: "5" becomes an
        // int and "5.0" a double. An integer too large for int, such as 3000000000, falls through
        // to the double.
        if (TryReadInt(piece, integer))
        {
            out.emplace_back(integer);
        }
        else if (TryReadDouble(piece, number))
        {
            out.emplace_back(number);
        }
        else
        {
            std::string lower(Trim(piece));
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
            if (lower == "true" || lower == "false")
            {
                out.emplace_back(lower == "true");
            }
            else
            {
                // The fallback text is the piece itself, with its blanks and letter case, not the
                // trimmed lower-case copy.
                out.emplace_back(std::string(piece));
            }
        }
    }
    return out;
}
} // namespace Brannock::LuaSystem::GUI
