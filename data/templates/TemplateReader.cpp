#include "data/templates/TemplateReader.h"

#include "foundation/bundles/BundleLog.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/TextSplitter.h"
#include "stage/asset/TextAsset.h"
#include "stage/math/ColorUtility.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>

namespace Brannock::Engine::Utilities
{
namespace
{

// The blanks of the "C" locale.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

[[noreturn]] void Refuse(std::string_view what, std::string_view text)
{
    throw TemplateException(std::string(what) + " '" + std::string(text) + "'");
}

} // namespace

std::int64_t TemplateReader::ParseInteger64(std::string_view text, std::int64_t min, std::int64_t max)
{
    // The usual text, digits with an optional '-' and nothing else, read in one pass; up to 18 digits
    // cannot overflow. Anything else takes the full rule below.
    {
        const char* next = text.data();
        const char* const end = next + text.size();
        const bool negative = next != end && *next == '-';
        next += negative ? 1 : 0;
        if (next != end && end - next <= 18)
        {
            std::int64_t value = 0;
            while (next != end && IsDigit(*next))
            {
                value = value * 10 + (*next - '0');
                ++next;
            }
            if (next == end)
            {
                value = negative ? -value : value;
                if (value < min || value > max)
                {
                    Refuse("Integer out of range:", text);
                }
                return value;
            }
        }
    }
    std::string_view digits = Trim(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
    {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit))
    {
        Refuse("Not an integer:", text);
    }
    while (digits.size() > 1 && digits.front() == '0')
    {
        digits.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // Any magnitude beyond 2^62 is out of every width we read.
    if (error != std::errc{} || end != digits.data() + digits.size() || magnitude > (1ULL << 62))
    {
        Refuse("Integer out of range:", text);
    }
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < min || value > max)
    {
        Refuse("Integer out of range:", text);
    }
    return value;
}

float TemplateReader::ParseFloat(std::string_view text)
{
    const std::string_view trimmed = Trim(text);
    std::string number;
    number.reserve(trimmed.size());
    bool inIntegerPart = true;
    bool sawDigit = false;
    for (std::size_t i = 0; i < trimmed.size(); ++i)
    {
        const char c = trimmed[i];
        if (c == ',' && inIntegerPart && sawDigit)
        {
            continue; // group separator
        }
        if (c == '.' || c == 'e' || c == 'E')
        {
            inIntegerPart = false;
        }
        if (c == '+' && i == 0 && trimmed.size() > 1 && trimmed[1] != '-' && trimmed[1] != '+')
        {
            continue;
        }
        sawDigit = sawDigit || IsDigit(c);
        number.push_back(c);
    }
    // Only digits, one '.', an exponent and signs at the start or after the exponent may remain.
    const bool allowed =
        std::all_of(number.begin(), number.end(),
                    [](char c) { return IsDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; });
    float value = 0.0f;
    if (!allowed || !sawDigit)
    {
        Refuse("Not a number:", text);
    }
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (error != std::errc{} || end != number.data() + number.size())
    {
        Refuse("Not a number:", text);
    }
    return value;
}

bool TemplateReader::ParseBoolean(std::string_view text)
{
    // Letter case folded as the "C" locale does: only 'A' to 'Z' change.
    const auto equalsFolded = [](std::string_view candidate, std::string_view lower)
    {
        if (candidate.size() != lower.size())
        {
            return false;
        }
        for (std::size_t i = 0; i < lower.size(); ++i)
        {
            const char c = candidate[i];
            const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            if (folded != lower[i])
            {
                return false;
            }
        }
        return true;
    };
    const std::string_view trimmed = Trim(text);
    if (equalsFolded(trimmed, "true"))
    {
        return true;
    }
    if (equalsFolded(trimmed, "false"))
    {
        return false;
    }
    Refuse("Not a boolean:", text);
}

std::int64_t TemplateReader::ParseEnumValue(std::string_view text, const EnumLookup& lookup)
{
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty())
    {
        Refuse("Not an enumeration member:", text);
    }
    if (IsDigit(trimmed.front()) || trimmed.front() == '-' || trimmed.front() == '+')
    {
        return ParseInteger64(trimmed, std::numeric_limits<std::int64_t>::min() / 2,
                              std::numeric_limits<std::int64_t>::max() / 2);
    }
    std::int64_t value = 0;
    for (const std::string_view piece : Split(trimmed, ','))
    {
        const std::optional<std::int64_t> member = lookup(Trim(piece));
        if (!member)
        {
            Refuse("Not an enumeration member:", text);
        }
        value |= *member;
    }
    return value;
}

