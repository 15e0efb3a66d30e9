/*
 * Cuts text in one left-to-right scan without copying characters; "a,,b" gives "a", "" and "b".
 */
#include "foundation/runtime/TextSplitter.h"

namespace Brannock::Engine::Utilities
{

std::vector<std::string_view> TextSplitter::Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos)
        {
            // After a trailing separator start equals the text's size, which substr accepts,
            // giving a last empty piece.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace Brannock::Engine::Utilities
