/*
 * Loads attribute definitions from XML into a table held by ClientState and looks them up by
 * symbol. Parse checks each element's three attributes, unescapes the description, resolves the
 * symbol through MagicAttributeFromName and stores the result; Get and Properties read the same
 * table through Store. Nothing is cached outside that table, so Reset affects later lookups at
 * once. Parse adds to what is already there, so a reload that must drop old definitions needs
 * Reset first.
 */
#include "foundation/attributes/PropertyDefine.h"

#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Brannock::Engine::Utilities
{
namespace
{

// A type of its own, by which the table is requested from ClientState.
struct PropertyStore
{
    PropertyDefine::PropertyMap Properties;
};

PropertyDefine::PropertyMap& Store()
{
    return ClientState::Store<PropertyStore>().Properties;
}

std::string RequiredText(const pugi::xml_node& element, const char* name)
{
    // pugixml returns an empty handle for a missing attribute, which is what throws here; an
    // attribute that is present but empty passes as "".
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute)
    {
        throw PropertyDefineError(std::string("Attribute element at offset ") + std::to_string(element.offset_debug()) +
                                  " lacks the attribute '" + name + "'");
    }
    return attribute.value();
}

// "true" or "false" in any letter case, surrounding white space allowed.
bool ReadBoolean(const std::string& text, const std::string& symbol)
{
    std::string_view view = text;
    // The cast matters because std::isspace is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front())))
    {
        view.remove_prefix(1);
    }
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back())))
    {
        view.remove_suffix(1);
    }
    std::string lower(view);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true")
    {
        return true;
    }
    if (lower == "false")
    {
        return false;
    }
    // Only the two words count: " True " is accepted, while "1" and an empty text end up here.
    throw PropertyDefineError("IncludeSign '" + text + "' of attribute '" + symbol + "' is not a boolean");
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos)
    {
        text.replace(at, from.size(), to);
        // Continuing after the inserted text means it is never searched again, so the loop ends
        // even if the replacement contains the searched text.
        at += to.size();
    }
}

void LogUndefinedSymbol(const std::string& symbol)
{
    BKDebug::LogWarning("Attribute with Symbol '{0}' is not defined in MagicAttribute list!", symbol);
}

} // namespace

const PropertyDefine::PropertyMap& PropertyDefine::Properties()
{
    return Store();
}

const PropertyDefine::AttributeData* PropertyDefine::Get(MagicAttribute attribute)
{
    const auto found = Store().find(attribute);
    // The pointer refers into the map. Adding other symbols leaves it valid, a redefinition of
    // this symbol changes what it points to, and Reset leaves it dangling.
    return found == Store().end() ? nullptr : &found->second;
}

void PropertyDefine::Parse(const pugi::xml_node& xmlNode)
{
    if (!xmlNode)
    {
        throw PropertyDefineError("The attribute definitions document is missing");
    }
    for (const pugi::xml_node& element : xmlNode.children("Attribute"))
    {
        const std::string symbol = RequiredText(element, "Symbol");
        std::string description = RequiredText(element, "Description");
        // All three attributes are read before the symbol is looked up, so a malformed element
        // throws even when its symbol is unknown and would have been skipped.
        const bool includeSign = ReadBoolean(RequiredText(element, "IncludeSign"), symbol);
        // The document carries tags escaped twice; the XML reader has undone one level.
        ReplaceAll(description, "&lt;", "<");
        // Only the angle brackets are undone; any other entity still in the text stays as it is.
        ReplaceAll(description, "&gt;", ">");

        const std::optional<MagicAttribute> attribute = MagicAttributeFromName(symbol);
        if (!attribute)
        {
            LogUndefinedSymbol(symbol);
            continue;
        }
        // Indexing creates the entry or overwrites the earlier one. The description can be moved
        // because this is its last use.
        Store()[*attribute] = AttributeData{*attribute, std::move(description), includeSign};
    }
}

void PropertyDefine::Reset()
{
    ClientState::Store<PropertyStore>() = {};
}

} // namespace Brannock::Engine::Utilities