MagicAttribute TemplateReader::ParseMagicAttribute(std::string_view text)
{
    const std::int64_t value = ParseEnumValue(text,
                                              [](std::string_view name) -> std::optional<std::int64_t>
                                              {
                                                  const std::optional<MagicAttribute> symbol =
                                                      MagicAttributeFromName(name);
                                                  if (!symbol)
                                                  {
                                                      return std::nullopt;
                                                  }
                                                  return static_cast<std::int64_t>(*symbol);
                                              });
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    {
        Refuse("Attribute symbol out of range:", text);
    }
    return static_cast<MagicAttribute>(value);
}

Stage::Color TemplateReader::ParseColor(std::string_view text)
{
    Stage::Color color;
    if (!Stage::ColorUtility::TryParseHtmlString(text, color))
    {
        BKDebug::LogWarning("Colour '{0}' cannot be parsed; using (0, 0, 0, 0)", text);
        return Stage::Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return color;
}

std::vector<std::string_view> TemplateReader::Split(std::string_view text, char separator, bool allowEmpty)
{
    if (text.empty() && allowEmpty)
    {
        return {};
    }
    return TextSplitter::Split(text, separator);
}

Stage::Vector3 TemplateReader::ParseVector3(std::string_view text)
{
    const std::vector<std::string_view> pieces = Split(text, ',');
    if (pieces.size() < 3)
    {
        Refuse("Fewer than three numbers:", text);
    }
    return {static_cast<float>(ParseInteger<std::int32_t>(pieces[0])),
            static_cast<float>(ParseInteger<std::int32_t>(pieces[1])),
            static_cast<float>(ParseInteger<std::int32_t>(pieces[2]))};
}

Stage::Vector3 TemplateReader::ParsePercentVector3(std::string_view text)
{
    const Stage::Vector3 v = ParseVector3(text);
    return {v.x / 100.0f, v.y / 100.0f, v.z / 100.0f};
}

namespace
{
// How deep elements nest below the root, counted without recursion; stops counting past `limit`.
int ElementDepth(const pugi::xml_node& root, int limit)
{
    int deepest = 0;
    int depth = 0;
    pugi::xml_node node = root.first_child();
    while (node && node != root)
    {
        if (node.type() == pugi::node_element)
        {
            deepest = std::max(deepest, depth + 1);
            if (deepest > limit)
            {
                return deepest;
            }
        }
        if (node.first_child())
        {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node != root && !node.next_sibling())
        {
            node = node.parent();
            --depth;
        }
        if (node != root)
        {
            node = node.next_sibling();
        }
    }
    return deepest;
}
} // namespace

namespace
{

// The document ReadDocument gave last, the root node it has, and how many documents it has given.
struct LastRead
{
    std::weak_ptr<pugi::xml_document> Document;
    const void* Root = nullptr;
    std::uint64_t Generation = 0;
};

LastRead& LastDocument()
{
    thread_local LastRead s_Last;
    return s_Last;
}

// An attribute name by its length and its first and last eight bytes (overlapping, or the whole name
// zero-padded when shorter): up to 16 bytes that is the whole name.
struct NameKey
{
    std::uint64_t Head = 0;
    std::uint64_t Tail = 0;
    std::size_t Length = 0;
};

std::uint64_t Load8(const char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}

NameKey KeyOf(const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length >= 8)
    {
        return {Load8(name), Load8(name + length - 8), length};
    }
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < length; ++i)
    {
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    }
    return {word, word, length};
}

