#include "data/templates/TemplateReader.h"

#include "foundation/bundles/BundleLog.h"
#include "foundation/extensions/NumberExtensions.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/TextSplitter.h"
#include "stage/asset/TextAsset.h"
#include "stage/math/ColorUtility.h"

#include <algorithm>
#include <cctype>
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
    std::string lower(Trim(text));
    for (char& c : lower)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "true")
    {
        return true;
    }
    if (lower == "false")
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

// The document ReadDocument gave last. Attribute searches in it may start from a remembered position.
std::weak_ptr<pugi::xml_document>& LastDocument()
{
    thread_local std::weak_ptr<pugi::xml_document> s_Document;
    return s_Document;
}

// Readers ask for an element's attributes mostly in document order, so a search starts after the attribute
// found last on the same element and wraps around, over the element's attributes listed once. The list is
// kept only for an element of a document ReadDocument gave that is still alive, so it always belongs to
// the element asked about; other elements are searched by pugixml from their first attribute.
pugi::xml_attribute FindAttribute(const pugi::xml_node& element, const char* name)
{
    struct Cursor
    {
        const void* Element = nullptr;
        std::weak_ptr<pugi::xml_document> Document;
        bool Trusted = false;
        // The element's attributes with their names, and where the next search starts.
        std::vector<std::pair<const char*, pugi::xml_attribute>> Attributes;
        std::size_t Next = 0;
    };
    thread_local Cursor s_Cursor;
    Cursor& cursor = s_Cursor;
    if (cursor.Element != element.internal_object() || cursor.Document.expired())
    {
        cursor.Element = element.internal_object();
        cursor.Document = LastDocument();
        const std::shared_ptr<pugi::xml_document> document = cursor.Document.lock();
        cursor.Trusted = document && element.root() == *document;
        cursor.Attributes.clear();
        cursor.Next = 0;
        if (cursor.Trusted)
        {
            for (const pugi::xml_attribute& attribute : element.attributes())
            {
                cursor.Attributes.emplace_back(attribute.name(), attribute);
            }
        }
    }
    if (!cursor.Trusted)
    {
        return element.attribute(name);
    }
    // From the remembered position to the end, then from the start up to it.
    const auto& attributes = cursor.Attributes;
    const auto search = [&](std::size_t from, std::size_t to) -> std::size_t
    {
        for (std::size_t index = from; index < to; ++index)
        {
            const char* own = attributes[index].first;
            if (own[0] == name[0] && (own[0] == '\0' || own[1] == name[1]) && std::strcmp(own, name) == 0)
            {
                return index;
            }
        }
        return to;
    };
    const std::size_t start = std::min(cursor.Next, attributes.size());
    std::size_t found = search(start, attributes.size());
    if (found == attributes.size())
    {
        found = search(0, start);
        if (found == start)
        {
            return {};
        }
    }
    cursor.Next = found + 1;
    return attributes[found].second;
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
    LastDocument() = document;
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
    return static_cast<bool>(FindAttribute(element, name));
}

std::string_view TemplateReader::RequiredValue(const pugi::xml_node& element, const char* name)
{
    const pugi::xml_attribute attribute = FindAttribute(element, name);
    if (!attribute)
    {
        throw TemplateException(std::string("Element <") + element.name() + "> at offset " +
                                std::to_string(element.offset_debug()) + " has no attribute '" + name + "'");
    }
    return attribute.value();
}

std::string TemplateReader::Text(const pugi::xml_node& element, const char* name)
{
    return std::string(RequiredValue(element, name));
}

std::string TemplateReader::Text(const pugi::xml_node& element, const char* name, std::string_view defaultValue)
{
    const pugi::xml_attribute attribute = FindAttribute(element, name);
    return attribute ? std::string(attribute.value()) : std::string(defaultValue);
}

std::string TemplateReader::Describe(const pugi::xml_node& element, const char* name, std::string_view text)
{
    return std::string("attribute '") + name + "' = '" + std::string(text) + "' of <" + element.name() +
           "> at offset " + std::to_string(element.offset_debug());
}

} // namespace Brannock::Engine::Utilities
