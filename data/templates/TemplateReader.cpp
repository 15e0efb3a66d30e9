#include "data/templates/TemplateReader.h"

#include "foundation/bundles/BundleLog.h"
#include "foundation/extensions/NumberExtensions.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/TextSplitter.h"
#include "stage/asset/TextAsset.h"
#include "stage/math/ColorUtility.h"

#include <algorithm>
#include <charconv>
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
    float value = 0.0f;
    if (!Engine::Utilities::Extensions::NumberExtensions::TryParse(text, value))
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

// Whether a name of the document is `name`.
bool IsNamed(const char* own, const char* name)
{
    while (*own == *name && *name != '\0')
    {
        ++own;
        ++name;
    }
    return *own == *name;
}

// The attributes of the element asked about last. Readers ask for them mostly in document order, so a
// search starts after the attribute found last on the same element and wraps around. While every look-up
// finds the next attribute, that attribute is the only one read; at the first that does not, the
// element's attributes are listed once and searched from then on. The state is kept only for an element
// of the document ReadDocument gave last while that document is alive, so it always belongs to the
// element asked about; other elements are searched by pugixml from their first attribute.
class AttributeCursor
{
public:
    // The value of the attribute, or null when the element has none of that name.
    const char* Find(const pugi::xml_node& element, const char* name, const LastRead& last)
    {
        const void* object = element.internal_object();
        if (object != m_Element || m_Generation != last.Generation || last.Document.expired())
        {
            Begin(element, object, last);
        }
        if (!m_Trusted)
        {
            const pugi::xml_attribute attribute = element.attribute(name);
            return attribute ? attribute.value() : nullptr;
        }
        if (!m_Listed)
        {
            // A null attribute's name is empty, which no name asked for is.
            if (name[0] != '\0' && IsNamed(m_Next.name(), name))
            {
                const char* value = m_Next.value();
                m_Next = m_Next.next_attribute();
                ++m_NextIndex;
                return value;
            }
            List(element);
        }
        return Search(name);
    }

private:
    struct Entry
    {
        const char* Name;
        const char* Value;
    };

    void Begin(const pugi::xml_node& element, const void* object, const LastRead& last)
    {
        m_Element = object;
        m_Generation = last.Generation;
        m_Trusted = object != nullptr && !last.Document.expired() && element.root().internal_object() == last.Root;
        m_Listed = false;
        m_Next = m_Trusted ? element.first_attribute() : pugi::xml_attribute();
        m_NextIndex = 0;
    }

    void List(const pugi::xml_node& element)
    {
        m_Entries.clear();
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute())
        {
            m_Entries.push_back({attribute.name(), attribute.value()});
        }
        m_Listed = true;
    }

    // From the next position to the end, then from the start up to it.
    const char* Search(const char* name)
    {
        const std::size_t count = m_Entries.size();
        const std::size_t start = std::min(m_NextIndex, count);
        for (std::size_t step = 0; step < count; ++step)
        {
            std::size_t index = start + step;
            index = index >= count ? index - count : index;
            if (IsNamed(m_Entries[index].Name, name))
            {
                m_NextIndex = index + 1;
                return m_Entries[index].Value;
            }
        }
        return nullptr;
    }

    const void* m_Element = nullptr;
    std::uint64_t m_Generation = 0;
    bool m_Trusted = false;
    bool m_Listed = false;
    // The attribute after the one found last, and how many come before it.
    pugi::xml_attribute m_Next;
    std::size_t m_NextIndex = 0;
    std::vector<Entry> m_Entries;
};

// What the look-ups of this thread keep: the last document and the attributes of the last element.
struct ReaderState
{
    LastRead Last;
    AttributeCursor Attributes;
};

ReaderState& State()
{
    thread_local ReaderState s_State;
    return s_State;
}

const char* FindValue(const pugi::xml_node& element, const char* name)
{
    ReaderState& state = State();
    return state.Attributes.Find(element, name, state.Last);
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
    LastRead& last = State().Last;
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
