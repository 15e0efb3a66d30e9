#pragma once

#include <string>
#include <string_view>

namespace Brannock::Engine::Utilities
{
// Checks of what the player types into forms, over the Vietnamese alphabet. Texts are UTF-8; letters
// count only in their precomposed forms (a base letter followed by a combining mark is not one), and
// text that is not UTF-8 fails every character check. No check throws; any thread may call them.
class FormValidator
{
public:
    // The checks in this order, the first failing deciding: empty text (unless allowed); a decimal digit
    // (unless allowed); a space (unless allowed); one of . , ; : + - * / ( ) (unless allowed); then every
    // character must be a letter of the two letter sets, a digit, the space or one of those marks.
    static bool IsValidString(std::string_view inputString, bool isAllowEmptyString, bool isAllowNumber,
                              bool isAllowWhiteSpace, bool isAllowParagraphInteruptor);
    // Every required class occurs at least once: a lower-case letter, an upper-case letter, a special
    // character (the ten marks, ` ! @ # $ % ^ & = [ ] ? < > ~ \ | { } " ' and the space). No length rule.
    static bool IsValidPassword(std::string_view inputString, bool needOneLowercase, bool needOneUppercase,
                                bool needOneSpecialChar);
    // The whole text is one HTML colour: '#' and 6 or 8 hexadecimal digits.
    static bool IsValidColor(std::string_view htmlCode);
    // Not empty, and an e-mail-shaped part somewhere in it.
    static bool IsValidEmail(std::string_view inputString);
    // The whole text is a signed 32-bit integer (blanks around and a sign allowed).
    static bool IsValidNumber(std::string_view inputString);
    // Trimmed; then with `removeAllWhiteSpaces` every space removed, else with `standardizeWhiteSpace`
    // each pair of spaces, left to right, made one.
    static std::string StandardizeString(std::string_view inputString, bool removeAllWhiteSpaces,
                                         bool standardizeWhiteSpace);

    // Membership of one code point in the four sets (93 lower-case, 93 upper-case, 207 valid, 32 special).
    static bool IsValidLowercase(char32_t c);
    static bool IsValidUppercase(char32_t c);
    static bool IsValidChar(char32_t c);
    static bool IsValidSpecialChar(char32_t c);
};
} // namespace Brannock::Engine::Utilities
