#pragma once

#include "serialization/XMLSerializer.h"
#include "serialization/detail/Containers.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Brannock::Tools::Detail
{

struct XMLState
{
    ContainerMemos Containers;
    std::unordered_map<TypeHandle, std::unique_ptr<XMLSerializer::CachedTypeData>> CachedTypes;
};

XMLState& XML();

// Levels of XML below the document (the root element is level 1): a node deeper than this is refused by the
// reader and the writer alike. Both count XML nodes, not values, for one value may take several levels (a
// member named by a '/' path).
constexpr int MaxXMLDepth = 200;

// Fails as the reader does when a node of the tree under `top` (which lies at level `depth`) is deeper than
// MaxXMLDepth, or is a document type declaration.
void CheckTree(const pugi::xml_node& top, int depth);
// The error of a tree nested too deeply.
[[noreturn]] void FailTooDeep();

// The type's XMLNode name when it is not empty.
std::string NodeName(TypeHandle type);
// `text` split at every `separator`, empty pieces kept.
std::vector<std::string_view> SplitAll(std::string_view text, std::string_view separator);
// The UTF-8 text of a separator character.
std::string SeparatorText(char16_t separator);
bool IsXMLName(std::string_view name);
// Fails unless the mark fits the member's type.
void CheckMarkFits(const XMLSerializer::CachedMemberInfo& member, Markup::MarkKind kind);

} // namespace Brannock::Tools::Detail
