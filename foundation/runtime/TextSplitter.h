#pragma once

#include <string_view>
#include <vector>

namespace Brannock::Engine::Utilities
{

struct TextSplitter
{
    // Cuts at every separator; empty pieces are kept and nothing is trimmed, so an empty text is one
    // empty piece. The pieces view `text`.
    [[nodiscard]] static std::vector<std::string_view> Split(std::string_view text, char separator);
};

} // namespace Brannock::Engine::Utilities
