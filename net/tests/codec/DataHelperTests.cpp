/*
 * Checks how records become payload bytes and come back: when an encoding is sent plain or
 * zlib-compressed, how the two are told apart on reading, and what happens to input that cannot be
 * read. The tests encode with ObjectToBytes, look at the size and leading bytes, then decode with
 * BytesToObject and compare fields. They share m_Logged, which the network log sink fills, so a
 * test can also tell whether a failure was reported. Compress, Decompress, CopyBytes and
 * InflateAllowance are called directly for their limits.
 */
#include "net/DataHelper.h"

#include "data/protocol/KeyValue.h"
#include "data/records/CreateRoleData.h"
#include "foundation/reflection/Member.h"
#include "net/detail/NetLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

// High-entropy bytes, so that compressing does not pay.
struct BlobRecord
{
    std::vector<std::uint8_t> Blob;
};

} // namespace

// The specialisation has to stand outside the unnamed namespace, because RecordTraits belongs to a
// named one, and after BlobRecord, which it names. Member number 1 gives the encoded blob its key
// byte 0x0A.
template <> struct Brannock::Engine::Reflection::RecordTraits<BlobRecord>
{
    using T = BlobRecord;
    static constexpr std::string_view Name = "BlobRecord";
    static constexpr auto Members = std::make_tuple(CLIENT_MEMBER(T, Blob, 1));
};

namespace
{

using Brannock::Game::Network::Data::CreateRoleData;
using Brannock::Game::Network::Data::KeyValue;
using Server::Tools::DataHelper;
using Bytes = std::vector<std::uint8_t>;

class DataHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed; a later log line would otherwise write into a dead vector.
        Brannock::Engine::Network::detail::SetLogSink([this](std::string_view line) { m_Logged.emplace_back(line); });
    }
    void TearDown() override { Brannock::Engine::Network::detail::SetLogSink({}); }

    std::vector<std::string> m_Logged;
};

// An xorshift generator with a fixed non-zero seed, so each run yields the same bytes. A zero seed
// would stay zero and produce a highly compressible block.
Bytes Noise(std::size_t n)
{
    Bytes out(n);
    std::uint32_t x = 2463534242U;
    for (auto& b : out)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<std::uint8_t>(x);
    }
    return out;
}

CreateRoleData Named(std::size_t nameLength)
{
    CreateRoleData role;
    role.RoleName = std::string(nameLength, 'a');
    return role;
}

TEST_F(DataHelperTest, CompressionBoundary)
{
    // Key byte, two length bytes, then the name: 253 letters make 256 bytes, 254 make 257.
    const auto at256 = DataHelper::ObjectToBytes(Named(253));
    ASSERT_TRUE(at256);
    EXPECT_EQ(at256->size(), 256U);
    EXPECT_EQ((*at256)[0], 0x22);

    const auto at257 = DataHelper::ObjectToBytes(Named(254));
    ASSERT_TRUE(at257);
    EXPECT_LT(at257->size(), 257U);
    EXPECT_TRUE(DataHelper::HasZlibHeader(*at257));
    EXPECT_EQ((*at257)[1], 0x9C) << "default compression level";

    // 254 bytes of noise encode to 1 + 2 + 254 = 257, past the boundary like the name above, but
    // zlib cannot shorten them.
    BlobRecord noise{Noise(254)};
    const auto incompressible = DataHelper::ObjectToBytes(noise);
    ASSERT_TRUE(incompressible);
    EXPECT_EQ(incompressible->size(), 257U) << "sent plain when compressing does not shorten it";
    EXPECT_EQ((*incompressible)[0], 0x0A);

    for (const auto& payload : {*at256, *at257})
    {
        const auto decoded = DataHelper::BytesToObject<CreateRoleData>(payload);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->RoleName->size(), payload.size() == 256 ? 253U : 254U);
    }
    const auto blob = DataHelper::BytesToObject<BlobRecord>(*incompressible);
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->Blob, noise.Blob);
}

TEST_F(DataHelperTest, PlainEncodingThatLooksCompressedIsKept)
{
    // Field 15 as a varint gives the key byte 0x78; 156 and 218 start with 0x9C and 0xDA. A record whose
    // first present field is PosY encodes that way (here followed by Sex = 1).
    for (const Bytes& payload : {Bytes{0x78, 0x9C, 0x01, 0x28, 0x01}, Bytes{0x78, 0xDA, 0x01, 0x28, 0x01}})
    {
        // The header alone cannot settle the form: 0x78 0x9C 0x01 is also PosY = 0x1C + 128 = 156,
        // and with 0xDA it is 0x5A + 128 = 218. The decoder has to arrive at the plain reading,
        // and without logging, as the last check requires.
        ASSERT_TRUE(DataHelper::HasZlibHeader(payload));
        const auto decoded =
            DataHelper::BytesToObject<std::shared_ptr<CreateRoleData>>(payload, 0, static_cast<int>(payload.size()));
        ASSERT_NE(decoded, nullptr) << int(payload[1]);
        EXPECT_EQ(decoded->PosY, payload[1] == 0x9C ? 156 : 218);
        EXPECT_EQ(decoded->Sex, 1);
    }
    EXPECT_TRUE(m_Logged.empty());
}

