/*
 * Splits a text payload once, on construction, and converts its fields on demand. The reader owns
 * its text and keeps each field as a begin and a length; the getters fetch a field through Raw,
 * then trim, parse or decode it. Whatever is missing or malformed ends in Fail, which turns the
 * field's position into a PayloadError. Items builds a nested reader over one field and hands down
 * the offset and the outer field number, so errors inside a list still point into the whole
 * payload.
 */
#include "net/PayloadReader.h"

#include "foundation/crypto/BKCrypto.h"

#include <fmt/format.h>
#include <utf8.h>

#include <algorithm>
#include <charconv>
#include <limits>

namespace Brannock::Engine::Network
{

namespace
{

constexpr std::size_t QuotedLength = 40;

// Blanks as the servers' number parser skips them around a field.
constexpr std::string_view Blanks = " \t\n\r\v\f";

// Once a first non-blank is found, the search for the last one must succeed too, so the length
// cannot underflow. For " 42 " the positions are 1 and 2, which gives a length of 2. Text made
// only of blanks becomes empty.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(Blanks);
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Folds only the ASCII letters, so the result does not depend on the locale. The sizes are
// compared first because std::equal is given no end for the second range.
bool EqualsIgnoringCase(std::string_view text, std::string_view word)
{
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(),
                                                    [](char a, char b) {
                                                        return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) ==
                                                               (b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
                                                    });
}

std::string Utf8(std::string_view raw)
{
    std::string text(raw);
    if (utf8::is_valid(text.begin(), text.end()))
    {
        return text;
    }
    return utf8::replace_invalid(text);
}

} // namespace

PayloadError::PayloadError(const std::string& message, std::size_t field, std::size_t offset)
    : std::runtime_error(message), m_Field(field), m_Offset(offset)
{
}

PayloadReader::PayloadReader(std::span<const std::uint8_t> data)
    : PayloadReader(std::string(reinterpret_cast<const char*>(data.data()), data.size()), ':', 0, std::nullopt)
{
}

PayloadReader::PayloadReader(std::string_view text) : PayloadReader(std::string(text), ':', 0, std::nullopt) {}

// Both public constructors end here with offset 0 and no outer field. "a::b" gives the spans
// (0,1), (2,0) and (3,1), and a trailing separator adds an empty last field. Spans hold positions
// instead of views, so they stay right when the reader is copied or moved along with its text.
PayloadReader::PayloadReader(std::string text, char separator, std::size_t baseOffset,
                             std::optional<std::size_t> outerField)
    : m_Text(std::move(text)), m_BaseOffset(baseOffset), m_OuterField(outerField)
{
    // An item list of an empty field has no items; a whole payload always has at least one field.
    if (m_OuterField && m_Text.empty())
    {
        return;
    }
    std::size_t start = 0;
    while (true)
    {
        const auto found = m_Text.find(separator, start);
        const std::size_t end = found == std::string::npos ? m_Text.size() : found;
        m_Fields.push_back({start, end - start});
        if (found == std::string::npos)
        {
            return;
        }
        start = found + 1;
    }
}

// The view points into m_Text and must not outlive this reader.
std::string_view PayloadReader::Raw(std::size_t index) const
{
    if (!Has(index))
    {
        Fail(index, fmt::format("missing (the payload has {} {})", Count(), m_OuterField ? "items" : "fields"));
    }
    return std::string_view(m_Text).substr(m_Fields[index].Begin, m_Fields[index].Length);
}

void PayloadReader::Fail(std::size_t index, std::string_view problem) const
{
    // A missing field has no start of its own, so the end of this reader's text stands in for it.
    const std::size_t local = Has(index) ? m_Fields[index].Begin : m_Text.size();
    const std::size_t offset = m_BaseOffset + local;
    if (m_OuterField)
    {
        throw PayloadError(fmt::format("field {} item {} at offset {}: {}", *m_OuterField, index, offset, problem),
                           *m_OuterField, offset);
    }
    throw PayloadError(fmt::format("field {} at offset {}: {}", index, offset, problem), index, offset);
}

// Parses sign and magnitude apart, so that one routine serves signed and unsigned types and can
// tell overflow from bad characters before anything is narrowed to T.
template <class T> T PayloadReader::Integer(std::size_t index, const char* kind) const
{
    const std::string_view raw = Raw(index);
    std::string_view text = Trim(raw);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits only: from_chars would take a second sign.
    const bool digits =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::uint64_t magnitude = 0;
    bool fits = false;
    if (digits)
    {
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
        // A negative number may be one larger in magnitude: for 32 bits the limit is 2147483647,
        // or 2147483648 after a minus sign. For an unsigned type the last condition lets only "-0"
        // through.
        const auto limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1U : 0U);
        fits = ec == std::errc() && ptr == text.data() + text.size() && magnitude <= limit &&
               (!negative || std::numeric_limits<T>::is_signed || magnitude == 0);
    }
    if (!fits)
    {
        Fail(index, fmt::format("\"{}\" is not {}", raw.substr(0, QuotedLength), kind));
    }
    if (negative)
    {
        // Subtracting 1 before the negation and again after it keeps the smallest 64-bit value
        // from overflowing: 9223372036854775808 becomes 9223372036854775807, is negated, and then
        // drops by one. A magnitude of 0 wraps around and still comes out as 0.
        return static_cast<T>(-static_cast<std::int64_t>(magnitude - 1) - 1);
    }
    return static_cast<T>(magnitude);
}

std::int32_t PayloadReader::Int(std::size_t index) const
{
    return Integer<std::int32_t>(index, "a 32-bit integer");
}

std::int64_t PayloadReader::Long(std::size_t index) const
{
    return Integer<std::int64_t>(index, "a 64-bit integer");
}

std::uint8_t PayloadReader::Byte(std::size_t index) const
{
    return Integer<std::uint8_t>(index, "a byte (0 to 255)");
}

bool PayloadReader::Bool(std::size_t index) const
{
    const std::string_view raw = Raw(index);
    const std::string_view text = Trim(raw);
    if (EqualsIgnoringCase(text, "true"))
    {
        return true;
    }
    if (EqualsIgnoringCase(text, "false"))
    {
        return false;
    }
    Fail(index, fmt::format("\"{}\" is not True or False", raw.substr(0, QuotedLength)));
}

std::string PayloadReader::Text(std::size_t index) const
{
    return Utf8(Raw(index));
}

std::string PayloadReader::FreeText(std::size_t index) const
{
    return Utilities::BKCrypto::Base64Crypto::Decode(Raw(index));
}

PayloadReader PayloadReader::Items(std::size_t index, char separator) const
{
    const std::string_view raw = Raw(index);
    // The new reader copies the field's text, so it may outlive this one. In "5:1;x", field 1
    // starts at 2 and its item "x" at 2 within the field, so reading that item as an integer
    // reports field 1 item 1 at offset 4. A list nested inside an item keeps the outermost field
    // number.
    return PayloadReader(std::string(raw), separator, m_BaseOffset + m_Fields[index].Begin,
                         m_OuterField ? m_OuterField : std::optional<std::size_t>(index));
}

std::vector<std::string> PayloadReader::Fields() const
{
    std::vector<std::string> fields;
    fields.reserve(m_Fields.size());
    for (const auto& field : m_Fields)
    {
        fields.emplace_back(m_Text.substr(field.Begin, field.Length));
    }
    return fields;
}

} // namespace Brannock::Engine::Network
