#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Engine::Utilities
{
// A compiled regular expression over UTF-8 text (PCRE2: lookaround, named groups; Unicode classes for
// \d, \w and \s). Case-sensitive; '.' does not match a line feed; '^' and '$' anchor at the text's ends.
// Positions and lengths count bytes, as the script interpreter's string functions do.
class Regex
{
public:
    struct Group
    {
        bool Success = false;
        std::size_t Index = 0; // 0-based byte offset; 0 when the group took no part
        std::size_t Length = 0;
        std::string Value;
    };
    struct Match
    {
        bool Success = false;
        std::size_t Index = 0;
        std::size_t Length = 0;
        std::string Value;
        // Capture groups 1 to n in group-number order (the whole match is not among them).
        std::vector<Group> Groups;
    };

    // Throws std::invalid_argument, with the library's reason and position, for an invalid pattern.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    [[nodiscard]] bool IsMatch(std::string_view text) const;
    // The first match; a failed one (Success false) when there is none.
    [[nodiscard]] Match FirstMatch(std::string_view text) const;
    // Every successive non-overlapping match from left to right; after an empty match the search goes on
    // one character further.
    [[nodiscard]] std::vector<Match> Matches(std::string_view text) const;
    // The text with every match replaced by `replacement`, taken literally.
    [[nodiscard]] std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    [[nodiscard]] bool Find(std::string_view text, std::size_t start, Match& out) const;

    struct Compiled;
    std::unique_ptr<Compiled> m_Compiled;
};
} // namespace Brannock::Engine::Utilities
