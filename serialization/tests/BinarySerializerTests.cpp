/*
 * Checks the binary form of records, lists, scalars and dates in both directions. Some tests
 * compare against byte arrays written out by hand, which fix the layout itself; others write a
 * value and read it back, which shows only that the two directions agree. Malformed input and
 * unwritable values are then expected to fail through the Try calls or the error argument, without
 * an exception. The fixture resets the client state around each test, since type descriptions are
 * cached between calls.
 */
#include "serialization/tests/TestTypes.h"

#include "foundation/runtime/ClientState.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace SerializationTest;
using Brannock::Engine::Utilities::ClientState;
using Brannock::Engine::Utilities::DateTime;
using Bytes = std::vector<uint8_t>;

class BinarySerializerTest : public ::testing::Test
{
protected:
    void SetUp() override { ClientState::ResetAll(); }
    void TearDown() override { ClientState::ResetAll(); }
};

// Builds the expected bytes of a short text: its length, then its bytes. One length byte is enough
// only below 128, because a set high bit means that another length byte follows; a date gives 19.
Bytes Text(const std::string& s)
{
    Bytes out(s.size() + 1);
    out[0] = static_cast<uint8_t>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        out[i + 1] = static_cast<uint8_t>(s[i]);
    return out;
}

TEST_F(BinarySerializerTest, WorkedExamples)
{
    Pair pair;
    pair.SetCount(5);
    pair.Text = "abc";
    // The int32 comes first, low byte first, then the text as length 3 and its bytes, with no
    // names or type marks between them.
    EXPECT_EQ(BinarySerializer::Serialize(pair), (Bytes{5, 0, 0, 0, 3, 'a', 'b', 'c'}));
    // The two bytes after the text belong to no member; reading stops at the end of the record and
    // accepts them.
    const auto back = BinarySerializer::Deserialize<Pair>(Bytes{5, 0, 0, 0, 3, 'a', 'b', 'c', 0xEE, 0xFF});
    EXPECT_EQ(back.Count(), 5);
    EXPECT_EQ(back.Text, "abc");

    EXPECT_EQ(BinarySerializer::Serialize(int32_t{7}), (Bytes{7, 0, 0, 0}));
    EXPECT_EQ(BinarySerializer::Deserialize<int32_t>(Bytes{7, 0, 0, 0}), 7);
    // A list is an int32 count followed by its elements at their own width, here two bytes each.
    EXPECT_EQ(BinarySerializer::Serialize(std::vector<int16_t>{1, 2}), (Bytes{2, 0, 0, 0, 1, 0, 2, 0}));
    EXPECT_EQ(BinarySerializer::Deserialize<std::vector<int16_t>>(Bytes{2, 0, 0, 0, 1, 0, 2, 0}),
              (std::vector<int16_t>{1, 2}));

    EXPECT_EQ(BinarySerializer::Serialize(DateTime::FromCivil(2024, 3, 5, 7, 8, 9)), Text("2024-03-05 07:08:09"));
    // Green is 0.5 * 255 = 127.5, which rounds to the even 128, or 80 in hex. Alpha has no place
    // in the six digits, so 0.25 is lost and the colour reads back below with alpha 1.
    EXPECT_EQ(BinarySerializer::Serialize(Stage::Color(1, 0.5f, 0, 0.25f)), Text("FF8000"));
    const auto colour = BinarySerializer::Deserialize<Stage::Color>(Text("FF8000"));
    EXPECT_EQ(colour, Stage::Color(1, 128 / 255.0f, 0, 1));
}

TEST_F(BinarySerializerTest, AbsentMembersReadBackEmpty)
{
    const Pair pair;
    // An absent text takes the same single zero byte as an empty one, so the two cannot be told
    // apart when read; absence comes back as "".
    EXPECT_EQ(BinarySerializer::Serialize(pair), (Bytes{0, 0, 0, 0, 0}));
    EXPECT_EQ(BinarySerializer::Deserialize<Pair>(Bytes{0, 0, 0, 0, 0}).Text, "");

    const Plain plain;
    const Bytes bytes = BinarySerializer::Serialize(plain);
    // id, absent name, four empty collections, enum int16, bool.
    EXPECT_EQ(bytes, Bytes(4 + 1 + 4 * 4 + 2 + 1, 0));
    const auto back = BinarySerializer::Deserialize<Plain>(bytes);
    EXPECT_EQ(back.Name, "");
    EXPECT_TRUE(back.Grid.empty());
}

