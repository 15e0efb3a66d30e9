/*
 * Keeps attribute entries in a flat vector and combines whole bags with one another. Set, Add and
 * Sub look the type up with Find, then update that entry in place or append a new one; the bulk
 * methods loop over a copied list and call them. These three are the only places that append to
 * m_Entries, and each searches first, which is what keeps types unique. The portable text is
 * written with numeric types and read back through ParseInt32 and Add.
 */
#include "foundation/attributes/PropertyDictionary.h"

#include "foundation/runtime/TextSplitter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

namespace Brannock::Engine::Utilities
{
namespace
{

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A 32-bit signed decimal integer with optional surrounding white space and a leading sign.
std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back()))
    {
        text.remove_suffix(1);
    }
    // The sign is taken off by hand because std::from_chars accepts no leading plus, and no minus
    // when reading an unsigned number.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Requiring a digit here rejects an empty text, a lone sign and a double sign such as "+-5".
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())))
    {
        return std::nullopt;
    }
    // The last digit is kept, so "000" still reads as 0.
    while (text.size() > 1 && text.front() == '0')
    {
        text.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Both checks are needed: the error reports a number too large for 64 bits, and the end
    // position reveals trailing characters, as in "12x".
    if (error != std::errc{} || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    // The negative range reaches one further, so "-2147483648" is accepted and "2147483648" is
    // not.
    const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
    if (magnitude > limit)
    {
        return std::nullopt;
    }
    // The negation is done in 64 bits because the magnitude 2147483648 does not fit in 32.
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

const MagicAttributeData* PropertyDictionary::Find(MagicAttribute key) const
{
    // A linear scan in stored order, so the cost of each lookup grows with the bag.
    const auto found =
        std::find_if(m_Entries.begin(), m_Entries.end(), [key](const MagicAttributeData& e) { return e.Type == key; });
    return found == m_Entries.end() ? nullptr : &*found;
}

MagicAttributeData* PropertyDictionary::Find(MagicAttribute key)
{
    // Reuses the const search; removing const is allowed because this overload runs only on a
    // non-const bag.
    return const_cast<MagicAttributeData*>(std::as_const(*this).Find(key));
}

bool PropertyDictionary::TryGetValue(MagicAttribute key, MagicAttributeData& entry) const
{
    const MagicAttributeData* found = Find(key);
    if (found == nullptr)
    {
        // The caller's entry is left untouched when the symbol is missing.
        return false;
    }
    entry = *found;
    return true;
}

MagicAttributeData PropertyDictionary::Get(MagicAttribute key, const MagicAttributeData& defaultValue) const
{
    const MagicAttributeData* found = Find(key);
    return found == nullptr ? defaultValue : *found;
}

void PropertyDictionary::Set(const MagicAttributeData& value)
{
    if (MagicAttributeData* stored = Find(value.Type))
    {
        *stored = value;
        return;
    }
    // Appending keeps the order of first storage. Both text forms follow that order, and so does
    // equality: bags with the same entries in a different order compare unequal.
    m_Entries.push_back(value);
}

void PropertyDictionary::Add(const MagicAttributeData& value)
{
    if (MagicAttributeData* stored = Find(value.Type))
    {
        stored->AddValues(value.Values);
        return;
    }
    m_Entries.push_back(value);
}

void PropertyDictionary::Sub(const MagicAttributeData& value)
{
    if (MagicAttributeData* stored = Find(value.Type))
    {
        // An entry whose values reach zero stays in the bag and is still counted; only Remove or
        // Clear takes it out.
        stored->SubValues(value.Values);
        return;
    }
    // A missing symbol is treated as zero, so subtracting {5, 0, -2} stores {-5, 0, 2}.
    m_Entries.push_back(value * -1);
}

void PropertyDictionary::Remove(MagicAttribute key)
{
    std::erase_if(m_Entries, [key](const MagicAttributeData& e) { return e.Type == key; });
}

void PropertyDictionary::AddProperties(const PropertyDictionary& pd)
{
    // Copy first: pd may be this bag.
    const EntryList entries = pd.m_Entries;
    for (const MagicAttributeData& entry : entries)
    {
        Add(entry);
    }
}

void PropertyDictionary::SubProperties(const PropertyDictionary& pd)
{
    // The copy keeps the loop independent of changes to this bag; subtracting a bag from itself
    // leaves every symbol with zeros.
    const EntryList entries = pd.m_Entries;
    for (const MagicAttributeData& entry : entries)
    {
        Sub(entry);
    }
}

void PropertyDictionary::SetProperties(const PropertyDictionary& pd)
{
    const EntryList entries = pd.m_Entries;
    for (const MagicAttributeData& entry : entries)
    {
        Set(entry);
    }
}

void PropertyDictionary::MergeProperties(const PropertyDictionary& pd, bool isKeepCurrentExistProperties)
{
    const EntryList entries = pd.m_Entries;
    for (const MagicAttributeData& entry : entries)
    {
        // With the flag set, an entry already held wins; without it, the result is the same as
        // SetProperties.
        if (!isKeepCurrentExistProperties || !ContainsKey(entry.Type))
        {
            Set(entry);
        }
    }
}

std::string PropertyDictionary::ToString() const
{
    std::string text;
    for (const MagicAttributeData& entry : m_Entries)
    {
        text += Utilities::ToString(entry.Type);
        text += " = ";
        text += entry.ToString();
        text += ", ";
    }
    return text;
}

std::string PropertyDictionary::ToPortableDBString() const
{
    std::string text;
    for (const MagicAttributeData& entry : m_Entries)
    {
        if (!text.empty())
        {
            text += '|';
        }
        // Type 12 with values 5, 0 and -3 becomes "12_5_0_-3". Writing the number rather than the
        // name keeps underscores inside names from being taken for separators.
        text += std::to_string(static_cast<std::int32_t>(entry.Type));
        for (const std::int32_t value : entry.Values)
        {
            text += '_';
            text += std::to_string(value);
        }
    }
    return text;
}

std::optional<PropertyDictionary> PropertyDictionary::FromPortableDBString(std::string_view dbString)
{
    if (dbString.empty())
    {
        return std::nullopt;
    }
    PropertyDictionary bag;
    for (const std::string_view piece : TextSplitter::Split(dbString, '|'))
    {
        const std::vector<std::string_view> parts = TextSplitter::Split(piece, '_');
        if (parts.size() != 4)
        {
            continue;
        }
        std::int32_t numbers[4] = {};
        bool valid = true;
        // The loop stops at the first part that does not parse, and the whole piece is then
        // dropped.
        for (std::size_t i = 0; i < 4 && valid; ++i)
        {
            const std::optional<std::int32_t> number = ParseInt32(parts[i]);
            valid = number.has_value();
            numbers[i] = number.value_or(0);
        }
        if (valid)
        {
            // The type number is not checked against the named symbols, so unknown numbers are
            // kept. Add sums repeats: "12_5_0_-3|12_1_1_1" gives one entry {6, 1, -2}.
            bag.Add(MagicAttributeData(static_cast<MagicAttribute>(numbers[0]), numbers[1], numbers[2], numbers[3]));
        }
    }
    // An empty bag is written as "" and so reads back as no value, not as an empty bag; callers
    // must handle that case.
    if (bag.Count() == 0)
    {
        return std::nullopt;
    }
    return bag;
}

PropertyDictionary operator+(const PropertyDictionary& pd1, const PropertyDictionary& pd2)
{
    // Working on a copy leaves both operands unchanged. Symbols of pd1 come first and those found
    // only in pd2 follow, so swapping the operands can change the order and with it equality.
    PropertyDictionary result = pd1.Clone();
    result.AddProperties(pd2);
    return result;
}

PropertyDictionary operator-(const PropertyDictionary& pd1, const PropertyDictionary& pd2)
{
    PropertyDictionary result = pd1.Clone();
    // Symbols found only in pd2 appear negated after those of pd1.
    result.SubProperties(pd2);
    return result;
}

} // namespace Brannock::Engine::Utilities
