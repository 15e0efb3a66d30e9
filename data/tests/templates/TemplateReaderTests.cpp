/*
 * Pins down how attribute text becomes typed values: first the text parsers, then reads of named
 * attributes from an XML element, then whole documents loaded from a bundle. The parser tests pass
 * literal text straight in and need no set-up, while the attribute tests work on a snippet whose
 * document the fixture keeps alive. Refused text must surface as TemplateException, with colours
 * as the exception: there an unreadable text gives zeros. The last test resets ClientState before
 * and after its reads.
 */
#include "data/templates/TemplateReader.h"
#include "foundation/runtime/ClientState.h"
#include "stage/core/World.h"
#include "testsupport/stage/BundleBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace Brannock::Engine::Utilities;
using TR = TemplateReader;

// The named values are single bits, so a list of names can add up to a value that has no name
// itself, and 3 is free to test plain numbers.
enum class Kind : std::int32_t
{
    None = 0,
    Equip = 1,
    Gem = 2,
    Medicine = 4,
};

Kind ParseKind(std::string_view text)
{
    return TR::ParseEnum<Kind>(
        text, {{"None", Kind::None}, {"Equip", Kind::Equip}, {"Gem", Kind::Gem}, {"Medicine", Kind::Medicine}});
}

TEST(TemplateReaderTest, IntegersByWidth)
{
    EXPECT_EQ(TR::ParseInteger<std::int32_t>(" 12 "), 12);
    EXPECT_EQ(TR::ParseInteger<std::int32_t>("+7"), 7);
    // The magnitude 2147483648 does not fit a positive 32-bit integer, so the sign has to count
    // before the range is checked.
    EXPECT_EQ(TR::ParseInteger<std::int32_t>("-2147483648"), INT32_MIN);
    EXPECT_EQ(TR::ParseInteger<std::int32_t>("007"), 7);
    EXPECT_EQ(TR::ParseInteger<std::uint8_t>("255"), 255);
    EXPECT_EQ(TR::ParseInteger<std::int8_t>("-128"), -128);
    EXPECT_EQ(TR::ParseInteger<std::uint16_t>("65535"), 65535);

    // Spaces are dropped around a number but not inside it, hence "- 1" fails. The last text is
    // INT32_MAX + 1.
    for (const char* text : {"12.0", "", " ", "0x0C", "1,000", "1e3", "+", "- 1", "+-1", "12a", "2147483648"})
    {
        EXPECT_THROW((void)TR::ParseInteger<std::int32_t>(text), TemplateException) << '"' << text << '"';
    }
    // Narrow types must refuse a value rather than wrap it: cut to its width, 256 would read as 0,
    // -1 as 255 and 32768 as -32768.
    EXPECT_THROW((void)TR::ParseInteger<std::uint8_t>("256"), TemplateException);
    EXPECT_THROW((void)TR::ParseInteger<std::uint8_t>("-1"), TemplateException);
    EXPECT_THROW((void)TR::ParseInteger<std::int16_t>("32768"), TemplateException);
    // Too long even for 64 bits, so an overflow while reading the digits has to be noticed too.
    EXPECT_THROW((void)TR::ParseInteger<std::int32_t>("99999999999999999999999"), TemplateException);
}

