// The String, Regex and FormValidator tables as scripts call them.

#include "testsupport/script/LuaSnippetFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Brannock::LuaSystem::Testing
{
namespace
{
// Expect checks values and Error checks raised messages, and both hand Lua source to the
// interpreter that SetUp prepares for every test. A chunk that fails therefore shows up as text to
// compare and does not end the test.
class TextTablesTest : public LuaSnippetFixture
{
protected:
    void SetUp() override
    {
        LuaSnippetFixture::SetUp();
        Load({});
    }

    // The script error a chunk raises, or "ok".
    std::string Error(const std::string& code)
    {
        // The leading '=' makes Lua use the rest of the chunk name as it stands, so messages begin
        // with "test:1:", which the tests below look for.
        const auto result = Binding::RunChunk(L(), code.c_str(), "=test");
        return result.Ok() ? "ok" : result.Error();
    }

    struct Case
    {
        const char* Expression;
        const char* Expected;
    };
    // The rows run in order against the same interpreter, so they can read globals set by an
    // earlier Run. A mismatch is reported with its expression and the remaining rows still run.
    void Expect(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases)
        {
            EXPECT_EQ(Text(c.Expression), c.Expected) << c.Expression;
        }
    }
};

TEST_F(TextTablesTest, RegexPositionsCountFromOneInTheInterpretersUnits)
{
    // Backslashes are unescaped twice, once by C++ and once by Lua: '\\\\d+' here is '\\d+' in the
    // chunk and \d+ in the regex. '%d+' is Lua pattern syntax, which a regex reads as a literal
    // percent sign and then d's, so it finds nothing in the same text.
    Run("m = Regex.Match('abc', 'b')\n"
        "miss = Regex.Match('abc', 'x')\n"
        "viet = 'Nguyễn Văn An'\n"
        "v = Regex.Match(viet, 'V(ă)n')\n"
        "g = Regex.Match('ab', '(x)?b')\n"
        "all = Regex.Matches('a1b22c333', '%d+')\n"
        "digits = Regex.Matches('a1b22c333', '\\\\d+')\n");
    // A miss on real text still gives a result object with Index 1 and Length 0, while an empty or
    // nil text gives nil. Positions count bytes: "Nguyễn" takes 8 because ễ is three bytes long,
    // the space is byte 9, and so "Văn" starts at 10. An empty pattern matches 'x' twice, before
    // and after the letter.
    Expect({
        {"m.Index", "2"},
        {"m.Length", "1"},
        {"m.Value", "b"},
        {"m.Success", "true"},
        {"#m.Groups", "0"},
        {"miss.Success", "false"},
        {"miss.Index", "1"},
        {"miss.Length", "0"},
        {"miss.Value", ""},
        {"Regex.Match('', 'a')", "nil"},
        {"Regex.Match(nil, 'a')", "nil"},
        // Vietnamese text: the positions agree with string.sub.
        {"v.Index", "10"},
        {"string.sub(viet, v.Index, v.Index + v.Length - 1)", "Văn"},
        {"string.sub(viet, v.Groups[1].Index, v.Groups[1].Index + v.Groups[1].Length - 1)", "ă"},
        {"g.Groups[1].Success", "false"},
        {"g.Groups[1].Index", "1"},
        {"g.Groups[1].Value", ""},
        {"#all", "0"},
        {"#digits", "3"},
        {"digits[3].Value .. ' at ' .. digits[3].Index", "333 at 7"},
        {"#Regex.Matches('x', '')", "2"},
        {"Regex.Matches('', 'a')", "nil"},
        {"Regex.IsMatch('Đà Nẵng', '^Đà\\\\s\\\\w+$')", "true"},
        {"Regex.IsMatch('abc', '(?<=a)b')", "true"},
        {"Regex.IsMatch('', '(')", "false"},
        {"Regex.IsMatch('a\\nb', 'a.b')", "false"},
    });
    // The same pattern against an empty text gives false in the rows above; with text to search it
    // raises an error that names the called member.
    EXPECT_NE(Error("Regex.IsMatch('abc', '(')").find("Regex.IsMatch: invalid pattern"), std::string::npos);
    EXPECT_NE(Error("Regex.Matches('abc', '[')").find("test:1:"), std::string::npos);
}

TEST_F(TextTablesTest, FormatJoinAndTheOtherStringMembers)
{
    Expect({
        {"String.Format('{0,5}|{0,-5}|', 'ab')", "   ab|ab   |"},
        {"String.Format('{0:N2}', 1234.5)", "1,234.50"},
        {"String.Format('{0:N0} {0:F1} {0:E2} {0:P1}', 0.256)", "0 0.3 2.56E-001 25.6 %"},
        {"String.Format('{0:#,##0.##}', 1234567.891)", "1,234,567.89"},
        {"String.Format('{0:0.' .. string.rep('#', 2000) .. '}', 1 / 3)",
         "0.333333333333333314829616256247390992939472198486328125"},
        {"#String.Format('{0:F99}', 1.7e308)", "409"},
        {"String.Format('{0:G3}|{1:G3}|{2:G}|{0:E}', 1234.5, 0.000123456, 0.1)", "1.23E+03|0.000123|0.1|1.234500E+003"},
        {"String.Format('{0:C}|{0:F0}|{1:#.##}|{1:0%}', -1234.5, 0.5)", "-¤1,234.50|-1235|.5|50%"},
        {"String.Format('{0:0.00}', -0.001)", "0.00"},
        {"String.Format('{0:F0} {1:F1} {2:N2} {3:F2}', 2.5, 0.25, 999.995, 1.005)", "3 0.3 1,000.00 1.00"},
        {"String.Format('{0} {1} {2} {3}', 5, 0.1, true, nil)", "5 0.1 True "},
        {"String.Format('{{{0}}}', 'x')", "{x}"},
        {"String.Format('only {braces}')", "only {braces}"},
        {"String.Join(', ', {true, 2, 'x', {}, 1.5})", "True, 2, x, 1.5"},
        {"String.Join('-', 'a', nil, 'c')", "a--c"},
        {"String.Join('', 1e20)", "1E+20"},
        {"String.Repeat('ab', 3) .. '|' .. String.Repeat('ab', 0)", "ababab|"},
        {"String.Trim(' \\t Hà Nội \\n')", "Hà Nội"},
        {"#String.Split('a,,b', ',')", "3"},
        {"String.Split('a,,b', ',')[2]", ""},
        {"String.Split('a b;c', ' ', ';')[3]", "c"},
        {"#String.Split('a b\\tc')", "3"},
        {"String.SubString('hello', 1, 3)", "ell"},
        {"String.SubString('Việt', 0, 5)", "Việ"},
        {"String.Replace('a-b-c', '-', '+')", "a+b+c"},
        {"String.Replace('a-b-c', '-', nil)", "abc"},
        {"String.Contains('Thành Đô', 'Đô')", "true"},
        {"String.IsEmpty(nil)", "true"},
        {"String.IsEmpty('')", "true"},
        {"String.IsEmpty(' ')", "false"},
        {"String.TableToString(nil)", "nil"},
        {"String.TableToString({1, 'a'})", "{[1]=1,[2]=\"a\"}"},
        {"String.ToBase64('Xin chào')", "WGluIGNow6Bv"},
        {"String.FromBase64('WGluIGNow6Bv')", "Xin chào"},
        {"String.FromBase64('not base64!')", "NULL"},
        {"String.RemoveAllHTMLTags('<color=#FF0000>Hi</color> a < b')", "Hi a < b"},
    });
}

TEST_F(TextTablesTest, BadArgumentsAreScriptErrors)
{
    // Part is a fragment of the message, so a row pins the wording that matters and not the whole
    // text. SubString counts bytes from zero: 2 bytes from 2 would end at 4 in the three-byte
    // 'abc', and 3 bytes of 'Việt' would take just the first byte of ệ. The Repeat row asks for
    // nearly 4 GiB, which has to be refused and not attempted.
    const struct
    {
        const char* Code;
        const char* Part;
    } cases[] = {
        {"String.SubString('abc', 2, 2)", "String.SubString: the range from 2 of 2 bytes lies outside"},
        {"String.SubString('abc', -1, 1)", "lies outside"},
        {"String.SubString('Việt', 0, 3)", "cuts a letter in two"},
        {"String.Replace('abc', '', 'x')", "String.Replace: the text to find is empty"},
        {"String.Format('{1}', 'x')", "the placeholder {1} has no argument"},
        {"String.Format('{0:D}', 5)", "the format 'D' does not apply to a number"},
        {"String.Split('a', 'ab')", "separator 1 is not one character"},
        {"String.Repeat('ab', 2^31 - 1)", "String.Repeat: the repeated text would be longer than 64 MiB"},
        {"String.Join(',', {}, {})", "argument 2 is a table, not a text"},
        {"FormValidator.IsValidString(nil, true, true, true, true)", "inputString is nil"},
        {"FormValidator.IsValidPassword(nil, true, false, false)", "password is nil"},
    };
    for (const auto& c : cases)
    {
        const std::string error = Error(c.Code);
        EXPECT_NE(error.find(c.Part), std::string::npos) << c.Code << " gave " << error;
        // Searching backwards from position 0 can match at the start alone, so this is a
        // starts-with test: the message must open with the script position.
        EXPECT_EQ(error.rfind("test:1:", 0), 0u) << error;
    }
}

TEST_F(TextTablesTest, FormValidatorHandsOnTheChecks)
{
    // The first two rows differ in the fourth argument alone, which decides whether this name
    // passes. A nil text gives a plain answer here because the second argument is false; with
    // true, the same nil raises the errors listed in the test above. A colour must fill the whole
    // text, with six or eight digits after the '#'.
    Expect({
        {"FormValidator.IsValidString('Nguyễn Văn A', false, false, true, false)", "true"},
        {"FormValidator.IsValidString('Nguyễn Văn A', false, false, false, false)", "false"},
        {"FormValidator.IsValidString('a_b', true, true, true, true)", "false"},
        {"FormValidator.IsValidString(nil, false, true, true, true)", "false"},
        {"FormValidator.IsValidPassword('', false, false, false)", "true"},
        {"FormValidator.IsValidPassword(nil, false, false, false)", "true"},
        {"FormValidator.IsValidPassword('abC', true, true, false)", "true"},
        {"FormValidator.IsValidPassword('abc', true, true, false)", "false"},
        {"FormValidator.IsValidColor('#ABCDEF')", "true"},
        {"FormValidator.IsValidColor('#ABCDEF12')", "true"},
        {"FormValidator.IsValidColor('color #ABCDEF;')", "false"},
        {"FormValidator.IsValidColor(nil)", "false"},
    });
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
