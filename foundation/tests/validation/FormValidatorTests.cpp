/*
 * Runs the static checks of FormValidator over tables of texts, many with Vietnamese letters. The
 * string check takes flags that permit a kind of content, while the password check takes flags
 * that demand one, so true means opposite things in the two tables. The last test covers colours,
 * e-mail addresses, numbers and the tidying of spaces.
 */
#include "foundation/validation/FormValidator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Brannock::Engine::Utilities::FormValidator;

TEST(FormValidator, StringsOfTheVietnameseAlphabet)
{
    const struct
    {
        const char* Text;
        // Empty text passes with Empty alone, and "abc1" fails until Number is set.
        bool Empty, Number, WhiteSpace, Marks;
        bool Valid;
    } cases[] = {
        {"Nguyễn Văn A", false, false, true, false, true},
        {"Nguyễn Văn A", false, false, false, false, false},
        {"ĐẶNG THỊ ỨNG", false, false, true, false, true},
        {"abc1", false, false, true, true, false},
        {"abc1", false, true, true, true, true},
        {"", false, true, true, true, false},
        {"", true, false, false, false, true},
        {"a.b", true, true, true, false, false},
        {"a.b (c)", true, true, true, true, true},
        {"a_b", true, true, true, true, false},
        {"Ñam", true, true, true, true, false},
        {"e\xCC\x81", true, true, true, true, false}, // e and a combining acute
        {"\xC3\xA9", true, true, true, true, true},   // é precomposed
        {"a\tb", true, true, true, true, false},
        {"a!", true, true, true, true, false},
        {"\xFF", true, true, true, true, false}, // not UTF-8
    };
    for (const auto& c : cases)
    {
        // Some texts fail with all four flags set, such as those with an underscore, a tab or Ñ.
        // The letter é passes precomposed but not as e plus a combining accent, so the form of the
        // input matters.
        EXPECT_EQ(FormValidator::IsValidString(c.Text, c.Empty, c.Number, c.WhiteSpace, c.Marks), c.Valid)
            << c.Text << " " << c.Empty << c.Number << c.WhiteSpace << c.Marks;
    }
}

TEST(FormValidator, TheLetterSetsHoldBothCasesOfEveryLetter)
{
    int lower = 0;
    int upper = 0;
    int valid = 0;
    int special = 0;
    for (char32_t c = 0; c < 0x2000; ++c)
    {
        lower += FormValidator::IsValidLowercase(c) ? 1 : 0;
        upper += FormValidator::IsValidUppercase(c) ? 1 : 0;
        valid += FormValidator::IsValidChar(c) ? 1 : 0;
        special += FormValidator::IsValidSpecialChar(c) ? 1 : 0;
    }
    // Equal counts catch a letter missing from one case but not one swapped for another, so a few
    // letters are also tested by name.
    EXPECT_EQ(lower, 93);
    EXPECT_EQ(upper, 93);
    EXPECT_EQ(valid, 207);
    EXPECT_EQ(special, 32);
    EXPECT_TRUE(FormValidator::IsValidUppercase(U'Đ'));
    EXPECT_TRUE(FormValidator::IsValidUppercase(U'Ạ'));
    EXPECT_TRUE(FormValidator::IsValidUppercase(U'Ự'));
    EXPECT_FALSE(FormValidator::IsValidLowercase(U'Ự'));
}

TEST(FormValidator, PasswordsNeedOnlyTheirClasses)
{
    const struct
    {
        const char* Text;
        // Each flag demands at least one character of its class, and with no flag even empty text
        // passes. The space in "ab C" counts as special.
        bool Lower, Upper, Special;
        bool Valid;
    } cases[] = {
        {"abC", true, true, false, true},     {"abc", true, true, false, false},     {"ab C", false, false, true, true},
        {"abC", false, false, true, false},   {"", false, false, false, true},       {"", true, false, false, false},
        {"mậtKHẨU", true, true, false, true}, {"123456", true, false, false, false}, {"x@1", false, false, true, true},
        {"ĐƯỜNG", false, true, false, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FormValidator::IsValidPassword(c.Text, c.Lower, c.Upper, c.Special), c.Valid) << c.Text;
    }
}

TEST(FormValidator, ColoursEmailsNumbersAndStandardizedTexts)
{
    for (const char* text : {"#1a2B3c", "#ABCDEF12", "#000000"})
    {
        EXPECT_TRUE(FormValidator::IsValidColor(text)) << text;
    }
    // A colour is # with six or eight hex digits and nothing else: seven digits, text around it or
    // a final line break is refused.
    for (const char* text : {"1a2B3c", "#12345", "color #ABCDEF;", "#ABCDEF1", "#ABCDEF\n", "", "#GGGGGG"})
    {
        EXPECT_FALSE(FormValidator::IsValidColor(text)) << text;
    }

    EXPECT_TRUE(FormValidator::IsValidEmail("ab@cd"));
    // An address inside a longer text is enough, and "ab@cd" above shows that no dot is needed.
    EXPECT_TRUE(FormValidator::IsValidEmail("gửi tới nguyen.van_a@mail.vn nhé"));
    EXPECT_FALSE(FormValidator::IsValidEmail("a@b"));
    EXPECT_FALSE(FormValidator::IsValidEmail(""));

    // A sign and outer spaces are allowed, and the value must fit 32 signed bits: 2147483647
    // passes, 2147483648 does not.
    for (const char* text : {" 42", "-7", "+0", "2147483647", "-2147483648 "})
    {
        EXPECT_TRUE(FormValidator::IsValidNumber(text)) << text;
    }
    for (const char* text : {"4.2", "2147483648", "", "1,000", "0x10", "- 1"})
    {
        EXPECT_FALSE(FormValidator::IsValidNumber(text)) << text;
    }

    // The first flag removes the spaces altogether. The second trims the ends and shortens inner
    // runs: three spaces and four both end as two. With neither, just the ends are trimmed.
    EXPECT_EQ(FormValidator::StandardizeString("  a   b  ", true, false), "ab");
    EXPECT_EQ(FormValidator::StandardizeString("  a   b  ", false, true), "a  b");
    EXPECT_EQ(FormValidator::StandardizeString("a    b", false, true), "a  b");
    EXPECT_EQ(FormValidator::StandardizeString("  a   b  ", false, false), "a   b");
    EXPECT_EQ(FormValidator::StandardizeString("  a   b  c ", true, true), "abc") << "both flags remove every space";
}
} // namespace
