/*
 * Checks form text against fixed character sets and patterns, and tidies its spaces. The string
 * and password checks decode the UTF-8 text into code points first, then test these with the
 * single-character predicates, which draw on one lower-case table and two sets of marks. The
 * colour and e-mail checks run a Regex on the raw bytes instead. The only shared state is the
 * constant tables and the function-local patterns, which are built on first use.
 */
#include "foundation/validation/FormValidator.h"

#include "foundation/extensions/NumberExtensions.h"
#include "foundation/text/Regex.h"
#include "stage/core/AsciiText.h"

#include <utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Brannock::Engine::Utilities
{
namespace
{
// The Vietnamese letters beyond a-z, lower case, grouped by base letter (acute, grave, hook above,
// tilde, dot below).
constexpr std::array<char32_t, 67> VietnameseLowercase{
    0x00E1, 0x00E0, 0x1EA3, 0x00E3, 0x1EA1,         // a
    0x0103, 0x1EAF, 0x1EB1, 0x1EB3, 0x1EB5, 0x1EB7, // ă
    0x00E2, 0x1EA5, 0x1EA7, 0x1EA9, 0x1EAB, 0x1EAD, // â
    0x0111,                                         // đ
    0x00E9, 0x00E8, 0x1EBB, 0x1EBD, 0x1EB9,         // e
    0x00EA, 0x1EBF, 0x1EC1, 0x1EC3, 0x1EC5, 0x1EC7, // ê
    0x00ED, 0x00EC, 0x1EC9, 0x0129, 0x1ECB,         // i
    0x00F3, 0x00F2, 0x1ECF, 0x00F5, 0x1ECD,         // o
    0x00F4, 0x1ED1, 0x1ED3, 0x1ED5, 0x1ED7, 0x1ED9, // ô
    0x01A1, 0x1EDB, 0x1EDD, 0x1EDF, 0x1EE1, 0x1EE3, // ơ
    0x00FA, 0x00F9, 0x1EE7, 0x0169, 0x1EE5,         // u
    0x01B0, 0x1EE9, 0x1EEB, 0x1EED, 0x1EEF, 0x1EF1, // ư
    0x00FD, 0x1EF3, 0x1EF7, 0x1EF9, 0x1EF5,         // y
};

// The upper-case form of each of those letters: Latin-1 letters lose 0x20, the Latin Extended-A and -B
// pairs (ă, đ, ĩ, ũ, ơ, ư) and the Latin Extended Additional block lose 1.
constexpr char32_t Uppercase(char32_t c)
{
    // For example, 0x00E1 becomes 0x00C1 and 0x1EA1 becomes 0x1EA0. The result is meaningful only
    // for letters of the table above.
    if (c < 0x100)
    {
        return c - 0x20;
    }
    return c - 1;
}

// These ten marks are valid characters and also special characters; the set below counts as
// special only, except for the space, which IsValidChar accepts by itself.
constexpr std::u32string_view Marks = U".,;:+-*/()";
constexpr std::u32string_view OtherSpecialChars = U"`!@#$%^&=[]?<>~\\|{}\"' ";

bool Contains(std::u32string_view set, char32_t c)
{
    return set.find(c) != std::u32string_view::npos;
}

// The text's code points; nothing when it is not UTF-8.
std::optional<std::u32string> CodePoints(std::string_view text)
{
    // Validated first because utf8to32 throws on malformed input.
    if (!utf8::is_valid(text.begin(), text.end()))
    {
        return std::nullopt;
    }
    std::u32string out;
    utf8::utf8to32(text.begin(), text.end(), std::back_inserter(out));
    return out;
}
} // namespace

bool FormValidator::IsValidLowercase(char32_t c)
{
    return (c >= U'a' && c <= U'z') ||
           std::find(VietnameseLowercase.begin(), VietnameseLowercase.end(), c) != VietnameseLowercase.end();
}

bool FormValidator::IsValidUppercase(char32_t c)
{
    // Upper-case letters have no table of their own: each lower-case entry is converted and
    // compared, so a letter added to the table must also fit the rule in Uppercase.
    return (c >= U'A' && c <= U'Z') || std::any_of(VietnameseLowercase.begin(), VietnameseLowercase.end(),
                                                   [c](char32_t lower) { return Uppercase(lower) == c; });
}

bool FormValidator::IsValidChar(char32_t c)
{
    return IsValidLowercase(c) || IsValidUppercase(c) || (c >= U'0' && c <= U'9') || c == U' ' || Contains(Marks, c);
}

bool FormValidator::IsValidSpecialChar(char32_t c)
{
    return Contains(Marks, c) || Contains(OtherSpecialChars, c);
}

bool FormValidator::IsValidString(std::string_view inputString, bool isAllowEmptyString, bool isAllowNumber,
                                  bool isAllowWhiteSpace, bool isAllowParagraphInteruptor)
{
    if (!isAllowEmptyString && inputString.empty())
    {
        return false;
    }
    // Allowed empty text decodes to no code points and passes the final all_of.
    const std::optional<std::u32string> text = CodePoints(inputString);
    if (!text)
    {
        return false;
    }
    // Decimal digits of any script, as the digit class of the patterns counts them.
    static const Regex s_Digit("\\d");
    // Allowing numbers only skips this test. A non-ASCII digit still fails at the end, since
    // IsValidChar accepts just 0 to 9.
    if (!isAllowNumber && s_Digit.IsMatch(inputString))
    {
        return false;
    }
    if (!isAllowWhiteSpace && Contains(*text, U' '))
    {
        return false;
    }
    if (!isAllowParagraphInteruptor &&
        std::any_of(text->begin(), text->end(), [](char32_t c) { return Contains(Marks, c); }))
    {
        return false;
    }
    return std::all_of(text->begin(), text->end(), &IsValidChar);
}

bool FormValidator::IsValidPassword(std::string_view inputString, bool needOneLowercase, bool needOneUppercase,
                                    bool needOneSpecialChar)
{
    // With nothing required the text isn't even decoded, so malformed UTF-8 passes here.
    if (!needOneLowercase && !needOneUppercase && !needOneSpecialChar)
    {
        return true;
    }
    const std::optional<std::u32string> text = CodePoints(inputString);
    if (!text)
    {
        return false;
    }
    const auto has = [&](bool (*member)(char32_t)) { return std::any_of(text->begin(), text->end(), member); };
    return (!needOneLowercase || has(&IsValidLowercase)) && (!needOneUppercase || has(&IsValidUppercase)) &&
           (!needOneSpecialChar || has(&IsValidSpecialChar));
}

bool FormValidator::IsValidColor(std::string_view htmlCode)
{
    // \z rather than $ because $ would also match before a final line feed, letting "#FFAA00"
    // followed by one through. Seven digits fit neither alternative.
    static const Regex s_Color("^#(?:[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})\\z");
    return s_Color.IsMatch(htmlCode);
}

bool FormValidator::IsValidEmail(std::string_view inputString)
{
    // Each side needs at least two characters, and the one right before the @ can't be a dot:
    // "ab@cd" matches, "a@cd" and "ab.@cd" do not. Without anchors, other text may surround the
    // match.
    static const Regex s_Email("([A-Za-z0-9_.]+[A-Za-z0-9_])@([A-Za-z0-9_.]+[A-Za-z0-9_])");
    return !inputString.empty() && s_Email.IsMatch(inputString);
}

bool FormValidator::IsValidNumber(std::string_view inputString)
{
    // The parsed value is dropped; only the success of parsing counts.
    std::int32_t value = 0;
    return Extensions::NumberExtensions::TryParse(inputString, value);
}

std::string FormValidator::StandardizeString(std::string_view inputString, bool removeAllWhiteSpaces,
                                             bool standardizeWhiteSpace)
{
    inputString = Stage::AsciiText::Trim(inputString);
    std::string out;
    out.reserve(inputString.size());
    if (removeAllWhiteSpaces)
    {
        // Comparing bytes is enough in UTF-8, because no byte of a multi-byte character equals the
        // space. Tabs and line breaks inside the text stay.
        std::copy_if(inputString.begin(), inputString.end(), std::back_inserter(out), [](char c) { return c != ' '; });
        return out;
    }
    if (!standardizeWhiteSpace)
    {
        return std::string(inputString);
    }
    for (std::size_t i = 0; i < inputString.size(); ++i)
    {
        out += inputString[i];
        // The second space of a pair is skipped and the scan goes on after it, so longer runs
        // shrink but may not end as one: three spaces become two, and four become two.
        if (inputString[i] == ' ' && i + 1 < inputString.size() && inputString[i + 1] == ' ')
        {
            ++i; // a pair of spaces becomes one
        }
    }
    return out;
}
} // namespace Brannock::Engine::Utilities