TEST_F(BinarySerializerTest, RecordsRoundTripWithNestedCollectionsAndEnums)
{
    Plain plain;
    plain.Id = -3;
    // The accented letter takes two bytes in UTF-8, so the byte length, 4, differs from the three
    // characters.
    plain.Name = "tên";
    plain.Grid = {{1, 2}, {}, {3}};
    plain.Names = {{2, "b"}, {1, "a"}};
    plain.Tags = {5, -1};
    // The child's Name stays absent and would return as an empty text, so the child is not an
    // exact copy; only its Id is compared.
    plain.Children = {std::make_shared<Plain>()};
    plain.Children[0]->Id = 9;
    plain.Feeling = Mood::Angry;
    plain.Flag = true;
    const auto back = BinarySerializer::Deserialize<Plain>(BinarySerializer::Serialize(plain));
    EXPECT_EQ(back.Id, -3);
    EXPECT_EQ(back.Name, "tên");
    EXPECT_EQ(back.Grid, plain.Grid);
    EXPECT_EQ(back.Names, plain.Names);
    EXPECT_EQ(back.Tags, plain.Tags);
    ASSERT_EQ(back.Children.size(), 1u);
    EXPECT_EQ(back.Children[0]->Id, 9);
    EXPECT_EQ(back.Feeling, Mood::Angry);
    EXPECT_TRUE(back.Flag);

    Everything all;
    all.When = DateTime::FromCivil(1999, 12, 31, 23, 59, 58);
    all.V3 = {1, 2, 3};
    all.V2i = {-4, 5};
    // Channels of 0 and 1 and an alpha of 1 survive the six-digit form exactly, which lets the
    // whole colour be compared below.
    all.Tint = Stage::Color(0, 1, 0, 1);
    // This letter is a single 16-bit unit but three bytes in UTF-8.
    all.Letter = u'ệ';
    all.U64 = std::numeric_limits<uint64_t>::max();
    // 0.1 has no exact binary form, so a pass through float would change it and break the exact
    // comparison.
    all.D = 0.1;
    all.M = Mood::Angry;
    all.Skipped = 1;
    const auto again = BinarySerializer::Deserialize<Everything>(BinarySerializer::Serialize(all));
    EXPECT_EQ(again.When, all.When);
    EXPECT_EQ(again.V3, all.V3);
    EXPECT_EQ(again.V2i, all.V2i);
    EXPECT_EQ(again.Tint, all.Tint);
    EXPECT_EQ(again.Letter, u'ệ');
    EXPECT_EQ(again.U64, all.U64);
    EXPECT_EQ(again.D, 0.1);
    EXPECT_EQ(again.M, Mood::Angry);
    EXPECT_EQ(again.Skipped, 77) << "an Ignored member keeps its constructed value";
}

