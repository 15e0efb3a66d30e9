#include "stage/core/AsciiText.h"

#include <gtest/gtest.h>

namespace Stage
{
namespace
{
TEST(AsciiTextTest, HexDigitTakesBothCasesAndRefusesTheNeighbours)
{
    struct Case
    {
        char Digit;
        int Value;
    };
    // The bytes just outside each range ('/', ':', '@', 'G', '`', 'g') are not digits.
    for (Case c :
         {Case{'0', 0}, Case{'9', 9}, Case{'a', 10}, Case{'f', 15}, Case{'A', 10}, Case{'F', 15}, Case{'/', -1},
          Case{':', -1}, Case{'@', -1}, Case{'G', -1}, Case{'`', -1}, Case{'g', -1}, Case{'\xC3', -1}})
    {
        EXPECT_EQ(AsciiText::HexDigit(c.Digit), c.Value) << "digit " << static_cast<int>(c.Digit);
    }
}

TEST(AsciiTextTest, CaseFoldingTouchesAsciiLettersOnly)
{
    EXPECT_TRUE(AsciiText::EqualsIgnoreCase("Config/Items.XML", "config/items.xml"));
    EXPECT_TRUE(AsciiText::EqualsIgnoreCase("", ""));
    EXPECT_FALSE(AsciiText::EqualsIgnoreCase("abc", "abcd"));
    // '[' and '{' sit right after 'Z' and 'z' but are not one letter in two cases.
    EXPECT_FALSE(AsciiText::EqualsIgnoreCase("[", "{"));
    // Bytes of UTF-8 text stay as they are: "Đ" and "đ" differ.
    EXPECT_FALSE(AsciiText::EqualsIgnoreCase("\xC4\x90", "\xC4\x91"));
    EXPECT_EQ(AsciiText::ToLower('@'), '@');
    EXPECT_EQ(AsciiText::ToLower('Z'), 'z');
}
} // namespace
} // namespace Stage