TEST(TemplateReaderTest, FloatsBooleansAndEnumerations)
{
    struct FloatCase
    {
        const char* Text;
        float Expected;
    };
    // Unlike the integer parser, this one takes commas as thousands separators.
    for (const FloatCase& c : {FloatCase{"0.5", 0.5f},
                               {"1,000", 1000.0f},
                               {"12,345,678", 12345678.0f},
                               {" -2.5e3 ", -2500.0f},
                               {"+3", 3.0f},
                               {".25", 0.25f},
                               {"1,000.5", 1000.5f}})
    {
        EXPECT_FLOAT_EQ(TR::ParseFloat(c.Text), c.Expected) << c.Text;
    }
    // Commas must mark off groups of exactly three digits: "1,0000" has four after the comma and
    // "1000,000" four before it. Hex, "nan" and "inf" are listed because the C library's own float
    // parsing accepts them.
    for (const char* text : {"", "abc", "1.2.3", "1e", "0x10", "nan", "inf", "--1", "1.5f", "0,5", "1,5", "1,0000",
                             ",100", "1,,000", "1000,000"})
    {
        EXPECT_THROW((void)TR::ParseFloat(text), TemplateException) << '"' << text << '"';
    }

    // Case and surrounding white space do not matter, but numbers do not stand in for the two
    // words.
    EXPECT_TRUE(TR::ParseBoolean("True"));
    EXPECT_FALSE(TR::ParseBoolean(" FALSE\t"));
    for (const char* text : {"1", "0", "yes", "", "truee"})
    {
        EXPECT_THROW((void)TR::ParseBoolean(text), TemplateException) << '"' << text << '"';
    }

    EXPECT_EQ(ParseKind("Equip"), Kind::Equip);
    EXPECT_EQ(ParseKind(" Gem "), Kind::Gem);
    // A number is taken as it is, even when no name has that value.
    EXPECT_EQ(ParseKind("3"), static_cast<Kind>(3));
    // Listed names are combined bit by bit: 1 | 4 = 5 here, and 2 | 4 = 6 below with a space after
    // the comma.
    EXPECT_EQ(ParseKind("Equip,Medicine"), static_cast<Kind>(5));
    EXPECT_EQ(ParseKind("Gem, Medicine"), static_cast<Kind>(6));
    // Names are case-sensitive, and one bad or empty part refuses the whole list.
    for (const char* text : {"equip", "", "Ring", "Equip,", "Equip,ring"})
    {
        EXPECT_THROW((void)ParseKind(text), TemplateException) << '"' << text << '"';
    }

    EXPECT_EQ(TR::ParseMagicAttribute(" magic_hit "), MagicAttribute::magic_hit);
    EXPECT_EQ(TR::ParseMagicAttribute("777"), static_cast<MagicAttribute>(777));
    EXPECT_THROW((void)TR::ParseMagicAttribute("magic_HIT"), TemplateException);
    // This is 2^32, which would turn into 0 if it were cut to 32 bits.
    EXPECT_THROW((void)TR::ParseMagicAttribute("4294967296"), TemplateException);
}

TEST(TemplateReaderTest, ColoursListsAndVectors)
{
    // The last pair is alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    const Stage::Color half = TR::ParseColor("#FF000080");
    EXPECT_FLOAT_EQ(half.r, 1.0f);
    EXPECT_FLOAT_EQ(half.g, 0.0f);
    EXPECT_NEAR(half.a, 0.502f, 0.001f);
    const Stage::Color none = TR::ParseColor("not a colour");
    EXPECT_EQ(none.r + none.g + none.b + none.a, 0.0f);

    EXPECT_EQ(TR::ParseList("1,2,3", ',', &TR::ParseInteger<std::int32_t>), (std::vector<std::int32_t>{1, 2, 3}));
    // Parts reach the parser untrimmed and empty ones are kept, so any trimming is up to the part
    // parser.
    EXPECT_EQ(TR::ParseList("a;;b ", ';', [](std::string_view s) { return std::string(s); }),
              (std::vector<std::string>{"a", "", "b "}));
    // Empty text counts as one empty part, not as an empty list. The integer parser would refuse
    // that part, which is why the next case passes true to get an empty list instead.
    EXPECT_EQ(TR::ParseList("", ',', [](std::string_view s) { return std::string(s); }),
              (std::vector<std::string>{""}));
    EXPECT_TRUE(TR::ParseList("", ',', &TR::ParseInteger<std::int32_t>, true).empty());
    for (const char* text : {"1,,2", "1,2,", ""})
    {
        EXPECT_THROW((void)TR::ParseList(text, ',', &TR::ParseInteger<std::int32_t>), TemplateException) << text;
    }

    // Parts past the third are ignored, while fewer than three, or a fraction such as "1.5", are
    // refused below.
    const Stage::Vector3 v = TR::ParseVector3("10, 20, 30, 40");
    EXPECT_EQ(v.x, 10.0f);
    EXPECT_EQ(v.y, 20.0f);
    EXPECT_EQ(v.z, 30.0f);
    // Percent values are divided by 100, so 150 becomes 1.5.
    EXPECT_FLOAT_EQ(TR::ParsePercentVector3("150,100,50").x, 1.5f);
    for (const char* text : {"10,20", "1.5,0,0", "", "1,2,x"})
    {
        EXPECT_THROW((void)TR::ParseVector3(text), TemplateException) << text;
    }
}

class TemplateAttributeTest : public ::testing::Test
{
protected:
    pugi::xml_node Element(const char* xml)
    {
        // A non-fatal check, since the fatal kind cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(m_Document.load_string(xml));
        return m_Document.document_element();
    }

private:
    // Nodes are mere handles into this document, so they hold until the next Element call or the
    // end of the test.
    pugi::xml_document m_Document;
};

