#include "foundation/extensions/StringExtensions.h"

#include "foundation/text/Regex.h"

namespace Brannock::Engine::Utilities::Extensions
{
std::string StringExtensions::ReplaceFirst(std::string_view inputString, std::string_view search,
                                           std::string_view replace)
{
    const std::size_t at = inputString.find(search);
    if (at == std::string_view::npos)
    {
        return std::string(inputString);
    }
    std::string out(inputString.substr(0, at));
    out += replace;
    out += inputString.substr(at + search.size());
    return out;
}

std::string StringExtensions::RemoveAllHTMLTags(std::string_view inputString)
{
    static const Regex s_Tags("<[a-zA-Z\\/].*?>");
    return s_Tags.Replace(inputString, "");
}
} // namespace Brannock::Engine::Utilities::Extensions
