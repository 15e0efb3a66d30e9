#pragma once

#include "foundation/attributes/MagicAttribute.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Utilities
{

// A definition read from the attribute definitions document is malformed, or the document is missing.
class PropertyDefineError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The global table of attribute definitions: the display text the scripts receive for each symbol.
class PropertyDefine
{
public:
    struct AttributeData
    {
        MagicAttribute Attribute = MagicAttribute::magic_undefined;
        std::string Description;
        bool IncludeSign = false;
    };

    using PropertyMap = std::map<MagicAttribute, AttributeData>;

    // The Config bundle's document of the definitions, spelled as the bundle has it.
    static constexpr std::string_view DocumentName = "MagicAtrributes";

    PropertyDefine() = delete;

    [[nodiscard]] static const PropertyMap& Properties();

    // The definition of the symbol, or null.
    [[nodiscard]] static const AttributeData* Get(MagicAttribute attribute);

    // Fills the table from the "Attribute" children of the document's root element, in document order.
    // A later definition of a symbol replaces the earlier one; a Symbol that names no symbol is logged and
    // skipped. A missing root, a missing attribute or an IncludeSign that is not a boolean throws
    // PropertyDefineError; definitions stored before it stay.
    static void Parse(const pugi::xml_node& xmlNode);

    // Empties the table (tests start from a clean table).
    static void Reset();
};

} // namespace Brannock::Engine::Utilities
