#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace Brannock::Engine::Managers::detail
{

// Sprite and atlas names compare in ASCII lower case.
inline std::string ToLowerName(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower;
}

// The file name of an asset path without directories and without its last extension.
inline std::string_view FileNameWithoutExtension(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    return dot == std::string_view::npos ? file : file.substr(0, dot);
}

} // namespace Brannock::Engine::Managers::detail
