#pragma once

#include "data/templates/TemplateReader.h"
#include "foundation/reflection/EnumInfo.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace Brannock::Engine::Utilities
{

// The enumeration rule over an enumeration's described names (EnumTraits): a member name, a decimal
// number, or two names joined by ','.
template <Reflection::DescribedEnum E> [[nodiscard]] E ParseTemplateEnum(std::string_view text)
{
    const TemplateReader::EnumLookup lookup = [](std::string_view name) -> std::optional<std::int64_t>
    { return Reflection::EnumInfoOf<E>().ValueOf(name); };
    return static_cast<E>(TemplateReader::ParseEnumValue(text, lookup));
}

// A required enumeration attribute.
template <Reflection::DescribedEnum E> [[nodiscard]] E ReadTemplateEnum(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::Read(element, name, &ParseTemplateEnum<E>);
}

} // namespace Brannock::Engine::Utilities