TEST_F(BinarySerializerTest, BadBytesFail)
{
    // Where Count is complete, the fault lies in the text after it. Lengths hold seven bits a
    // byte, lowest first: five bytes of 0x80 still ask for a sixth, while FF FF FF FF 0F fills 32
    // bits with ones, which is -1.
    const struct
    {
        const char* What;
        Bytes Data;
    } cases[] = {
        {"a sixth length byte", {5, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"a negative length", {5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"a truncated number", {5, 0, 0}},
        {"a truncated text", {5, 0, 0, 0, 3, 'a'}},
        {"nothing", {}},
    };
    for (const auto& c : cases)
    {
        std::optional<SerializationError> ex;
        (void)BinarySerializer::Deserialize<Pair>(c.Data, ex);
        EXPECT_TRUE(ex.has_value()) << c.What;
    }
    // Each truncation of a full record fails.
    Plain plain;
    plain.Grid = {{1}};
    plain.Name = "x";
    const Bytes full = BinarySerializer::Serialize(plain);
    // The last member, Flag, is one byte, so even the longest cut, one byte short, loses a member.
    for (std::size_t n = 0; n < full.size(); ++n)
    {
        Plain out;
        EXPECT_FALSE(BinarySerializer::TryDeserialize<Plain>(std::span(full.data(), n), out)) << n;
    }
    // A count of 2^31 - 1 with ten bytes left, and a negative count, fail before allocating.
    Bytes huge{0xFF, 0xFF, 0xFF, 0x7F};
    // Four count bytes and ten of data; that many int32 elements would need about 8 GiB.
    huge.resize(14, 0);
    std::vector<int32_t> list;
    EXPECT_FALSE(BinarySerializer::TryDeserialize(huge, list));
    EXPECT_FALSE(BinarySerializer::TryDeserialize(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, list));
    // A character encoded as a surrogate half; a date not in the format.
    char16_t c = 0;
    // A character is written as bare UTF-8 with no length before it; these three bytes would
    // encode U+D800.
    EXPECT_FALSE(BinarySerializer::TryDeserialize(Bytes{0xED, 0xA0, 0x80}, c));
    DateTime d;
    // The length is right and only the day-first order is wrong: the binary form takes the year
    // first. An empty text, next, is accepted and gives the default date.
    EXPECT_FALSE(BinarySerializer::TryDeserialize(Text("05-03-2024 07:08:09"), d));
    EXPECT_TRUE(BinarySerializer::TryDeserialize(Bytes{0}, d));
    EXPECT_EQ(d, DateTime());
    // A dictionary key twice.
    std::map<int8_t, bool> map;
    // Two entries of one key byte and one bool byte: 1 to true, then 1 to false. The repeat is
    // refused, not overwritten.
    EXPECT_FALSE(BinarySerializer::TryDeserialize(Bytes{2, 0, 0, 0, 1, 1, 1, 0}, map));
}

TEST_F(BinarySerializerTest, WritingFailures)
{
    std::optional<std::vector<uint8_t>> bytes;
    EXPECT_FALSE(BinarySerializer::TrySerialize(char16_t{0xD800}, bytes));
    EXPECT_FALSE(bytes.has_value());
    // An absent record or list cannot be written, unlike the absent text at the end of this test,
    // which becomes an empty one.
    EXPECT_FALSE(BinarySerializer::TrySerialize(std::shared_ptr<Pair>(), bytes));
    EXPECT_FALSE(BinarySerializer::TrySerialize(std::optional<std::vector<int32_t>>(), bytes));
    Plain plain;
    plain.Children = {nullptr};
    EXPECT_FALSE(BinarySerializer::TrySerialize(plain, bytes)) << "an absent record element";
    EXPECT_TRUE(BinarySerializer::TrySerialize(std::optional<std::string>(), bytes));
    EXPECT_EQ(*bytes, Bytes{0});
}

TEST_F(BinarySerializerTest, DescriptionsAreCachedUntilCleared)
{
    (void)BinarySerializer::Serialize(Pair());
    const std::size_t count = BinarySerializer::CachedTypeCount();
    EXPECT_GT(count, 0u);
    (void)BinarySerializer::Serialize(Pair());
    EXPECT_EQ(BinarySerializer::CachedTypeCount(), count);
    BinarySerializer::ClearCache();
    EXPECT_EQ(BinarySerializer::CachedTypeCount(), 0u);
    const TypeHandle listType = TypeOf<std::vector<int16_t>>(); // describing it makes it known to its element
    // The argument is the element type; the result has the list type. Two calls share that type
    // but must not share the list object, or filling one would change the other.
    const Value a = BinarySerializer::CreateList(TypeOf<int16_t>());
    const Value b = BinarySerializer::CreateList(TypeOf<int16_t>());
    EXPECT_EQ(a.Type, listType);
    EXPECT_NE(a.Object, b.Object);
}

} // namespace
