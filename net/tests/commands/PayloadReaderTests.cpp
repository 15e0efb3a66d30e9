/*
 * Checks how PayloadReader cuts a text payload at colons, reads single fields as numbers, truth
 * values or text, and splits a field further into items. A malformed or missing field raises
 * PayloadError carrying the field index and the offset in the whole payload. The reading rules sit
 * in one table, run through a loop that treats an absent expected value as a demand for that
 * error.
 */
#include "net/PayloadReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Brannock::Engine::Network::PayloadError;
using Brannock::Engine::Network::PayloadReader;

TEST(PayloadReader, SplitsOnColonsKeepingEmptyFields)
{
    EXPECT_EQ(PayloadReader("a::b:").Fields(), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(PayloadReader("").Count(), 1U) << "an empty payload is one empty field";
    EXPECT_EQ(PayloadReader("x:").Items(1, ';').Count(), 0U) << "an empty field has no items";
    EXPECT_EQ(PayloadReader("1;2;").Items(0, ';').Fields(), (std::vector<std::string>{"1", "2", ""}));
}

// Each kind against a field; nothing in `expected` means the read fails at field 0.
struct Case
{
    const char* Name;
    std::string Field;
    std::function<std::string(const PayloadReader&)> Read;
    std::optional<std::string> Expected;
};

// These wrappers bring the differently typed reads to one string signature, so that they fit the
// Read member of Case.
std::string Int(const PayloadReader& r)
{
    return std::to_string(r.Int(0));
}
std::string Long(const PayloadReader& r)
{
    return std::to_string(r.Long(0));
}
std::string Byte(const PayloadReader& r)
{
    return std::to_string(r.Byte(0));
}
std::string Bool(const PayloadReader& r)
{
    return r.Bool(0) ? "true" : "false";
}

TEST(PayloadReader, EachKindReadsItsFormAndRefusesTheRest)
{
    // The rows pin down neighbouring rules: blanks around an integer and one leading sign are
    // accepted, Bool takes words but refuses 1, Flag takes integers, and FreeText answers
    // unreadable input with the text NULL instead of throwing.
    const std::vector<Case> cases{
        {"int", "42", Int, "42"},
        {"int with blanks", "  -7 ", Int, "-7"},
        {"int with plus", "+5", Int, "5"},
        {"int minimum", "-2147483648", Int, "-2147483648"},
        {"int beyond range", "2147483648", Int, std::nullopt},
        {"int empty", "", Int, std::nullopt},
        {"int letters", "1a", Int, std::nullopt},
        {"int two signs", "--1", Int, std::nullopt},
        {"int blank only", " ", Int, std::nullopt},
        {"long", "9000000000", Long, "9000000000"},
        {"long beyond range", "9223372036854775808", Long, std::nullopt},
        {"byte", "255", Byte, "255"},
        {"byte beyond range", "256", Byte, std::nullopt},
        {"byte negative", "-1", Byte, std::nullopt},
        {"truth any case", "TRUE", Bool, "true"},
        {"falsehood", "false", Bool, "false"},
        {"truth as number", "1", Bool, std::nullopt},
        {"flag on", "1", [](const PayloadReader& r) { return std::string(r.Flag(0) ? "on" : "off"); }, "on"},
        {"flag off", "2", [](const PayloadReader& r) { return std::string(r.Flag(0) ? "on" : "off"); }, "off"},
        {"plain text", "Tiếng Việt", [](const PayloadReader& r) { return r.Text(0); }, "Tiếng Việt"},
        {"invalid UTF-8", "a\xFF", [](const PayloadReader& r) { return r.Text(0); }, "a\xEF\xBF\xBD"},
        {"free text", "VGnhur9uZw==", [](const PayloadReader& r) { return r.FreeText(0); }, "Tiếng"},
        {"free text not Base64", "%%%", [](const PayloadReader& r) { return r.FreeText(0); }, "NULL"},
    };
    for (const auto& c : cases)
    {
        // The second field shows that a read stops at the colon and, for the empty case, that the
        // field is present but empty.
        const PayloadReader reader(c.Field + ":next");
        if (c.Expected)
        {
            EXPECT_EQ(c.Read(reader), *c.Expected) << c.Name;
            continue;
        }
        try
        {
            (void)c.Read(reader);
            // A non-fatal failure, so the remaining rows still run.
            ADD_FAILURE() << c.Name << ": read succeeded";
        }
        catch (const PayloadError& e)
        {
            EXPECT_EQ(e.Field(), 0U) << c.Name;
            EXPECT_EQ(e.Offset(), 0U) << c.Name;
        }
    }
}

TEST(PayloadReader, FailuresNameTheFieldAndWhereItStarts)
{
    // The z stands at offset 12: 10: and 20: take three characters each, 1_2; takes four and 3_
    // two. The nested readers have to carry on the outer field index and start offset for this to
    // come out.
    const PayloadReader reader("10:20:1_2;3_z");
    try
    {
        (void)reader.Items(2, ';').Items(1, '_').Int(1);
        FAIL() << "read succeeded";
    }
    catch (const PayloadError& e)
    {
        EXPECT_EQ(e.Field(), 2U) << "an item's failure names the field holding the list";
        EXPECT_EQ(e.Offset(), 12U);
    }
    try
    {
        (void)reader.Int(3);
        FAIL() << "read succeeded";
    }
    catch (const PayloadError& e)
    {
        EXPECT_EQ(e.Field(), 3U);
        EXPECT_EQ(e.Offset(), 13U) << "a missing field is placed at the payload's end";
        EXPECT_STREQ(e.what(), "field 3 at offset 13: missing (the payload has 3 fields)");
    }
}

} // namespace
