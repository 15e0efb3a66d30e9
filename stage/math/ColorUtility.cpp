/*
 * Converts between colour text and Color, using bytes as the middle step in both directions.
 * Parsing chooses by the first character: '#' leads to the hex parser, anything else to a linear
 * search of the name table. Formatting goes through Color32::ToByte, so text holds 8 bits per
 * channel.
 */
#include "stage/math/ColorUtility.h"

#include "stage/core/AsciiText.h"
#include "stage/math/Color32.h"

#include <array>
#include <cstdint>

namespace Stage
{

namespace
{
struct NamedColor
{
    std::string_view Name;
    Color32 Value;
};

// The count must match the list: too small fails to compile, too large leaves entries with an
// empty name. Values here are independent of Color's constants; "green" is 0, 128, 0 while
// Color::Green() has full green.
constexpr std::array<NamedColor, 22> NamedColors{{
    {"red", {255, 0, 0, 255}},       {"green", {0, 128, 0, 255}},      {"blue", {0, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},        {"yellow", {255, 255, 0, 255}},
    {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},  {"gray", {128, 128, 128, 255}},
    {"grey", {128, 128, 128, 255}},  {"clear", {0, 0, 0, 0}},          {"orange", {255, 165, 0, 255}},
    {"purple", {128, 0, 128, 255}},  {"brown", {165, 42, 42, 255}},    {"maroon", {128, 0, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},     {"olive", {128, 128, 0, 255}},
    {"lime", {0, 255, 0, 255}},      {"silver", {192, 192, 192, 255}}, {"aqua", {0, 255, 255, 255}},
    {"fuchsia", {255, 0, 255, 255}},
}};

// Takes the digits without '#'. Leaves color untouched on failure; the caller resets it.
bool ParseHex(std::string_view digits, Color& color)
{
    // This check also keeps the loop below inside the eight-element array.
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
    {
        return false;
    }
    std::array<int, 8> d{};
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        d[i] = AsciiText::HexDigit(digits[i]);
        if (d[i] < 0)
        {
            return false;
        }
    }
    // Alpha starts at 255 so that the 3 and 6 digit forms come out opaque.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    if (digits.size() == 3 || digits.size() == 4)
    {
        for (std::size_t i = 0; i < digits.size(); ++i)
        {
            // Times 17 repeats the digit: A is 10, and 170 is AA.
            channels[i] = static_cast<std::uint8_t>(d[i] * 17);
        }
    }
    else
    {
        for (std::size_t i = 0; i < digits.size() / 2; ++i)
        {
            channels[i] = static_cast<std::uint8_t>(d[i * 2] * 16 + d[i * 2 + 1]);
        }
    }
    color = Color32{channels[0], channels[1], channels[2], channels[3]}.ToColor();
    return true;
}

void AppendHex(std::string& out, float channel)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::uint8_t v = Color32::ToByte(channel);
    // High digit first: 165 gives A, then 5.
    out.push_back(Digits[v >> 4]);
    out.push_back(Digits[v & 0xF]);
}
} // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color)
{
    bool ok = false;
    if (!text.empty() && text.front() == '#')
    {
        ok = ParseHex(text.substr(1), color);
    }
    else
    {
        for (const NamedColor& named : NamedColors)
        {
            if (AsciiText::EqualsIgnoreCase(text, named.Name))
            {
                color = named.Value.ToColor();
                ok = true;
                break;
            }
        }
    }
    if (!ok)
    {
        // ParseHex may have failed without writing, so the caller's old value is replaced here.
        color = Color::Clear();
    }
    return ok;
}

std::string ColorUtility::ToHtmlStringRGB(Color color)
{
    std::string out;
    out.reserve(6);
    AppendHex(out, color.r);
    AppendHex(out, color.g);
    AppendHex(out, color.b);
    return out;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color)
{
    std::string out = ToHtmlStringRGB(color);
    AppendHex(out, color.a);
    return out;
}

} // namespace Stage
