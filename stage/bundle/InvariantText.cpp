/*
 * Turns descriptor text into numbers, flags, vectors, rotations and colours, with an empty
 * optional as the one sign of failure. The vector parsers go through ParseFloats, which hands each
 * part to ParseFloat, so trimming and range rules hold per component. Nothing here keeps state or
 * throws on bad text; callers such as the prefab and texture readers turn an empty result into
 * their own error.
 */
#include "stage/bundle/InvariantText.h"

#include "stage/core/AsciiText.h"
#include "stage/math/ColorUtility.h"

#include <charconv>
#include <cmath>

namespace Stage
{

namespace
{
std::string_view Trim(std::string_view text)
{
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    {
        text.remove_suffix(1);
    }
    return text;
}
} // namespace

// std::from_chars takes neither leading blanks nor a plus sign, so both are taken off first. "
// +1.5 " becomes "1.5" and gives 1.5.
std::optional<float> InvariantText::ParseFloat(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
    }
    if (text.empty())
    {
        return std::nullopt;
    }
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The end check refuses leftovers such as "1.5f". from_chars also reads "inf" and "nan", so
    // isfinite keeps them out, and range checks in callers need not think of NaN.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    {
        return std::nullopt;
    }
    return value;
}

std::optional<int> InvariantText::ParseInt(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
    }
    if (text.empty())
    {
        return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" stops at the point and is refused, not cut to 12. A number too big for int sets ec.
    if (ec != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> InvariantText::ParseBool(std::string_view text)
{
    text = Trim(text);
    auto is = [text](std::string_view word) { return AsciiText::EqualsIgnoreCase(text, word); };
    if (is("true") || is("1"))
    {
        return true;
    }
    if (is("false") || is("0"))
    {
        return false;
    }
    return std::nullopt;
}

std::optional<std::vector<float>> InvariantText::ParseFloats(std::string_view text, std::size_t count)
{
    std::vector<float> out;
    std::size_t start = 0;
    while (true)
    {
        std::size_t comma = text.find(',', start);
        auto value =
            ParseFloat(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // The count test comes before the push, so "1,2,3" with a count of 2 fails at the third
        // value. An empty part, as after the last comma in "1,2,", fails in ParseFloat.
        if (!value || out.size() == count)
        {
            return std::nullopt;
        }
        out.push_back(*value);
        if (comma == std::string_view::npos)
        {
            break;
        }
        start = comma + 1;
    }
    // Catches too few values, such as "1,2" for a count of 3.
    if (out.size() != count)
    {
        return std::nullopt;
    }
    return out;
}

std::optional<Vector2> InvariantText::ParseVector2(std::string_view text)
{
    auto v = ParseFloats(text, 2);
    if (!v)
    {
        return std::nullopt;
    }
    return Vector2{(*v)[0], (*v)[1]};
}

std::optional<Vector3> InvariantText::ParseVector3(std::string_view text)
{
    auto v = ParseFloats(text, 3);
    if (!v)
    {
        return std::nullopt;
    }
    return Vector3{(*v)[0], (*v)[1], (*v)[2]};
}

std::optional<Vector4> InvariantText::ParseVector4(std::string_view text)
{
    auto v = ParseFloats(text, 4);
    if (!v)
    {
        return std::nullopt;
    }
    return Vector4{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

// The number of components picks the form, and no text fits both: "0,90,0" is Euler, while
// "0,0,0,2" is a quaternion and is normalised to 0,0,0,1.
std::optional<Quaternion> InvariantText::ParseRotation(std::string_view text)
{
    if (auto euler = ParseVector3(text))
    {
        return Quaternion::Euler(*euler);
    }
    if (auto q = ParseVector4(text))
    {
        return Quaternion::Normalize({q->x, q->y, q->z, q->w});
    }
    return std::nullopt;
}

std::optional<Color> InvariantText::ParseColor(std::string_view text)
{
    Color color;
    if (ColorUtility::TryParseHtmlString(Trim(text), color))
    {
        return color;
    }
    return std::nullopt;
}

} // namespace Stage