bool SameName(const NameKey& a, const char* aName, const NameKey& b, const char* bName)
{
    if (a.Head != b.Head || a.Tail != b.Tail || a.Length != b.Length)
    {
        return false;
    }
    return a.Length <= 16 || std::memcmp(aName + 8, bName + 8, a.Length - 16) == 0;
}

// The attributes of the element asked about last, read once into a small open-addressing table, so that
// each look-up is a hash and a compare or two instead of a walk over the element's attributes. A name
// given twice keeps its first attribute, as pugixml's own look-up does. The table is kept only for an
// element of the document ReadDocument gave last while that document is alive, so it always belongs to
// the element asked about; other elements are searched by pugixml.
class AttributeIndex
{
public:
    // The value of the attribute, or null when the element has none of that name.
    const char* Find(const pugi::xml_node& element, const char* name)
    {
        const void* object = element.internal_object();
        const LastRead& last = LastDocument();
        if (object != m_Element || m_Generation != last.Generation || last.Document.expired())
        {
            Index(element, object, last);
        }
        if (!m_Trusted)
        {
            const pugi::xml_attribute attribute = element.attribute(name);
            return attribute ? attribute.value() : nullptr;
        }
        const NameKey key = KeyOf(name);
        if (!m_Hashed)
        {
            for (const Entry& entry : m_Entries)
            {
                if (SameName(entry.Key, entry.Name, key, name))
                {
                    return entry.Value;
                }
            }
            return nullptr;
        }
        for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & (SlotCount - 1))
        {
            const std::uint8_t index = m_Slots[slot];
            if (index == EmptySlot)
            {
                return nullptr;
            }
            const Entry& entry = m_Entries[index];
            if (SameName(entry.Key, entry.Name, key, name))
            {
                return entry.Value;
            }
        }
    }

private:
    struct Entry
    {
        NameKey Key;
        const char* Name;
        const char* Value;
    };

    // At most half the slots are filled; an element with more attributes is searched in order.
    static constexpr std::size_t SlotCount = 128;
    static constexpr std::size_t MaxHashed = SlotCount / 2;
    static constexpr std::uint8_t EmptySlot = 0xFF;

    static std::size_t SlotOf(const NameKey& key)
    {
        const std::uint64_t mixed =
            (key.Head ^ (key.Tail * 0x9E3779B97F4A7C15ULL) ^ key.Length) * 0xFF51AFD7ED558CCDULL;
        return static_cast<std::size_t>(mixed >> 57);
    }

    void Index(const pugi::xml_node& element, const void* object, const LastRead& last)
    {
        m_Element = object;
        m_Generation = last.Generation;
        m_Trusted = object != nullptr && !last.Document.expired() && element.root().internal_object() == last.Root;
        m_Entries.clear();
        if (!m_Trusted)
        {
            return;
        }
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute())
        {
            const char* own = attribute.name();
            m_Entries.push_back({KeyOf(own), own, attribute.value()});
        }
        m_Hashed = m_Entries.size() <= MaxHashed;
        if (!m_Hashed)
        {
            return;
        }
        m_Slots.fill(EmptySlot);
        for (std::size_t index = 0; index < m_Entries.size(); ++index)
        {
            const Entry& entry = m_Entries[index];
            std::size_t slot = SlotOf(entry.Key);
            while (m_Slots[slot] != EmptySlot &&
                   !SameName(m_Entries[m_Slots[slot]].Key, m_Entries[m_Slots[slot]].Name, entry.Key, entry.Name))
            {
                slot = (slot + 1) & (SlotCount - 1);
            }
            if (m_Slots[slot] == EmptySlot)
            {
                m_Slots[slot] = static_cast<std::uint8_t>(index);
            }
        }
    }

    const void* m_Element = nullptr;
    std::uint64_t m_Generation = 0;
    bool m_Trusted = false;
    bool m_Hashed = false;
    std::vector<Entry> m_Entries;
    std::array<std::uint8_t, SlotCount> m_Slots{};
};

