#pragma once

#include <string>
#include <string_view>

namespace Brannock::Engine::Utilities::Extensions
{
class StringExtensions
{
public:
    // The text with its first occurrence of `search` (exact) replaced; unchanged without one.
    static std::string ReplaceFirst(std::string_view inputString, std::string_view search, std::string_view replace);
    // The text without its mark-up tags: every '<' followed by a letter or '/', up to the next '>' on the
    // same line ("<color=#FF0000>", "</b>"); a lone '<' ("a < b") stays.
    static std::string RemoveAllHTMLTags(std::string_view inputString);
};
} // namespace Brannock::Engine::Utilities::Extensions
