/*
 * Wraps PCRE2 compiling and matching over UTF-8 byte ranges. The constructor compiles the pattern
 * once, and Find runs one search from a byte offset and copies what matched into a Match. The
 * public searches build on Find: Matches calls it repeatedly with a moving offset, and Replace
 * joins the gaps between those matches with the replacement. Results own their text, so they may
 * outlive the text searched.
 */
#include "foundation/text/Regex.h"

// Selects PCRE2's 8-bit functions, so it must stand before the include of pcre2.h.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace Brannock::Engine::Utilities
{
struct Regex::Compiled
{
    pcre2_code* Code = nullptr;
    ~Compiled() { pcre2_code_free(Code); }
};

namespace
{
struct MatchData
{
    explicit MatchData(const pcre2_code* code) : Data(pcre2_match_data_create_from_pattern(code, nullptr))
    {
        if (Data == nullptr)
        {
            throw std::bad_alloc();
        }
    }
    ~MatchData() { pcre2_match_data_free(Data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* Data;
};

std::string ErrorText(int code)
{
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof(buffer));
    return length < 0 ? "error " + std::to_string(code) : std::string(reinterpret_cast<const char*>(buffer));
}

// The length of the UTF-8 character that starts at `at` (1 for a stray byte).
std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // A lead byte of 0xE1 gives 3. Bytes below 0xC0 are ASCII or stray continuation bytes and
    // count as 1.
    std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return at + length > text.size() ? text.size() - at : length;
}
} // namespace

Regex::Regex(std::string_view pattern) : m_Compiled(std::make_unique<Compiled>())
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    // With PCRE2_MATCH_INVALID_UTF a searched text with broken UTF-8 is still searched instead of
    // giving an error.
    m_Compiled->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (m_Compiled->Code == nullptr)
    {
        throw std::invalid_argument("invalid pattern '" + std::string(pattern) + "' at offset " +
                                    std::to_string(offset) + ": " + ErrorText(error));
    }
}

// The destructor and moves are defined here because unique_ptr needs the complete Compiled type to
// delete it.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::Find(std::string_view text, std::size_t start, Match& out) const
{
    // Each search has its own match block, so concurrent searches share only the compiled code,
    // which matching doesn't change.
    MatchData match(m_Compiled->Code);
    const int result = pcre2_match(m_Compiled->Code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0,
                                   match.Data, nullptr);
    out = Match{};
    if (result == PCRE2_ERROR_NOMATCH)
    {
        return false;
    }
    if (result < 0)
    {
        throw std::runtime_error("regular expression failed: " + ErrorText(result));
    }
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(match.Data);
    std::uint32_t groups = 0;
    pcre2_pattern_info(m_Compiled->Code, PCRE2_INFO_CAPTURECOUNT, &groups);
    out.Success = true;
    out.Index = offsets[0];
    out.Length = offsets[1] - offsets[0];
    out.Value.assign(text.substr(out.Index, out.Length));
    for (std::uint32_t g = 1; g <= groups; ++g)
    {
        Group group;
        // A positive result is one more than the highest group that matched. For "(a)|(b)" on "a"
        // it is 2, so group 1 is read and group 2 stays unsuccessful. A lower group that was
        // skipped holds PCRE2_UNSET instead.
        if (static_cast<int>(g) < result && offsets[2 * g] != PCRE2_UNSET)
        {
            group.Success = true;
            group.Index = offsets[2 * g];
            group.Length = offsets[2 * g + 1] - offsets[2 * g];
            group.Value.assign(text.substr(group.Index, group.Length));
        }
        out.Groups.push_back(std::move(group));
    }
    return true;
}

bool Regex::IsMatch(std::string_view text) const
{
    Match match;
    return Find(text, 0, match);
}

Regex::Match Regex::FirstMatch(std::string_view text) const
{
    Match match;
    (void)Find(text, 0, match);
    return match;
}

std::vector<Regex::Match> Regex::Matches(std::string_view text) const
{
    std::vector<Match> out;
    std::size_t start = 0;
    Match match;
    while (start <= text.size() && Find(text, start, match))
    {
        const std::size_t end = match.Index + match.Length;
        // An empty match must push the start on, or the loop would find it forever. "a*" on "aab"
        // matches at 0 (length 2), then empty at 2 and at 3; the start then becomes 4, past the
        // size, and the loop ends.
        start = match.Length == 0 ? (end < text.size() ? end + CharacterLength(text, end) : text.size() + 1) : end;
        out.push_back(std::move(match));
    }
    return out;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const
{
    std::string out;
    std::size_t copied = 0;
    for (const Match& match : Matches(text))
    {
        out.append(text.substr(copied, match.Index - copied));
        out.append(replacement);
        copied = match.Index + match.Length;
    }
    out.append(text.substr(copied));
    return out;
}
} // namespace Brannock::Engine::Utilities