const char* FindValue(const pugi::xml_node& element, const char* name)
{
    thread_local AttributeIndex s_Index;
    return s_Index.Find(element, name);
}

} // namespace

namespace
{
struct LastDocumentStore
{
    std::string Name;
};
} // namespace

const std::string& TemplateReader::LastDocumentName()
{
    return ClientState::Store<LastDocumentStore>().Name;
}

void TemplateReader::SetLastDocumentName(std::string documentName)
{
    ClientState::Store<LastDocumentStore>().Name = std::move(documentName);
}

XmlDocumentPtr TemplateReader::ReadDocument(const AssetBundlePtr& bundle, const std::string& documentName)
{
    SetLastDocumentName(documentName);
    // As AssetBundleUtils::ReadXML, parsing the asset's bytes where they are.
    const auto asset = AssetBundleUtils::ReadAsset<Stage::TextAsset>(bundle, documentName);
    XmlDocumentPtr document =
        asset && !asset->Bytes().empty() ? BundleLog::ParseXml(asset->View(), documentName) : nullptr;
    LastRead& last = LastDocument();
    last.Document = document;
    last.Root = document ? document->internal_object() : nullptr;
    ++last.Generation;
    const pugi::xml_node root = document ? document->document_element() : pugi::xml_node();
    RequireDocument(root, documentName);
    if (ElementDepth(root, MaxElementDepth) > MaxElementDepth)
    {
        throw TemplateException("Template document '" + documentName + "' nests elements deeper than " +
                                std::to_string(MaxElementDepth) + " levels");
    }
    return document;
}

const pugi::xml_node& TemplateReader::RequireDocument(const pugi::xml_node& root, std::string_view documentName)
{
    if (!root)
    {
        throw TemplateException("Template document '" + std::string(documentName) + "' is missing or unreadable");
    }
    return root;
}

pugi::xml_node TemplateReader::RequiredChild(const pugi::xml_node& element, const char* name)
{
    const pugi::xml_node child = element.child(name);
    if (!child)
    {
        throw TemplateException(std::string("Element <") + element.name() + "> at offset " +
                                std::to_string(element.offset_debug()) + " has no child <" + name + ">");
    }
    return child;
}

bool TemplateReader::Has(const pugi::xml_node& element, const char* name)
{
    return FindValue(element, name) != nullptr;
}

const char* TemplateReader::OptionalValue(const pugi::xml_node& element, const char* name)
{
    return FindValue(element, name);
}

std::string_view TemplateReader::RequiredValue(const pugi::xml_node& element, const char* name)
{
    const char* value = FindValue(element, name);
    if (value == nullptr)
    {
        throw TemplateException(std::string("Element <") + element.name() + "> at offset " +
                                std::to_string(element.offset_debug()) + " has no attribute '" + name + "'");
    }
    return value;
}

std::string TemplateReader::Text(const pugi::xml_node& element, const char* name)
{
    return std::string(RequiredValue(element, name));
}

std::string TemplateReader::Text(const pugi::xml_node& element, const char* name, std::string_view defaultValue)
{
    const char* value = FindValue(element, name);
    return value != nullptr ? std::string(value) : std::string(defaultValue);
}

std::string TemplateReader::Describe(const pugi::xml_node& element, const char* name, std::string_view text)
{
    return std::string("attribute '") + name + "' = '" + std::string(text) + "' of <" + element.name() +
           "> at offset " + std::to_string(element.offset_debug());
}

} // namespace Brannock::Engine::Utilities