TEST_F(DataHelperTest, NothingForEmptyBadOrOutOfRangeInput)
{
    const Bytes one{0x78};
    // The start looks like zlib, but the rest is no valid stream. Read plainly, field 15 is a
    // varint whose bytes all have the continuation bit set, so it does not end.
    const Bytes badStream{0x78, 0x9C, 0xFF, 0xFF, 0xFF};
    const Bytes truncatedField{0x22, 0x05, 'a'};
    struct Case
    {
        const char* Name;
        Bytes Payload;
        int Offset;
        int Length;
        bool Logged;
    };
    const Case cases[] = {
        {"empty", {}, 0, 0, false},
        {"one byte, plain", one, 0, 1, true},
        {"marked, neither inflates nor decodes", badStream, 0, 5, true},
        {"truncated field", truncatedField, 0, 3, true},
        {"range past the end", truncatedField, 2, 5, true},
        {"negative offset", truncatedField, -1, 1, true},
    };
    for (const auto& c : cases)
    {
        // Cleared per case, because the check below asks whether this case logged. Empty input is
        // the one row that returns null silently.
        m_Logged.clear();
        EXPECT_EQ(DataHelper::BytesToObject<CreateRoleData>(c.Payload, c.Offset, c.Length), nullptr) << c.Name;
        EXPECT_EQ(!m_Logged.empty(), c.Logged) << c.Name;
    }
}

TEST_F(DataHelperTest, NullRecordAndRecordShapes)
{
    // A null record encodes to an empty payload, which is a present optional and not a failure;
    // decoding it gives null again.
    const auto empty = DataHelper::ObjectToBytes(std::shared_ptr<CreateRoleData>());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(DataHelper::BytesToObject<CreateRoleData>(*empty), nullptr);

    std::vector<std::shared_ptr<CreateRoleData>> list;
    for (int i = 0; i < 40; ++i)
    {
        auto role = std::make_shared<CreateRoleData>(Named(10));
        role->FaceID = i;
        list.push_back(role);
    }
    // Each entry takes at least 14 bytes, 2 of framing plus 12 for the name, so 40 make 560 or
    // more and the list is sent compressed.
    const auto listBytes = DataHelper::ObjectToBytes(list);
    ASSERT_TRUE(listBytes);
    EXPECT_TRUE(DataHelper::HasZlibHeader(*listBytes));
    const auto decodedList = DataHelper::BytesToObject<std::vector<std::shared_ptr<CreateRoleData>>>(*listBytes);
    ASSERT_TRUE(decodedList);
    ASSERT_EQ(decodedList->size(), 40U);
    EXPECT_EQ((*decodedList)[39]->FaceID, 39);

    KeyValue<std::shared_ptr<CreateRoleData>> pair{7, std::make_shared<CreateRoleData>(Named(3))};
    const auto pairBytes = DataHelper::ObjectToBytes(pair);
    ASSERT_TRUE(pairBytes);
    EXPECT_EQ((*pairBytes)[0], 0x08);
    const auto decodedPair = DataHelper::BytesToObject<KeyValue<std::shared_ptr<CreateRoleData>>>(*pairBytes);
    ASSERT_TRUE(decodedPair);
    EXPECT_EQ(decodedPair->Key, 7);
    ASSERT_NE(decodedPair->Value, nullptr);
    EXPECT_EQ(decodedPair->Value->RoleName, "aaa");
}

TEST_F(DataHelperTest, EncodingFailureIsReportedNotSentEmpty)
{
    // The null second entry makes the encoding fail. The result is an absent optional, distinct
    // from the empty payload of a null record.
    std::vector<std::shared_ptr<CreateRoleData>> withNull{std::make_shared<CreateRoleData>(), nullptr};
    EXPECT_FALSE(DataHelper::ObjectToBytes(withNull));
    ASSERT_EQ(m_Logged.size(), 1U);
}

TEST_F(DataHelperTest, InflateRefusesTrailingBytesAndOversizedStreams)
{
    const Bytes plain(5000, 'z');
    auto stream = DataHelper::Compress(plain);
    ASSERT_TRUE(stream);
    EXPECT_EQ(DataHelper::Decompress(*stream), plain);
    // The limit is one byte below the 5000 the stream inflates to.
    EXPECT_FALSE(DataHelper::Decompress(*stream, 4999));
    Bytes trailing = *stream;
    trailing.push_back(0);
    EXPECT_FALSE(DataHelper::Decompress(trailing));
    EXPECT_FALSE(DataHelper::Decompress(std::span<const std::uint8_t>(*stream).first(stream->size() - 1)));
    Bytes destination(4, 0);
    DataHelper::CopyBytes(destination, 1, plain, 10, 3);
    EXPECT_EQ(destination, (Bytes{0, 'z', 'z', 'z'}));
    EXPECT_THROW(DataHelper::CopyBytes(destination, 2, plain, 0, 3), std::out_of_range);
}

} // namespace

TEST_F(DataHelperTest, ReceivedPayloadsInflateOnlyAsFarAsARecordPlausiblyReaches)
{
    EXPECT_EQ(DataHelper::InflateAllowance(10), DataHelper::MinInflateAllowance);
    EXPECT_EQ(DataHelper::InflateAllowance(DataHelper::MAX_SIZE), 4U << 20);
    // A name of one repeated letter packs about a thousand times: within the floor it still reads, a
    // larger one is refused instead of inflated.
    struct Case
    {
        std::size_t Length;
        bool Reads;
    };
    for (const Case c : {Case{60000, true}, Case{std::size_t{3} << 20, false}})
    {
        m_Logged.clear();
        CreateRoleData role;
        role.RoleName = std::string(c.Length, 'a');
        // Both names compress well, so the received payload is small and the allowance derived
        // from its size decides the outcome.
        const auto payload = DataHelper::ObjectToBytes(role);
        ASSERT_TRUE(payload && DataHelper::HasZlibHeader(*payload));
        const auto decoded = DataHelper::BytesToObject<CreateRoleData>(*payload);
        EXPECT_EQ(decoded != nullptr, c.Reads) << c.Length;
        EXPECT_EQ(m_Logged.size(), c.Reads ? 0U : 1U) << c.Length;
    }
}