TEST_F(TemplateAttributeTest, RequiredOptionalAndMayBeEmptyAttributes)
{
    // "Level" and "Icon" are left out on purpose, to exercise the defaults. Text keeps the outer
    // spaces that Int drops.
    const pugi::xml_node e = Element(R"(<Item ID=" 12 " Name=" A &amp; B " Empty="" Pos="" Flag="True"/>)");
    EXPECT_EQ(TR::Int(e, "ID"), 12);
    EXPECT_EQ(TR::Text(e, "Name"), " A & B ");
    EXPECT_EQ(TR::Int(e, "Level", 3), 3);
    EXPECT_EQ(TR::Text(e, "Icon", "none"), "none");
    EXPECT_TRUE(TR::Boolean(e, "Flag", false));
    EXPECT_EQ(TR::ReadMayBeEmpty(e, "Pos", &TR::ParseVector3, Stage::Vector3::Zero()), Stage::Vector3::Zero());
    EXPECT_EQ(TR::ReadMayBeEmpty(e, "Empty", &TR::ParseInteger<std::int32_t>, 0), 0);

    // Absent required, a present but empty optional number, and a refused text all fail, naming the
    // attribute.
    const auto failure = [&](auto read) -> std::string
    {
        try
        {
            read();
        }
        catch (const TemplateException& error)
        {
            return error.what();
        }
        // Reached when nothing was thrown. None of the quoted texts searched for below occur in
        // it, so the check then fails.
        return "no failure";
    };
    EXPECT_NE(failure([&] { (void)TR::Int(e, "Level"); }).find("'Level'"), std::string::npos);
    EXPECT_NE(failure([&] { (void)TR::Int(e, "Empty", 5); }).find("'Empty'"), std::string::npos);
    EXPECT_NE(failure([&] { (void)TR::Int(e, "Name"); }).find("' A & B '"), std::string::npos);
    // Attribute names are case-sensitive: "ID" exists, "id" does not.
    EXPECT_NE(failure([&] { (void)TR::Text(e, "id"); }).find("'id'"), std::string::npos);
    // An empty attribute may fall back to the default, but an absent one is still an error.
    EXPECT_THROW((void)TR::ReadMayBeEmpty(e, "Missing", &TR::ParseVector3, Stage::Vector3::Zero()), TemplateException);
}

TEST_F(TemplateAttributeTest, DocumentsAndChildren)
{
    const pugi::xml_node root = Element("<Root><Part A=\"1\"/><Part A=\"2\"/></Root>");
    // With several children of the same name, the first one is returned.
    EXPECT_EQ(TR::Int(TR::RequiredChild(root, "Part"), "A"), 1);
    EXPECT_THROW((void)TR::RequiredChild(root, "part"), TemplateException);
    EXPECT_EQ(TR::RequireDocument(root, "Items"), root);
    EXPECT_THROW(TR::RequireDocument(pugi::xml_node(), "Items"), TemplateException);
}

// Look-ups start where the last one on the same element ended; any order, absent names and a later
// document at the same addresses must read as plain look-ups do.
TEST(TemplateDocumentTest, AttributesReadInAnyOrderAndAcrossDocuments)
{
    ClientState::ResetAll();
    Stage::World world;
    // The builder is gone once this returns, so the document must stand on its own.
    const auto read = [](const char* xml)
    {
        Stage::Testing::BundleBuilder builder("Config");
        builder.Text("Doc.xml", xml);
        return TR::ReadDocument(builder.Load(), "Doc");
    };
    // A round's document is freed before the next is read, so the new one may land at the same
    // addresses. The round number inside the values shows up a position remembered from the old
    // document.
    for (int round = 0; round < 3; ++round)
    {
        const std::string value = std::to_string(round);
        const std::string xml =
            "<R><E A=\"a" + value + "\" B=\"b" + value + "\" C=\"c" + value + "\"/><E C=\"z\"/></R>";
        const XmlDocumentPtr document = read(xml.c_str());
        const pugi::xml_node first = document->document_element().first_child();
        EXPECT_EQ(TR::Text(first, "C"), "c" + value);
        EXPECT_EQ(TR::Text(first, "A"), "a" + value);
        // A miss between two hits must not upset the look-up that follows.
        EXPECT_FALSE(TR::Has(first, "D"));
        EXPECT_EQ(TR::Text(first, "B"), "b" + value);
        EXPECT_EQ(TR::Text(first, "B"), "b" + value);
        // The first element has an "A" and this one has not, so a position must not carry over
        // between elements.
        EXPECT_FALSE(TR::Has(first.next_sibling(), "A"));
        EXPECT_EQ(TR::Text(first.next_sibling(), "C"), "z");
        EXPECT_EQ(TR::LastDocumentName(), "Doc");
    }
    ClientState::ResetAll();
}

} // namespace
