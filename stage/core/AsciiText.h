#pragma once

#include <cstddef>
#include <string_view>

namespace Stage
{

// Character helpers for text defined over ASCII (paths, keys, colour codes, hex strings): the same
// result in every locale, other bytes left as they are.
struct AsciiText
{
    // 'A'-'Z' lowered; every other byte unchanged.
    static constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    // Equal after lowering the ASCII letters of both sides.
    static constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
        {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            if (ToLower(a[i]) != ToLower(b[i]))
            {
                return false;
            }
        }
        return true;
    }

    // Space, tab, line feed, vertical tab, form feed, carriage return.
    static constexpr bool IsSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    // The text without the ASCII white space at both ends.
    static constexpr std::string_view Trim(std::string_view text)
    {
        while (!text.empty() && IsSpace(text.front()))
        {
            text.remove_prefix(1);
        }
        while (!text.empty() && IsSpace(text.back()))
        {
            text.remove_suffix(1);
        }
        return text;
    }

    // The value of a hexadecimal digit of either case, or -1.
    static constexpr int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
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
};

} // namespace Stage
