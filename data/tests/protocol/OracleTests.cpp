// Every record against Google's protobuf classes built from independent descriptions of the same messages.

#include "data/protocol/ProtocolCodec.h"
#include "data/records/CommandRecords.h"
#include "data/tests/protocol/OracleSupport.h"

#include "items.pb.h"
#include "role.pb.h"
#include "world_objects.pb.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

namespace
{

namespace Data = Brannock::Game::Network::Data;
using Brannock::Engine::Reflection::RecordInfoOf;
using Data::ProtocolCodec;

// A typed test receives one type per entry of its list, so this empty struct carries two: the
// record under test and the Google class that serves as its reference.
template <class Ours, class Google> struct Pair
{
    using OursType = Ours;
    using GoogleType = Google;
};

template <class P> class RecordOracle : public ::testing::Test
{
};

using AllRecords = ::testing::Types<
    Pair<Data::RoleData, oracle::RoleData>, Pair<Data::RoleDataMini, oracle::RoleDataMini>,
    Pair<Data::RoleDataMini::EquipDataMini, oracle::RoleDataMini_EquipDataMini>,
    Pair<Data::PetDataMini, oracle::PetDataMini>, Pair<Data::RoleUpdateVision_Player, oracle::RoleUpdateVision_Player>,
    Pair<Data::RoleDataPortable, oracle::RoleDataPortable>, Pair<Data::CreateRoleData, oracle::CreateRoleData>,
    Pair<Data::RoleSyncPosition, oracle::RoleSyncPosition>, Pair<Data::G2C_TeamData, oracle::G2C_TeamData>,
    Pair<Data::SignatureData, oracle::SignatureData>, Pair<Data::SwitchServerData, oracle::SwitchServerData>,
    Pair<Data::GC_NewObjects, oracle::GC_NewObjects>, Pair<Data::GC_NPCData, oracle::GC_NPCData>,
    Pair<Data::GC_MonsterData, oracle::GC_MonsterData>, Pair<Data::GC_GrowPointData, oracle::GC_GrowPointData>,
    Pair<Data::GC_PortalData, oracle::GC_PortalData>, Pair<Data::GC_ItemPackData, oracle::GC_ItemPackData>,
    Pair<Data::GC_MovingNPCData, oracle::GC_MovingNPCData>, Pair<Data::GC_TrapData, oracle::GC_TrapData>,
    Pair<Data::GC_MarkData, oracle::GC_MarkData>, Pair<Data::GC_WildPetData, oracle::GC_WildPetData>,
    Pair<Data::GC_PuppetData, oracle::GC_PuppetData>, Pair<Data::GC_DecoBotData, oracle::GC_DecoBotData>,
    Pair<Data::GC_ObjectLoadAlreadyData, oracle::GC_ObjectLoadAlreadyData>, Pair<Data::DBItemData, oracle::DBItemData>,
    Pair<Data::GC_WrapItemPackData, oracle::GC_WrapItemPackData>, Pair<Data::GC_DBPetData, oracle::GC_DBPetData>,
    Pair<Data::DBBuffData, oracle::DBBuffData>, Pair<Data::DBTaskData, oracle::DBTaskData>,
    Pair<Data::DBBookData, oracle::DBBookData>,
    Pair<Brannock::Engine::Network::Data::DBAbilityData, oracle::DBAbilityData>,
    Pair<Brannock::Engine::Network::Data::DBGroupSkillCooldown, oracle::DBGroupSkillCooldown>,
    Pair<Data::SpriteChat, oracle::SpriteChat>, Pair<Data::GC_CaptchaData, oracle::GC_CaptchaData>>;

// Registers the four typed tests below for each pair in the list, so a record added there is
// covered by all of them without further code.
TYPED_TEST_SUITE(RecordOracle, AllRecords);

// The span is only a view of the string's bytes, so the string must outlive every use of the
// result. A temporary passed in the same expression as the decode call lives long enough.
std::span<const uint8_t> Bytes(const std::string& bytes)
{
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// Seeds run from 1 to this count. The loop number is the seed and is named in the failure text, so
// a failing round can be repeated on its own.
constexpr int Rounds = 40;

// Writes one length-delimited field as it stands on the wire: tag, length, content. The tag is a
// single byte, which limits `number` to 1 to 15: field 2 gives 2 << 3 | 2 = 18, while field 16
// would give 130, whose high bit announces a second tag byte.
void AppendField(std::string& out, int number, const std::string& content)
{
    out += static_cast<char>(number << 3 | 2);
    // The length is a varint, the low seven bits first. A size of 300 gives 300 & 0x7F = 44,
    // written as 0xAC, then 300 >> 7 = 2, written as 0x02. The loop has no condition because a
    // size of 0 must still write its one zero byte.
    for (std::size_t size = content.size();; size >>= 7)
    {
        if (size < 0x80)
        {
            out += static_cast<char>(size);
            break;
        }
        out += static_cast<char>((size & 0x7F) | 0x80);
    }
    out += content;
}

// Google writes a message with varied values; we decode its bytes.
TYPED_TEST(RecordOracle, DecodesWhatGoogleEncodes)
{
    using Ours = typename TypeParam::OursType;
    using Google = typename TypeParam::GoogleType;
    for (int seed = 1; seed <= Rounds; ++seed)
    {
        std::mt19937_64 random(seed);
        Google written;
        Oracle::FillGoogle(written, random);
        const std::string bytes = written.SerializeAsString();
        // Google's own reading of the bytes is the reference, not `written`, so both sides are
        // judged by what the wire carried.
        Google parsed;
        ASSERT_TRUE(parsed.ParseFromString(bytes));
        const auto decoded = ProtocolCodec::Decode<Ours>(Bytes(bytes));
        // Null collections are demanded here because the record comes from Decode: a field without
        // elements leaves no trace in the bytes, and the member must then stay null, not become an
        // empty collection.
        Oracle::ExpectSame(RecordInfoOf<Ours>(), decoded.get(), parsed, true, "seed " + std::to_string(seed));
        // A fatal failure inside a helper returns only from that helper. Without this check the
        // loop would go on and repeat the failure for the remaining seeds.
        if (this->HasFatalFailure())
        {
            return;
        }
    }
}

// We encode a record with varied values; Google reads every field of it back.
TYPED_TEST(RecordOracle, GoogleDecodesWhatWeEncode)
{
    using Ours = typename TypeParam::OursType;
    using Google = typename TypeParam::GoogleType;
    for (int seed = 1; seed <= Rounds; ++seed)
    {
        std::mt19937_64 random(seed);
        Ours record;
        Oracle::FillOurs(RecordInfoOf<Ours>(), &record, random);
        const std::vector<uint8_t> bytes = ProtocolCodec::Encode(record);
        Google parsed;
        // A true result shows only that the bytes are well formed. Whether they mean the right
        // thing is left to the two checks that follow.
        ASSERT_TRUE(parsed.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        const std::string path = "seed " + std::to_string(seed);
        // A field written under a wrong number or wire type does not make Google's parse fail; it
        // is set aside as unknown. This check brings such a field to light.
        Oracle::ExpectNoUnknownFields(parsed, path);
        // Null is not demanded here: FillOurs may leave a collection empty but not null, and the
        // message cannot tell the two apart.
        Oracle::ExpectSame(RecordInfoOf<Ours>(), &record, parsed, false, path);
        if (this->HasFatalFailure())
        {
            return;
        }
    }
}

// A message with one field set decodes into a record with only that member set, for every field in turn.
TYPED_TEST(RecordOracle, EachFieldAlone)
{
    using Ours = typename TypeParam::OursType;
    using Google = typename TypeParam::GoogleType;
    // The fields come from Google's descriptor, so a field described there but lacking in our
    // record is still put to the test.
    const auto* descriptor = Google::descriptor();
    for (int i = 0; i < descriptor->field_count(); ++i)
    {
        const auto* field = descriptor->field(i);
        // FillGoogle may leave a field absent or set it to 0, so one seed could say little about
        // it. Three seeds give each field several chances of a telling value.
        for (int seed = 1; seed <= 3; ++seed)
        {
            std::mt19937_64 random(seed);
            Google full;
            Oracle::FillGoogle(full, random);
            Google alone;
            // Exchanges just the listed field between the two messages, so `alone` receives it
            // from `full` and keeps everything else unset. When `full` lacked the field, `alone`
            // stays empty, its bytes are empty too, and Decode must still give a record with
            // nothing set.
            alone.GetReflection()->SwapFields(&full, &alone, {field});
            const std::string bytes = alone.SerializeAsString();
            const auto decoded = ProtocolCodec::Decode<Ours>(Bytes(bytes));
            Oracle::ExpectSame(RecordInfoOf<Ours>(), decoded.get(), alone, true, field->name());
        }
    }
}

// A decoded record encodes back to the values Google decoded.
TYPED_TEST(RecordOracle, DecodedRecordsEncodeBackToTheSameValues)
{
    using Ours = typename TypeParam::OursType;
    using Google = typename TypeParam::GoogleType;
    for (int seed = 1; seed <= 10; ++seed)
    {
        std::mt19937_64 random(seed);
        Google written;
        Oracle::FillGoogle(written, random);
        const auto decoded = ProtocolCodec::Decode<Ours>(Bytes(written.SerializeAsString()));
        const std::vector<uint8_t> bytes = ProtocolCodec::Encode(*decoded);
        Google parsed;
        ASSERT_TRUE(parsed.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        // The reference is Google's reading of the re-encoded bytes, so this compares the record
        // with its own encoding. A value already lost by Decode would be missing on both sides;
        // DecodesWhatGoogleEncodes is the test that finds it.
        Oracle::ExpectSame(RecordInfoOf<Ours>(), decoded.get(), parsed, false, "seed " + std::to_string(seed));
    }
}

// Equal bytes ask for more than equal values: the order of the fields and the choice of which ones
// to leave out must match as well. It works through CopyToGoogle and so takes only records without
// date-times or sub-records. `Google` cannot be deduced from the arguments, hence the explicit
// template arguments at the calls.
template <class Ours, class Google> void ExpectSameBytesAsGoogle(const Ours& record, const std::string& what)
{
    Google message;
    Oracle::CopyToGoogle(RecordInfoOf<Ours>(), &record, message);
    const std::vector<uint8_t> ours = ProtocolCodec::Encode(record);
    // Building the string from iterators keeps zero bytes inside the encoding, and `message` is
    // compared in the same string form.
    EXPECT_EQ(std::string(ours.begin(), ours.end()), message.SerializeAsString()) << what;
}

// The two records the client sends are byte for byte what Google writes for the same values.
TEST(SentRecords, CreateRoleDataBytesEqualGoogles)
{
    Data::CreateRoleData woman;
    // The name has a letter outside ASCII, so it is longer in bytes than in letters, and the
    // length before it must count bytes.
    woman.RoleName = "Hoa Mộc Lan";
    woman.Sex = 0;
    woman.AvartaID = 3;
    woman.FaceID = 12;
    woman.HairID = 7;
    woman.NewbieClothID = 100101;
    woman.NewbieShoesID = 100201;
    woman.NewbieCuffID = 100301;
    ExpectSameBytesAsGoogle<Data::CreateRoleData, oracle::CreateRoleData>(woman, "woman");
    // Sex 0 and every member left unset are absent: field 4 (name) comes first, then 7.
    const auto bytes = ProtocolCodec::Encode(woman);
    ASSERT_GE(bytes.size(), 2u);
    // Field 4 with wire type 2 gives the tag 4 << 3 | 2 = 34. Had the zero Sex been written, or an
    // unset member, this byte could be another field's tag.
    EXPECT_EQ(bytes[0], 4 << 3 | 2);

    // An empty name is not null, so CopyToGoogle does set it on the message. The case checks that
    // Encode treats an empty string as Google does, and that Sex now appears with its value 1.
    Data::CreateRoleData man = woman;
    man.Sex = 1;
    man.RoleName = "";
    ExpectSameBytesAsGoogle<Data::CreateRoleData, oracle::CreateRoleData>(man, "man with an empty name");

    for (int seed = 1; seed <= Rounds; ++seed)
    {
        std::mt19937_64 random(seed);
        Data::CreateRoleData record;
        Oracle::FillOurs(RecordInfoOf<Data::CreateRoleData>(), &record, random);
        ExpectSameBytesAsGoogle<Data::CreateRoleData, oracle::CreateRoleData>(record, "seed " + std::to_string(seed));
    }
}

TEST(SentRecords, RoleSyncPositionBytesEqualGoogles)
{
    Data::RoleSyncPosition fresh;
    ExpectSameBytesAsGoogle<Data::RoleSyncPosition, oracle::RoleSyncPosition>(fresh, "fresh");
    // A fresh record carries only CurrentFPS -1, as a 10-byte varint.
    const std::vector<uint8_t> expected{6 << 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    // The tag 6 << 3 = 48 is field 6 with wire type 0. A negative int32 is widened to 64 bits
    // before it is written: nine bytes of seven bits cover 63 of them, and the last bit makes the
    // tenth byte, 0x01.
    EXPECT_EQ(ProtocolCodec::Encode(fresh), expected);

    Data::RoleSyncPosition report;
    report.PosX = 1250;
    report.PosY = 3310;
    // A zero inside a list must be kept, unlike a zero in a plain member, or the later elements
    // would move up. The sizes vary too: 101 takes one varint byte and 70000 takes three.
    report.NearbyPlayerIDs = std::vector<int32_t>{101, 0, 70000};
    // Empty but not null: the message gets no element from it, so Encode must write nothing for
    // this member.
    report.NearbyPetIDs = std::vector<int32_t>{};
    report.DynamicObsLabels = std::vector<uint8_t>{1, 0, 255};
    report.CurrentFPS = 30;
    ExpectSameBytesAsGoogle<Data::RoleSyncPosition, oracle::RoleSyncPosition>(report, "report");

    for (int seed = 1; seed <= Rounds; ++seed)
    {
        std::mt19937_64 random(seed);
        Data::RoleSyncPosition record;
        Oracle::FillOurs(RecordInfoOf<Data::RoleSyncPosition>(), &record, random);
        ExpectSameBytesAsGoogle<Data::RoleSyncPosition, oracle::RoleSyncPosition>(record,
                                                                                  "seed " + std::to_string(seed));
    }
}

// The payload shapes against Google: a list is field 1 repeated, a pair the key in 1 and the value in 2.
TEST(PayloadShapes, ListAndPairMatchGoogleMessages)
{
    oracle::G2C_TeamData team;
    std::mt19937_64 random(7);
    // One generator runs on through the three members and later the role, so each gets its own
    // values, and a mix-up between elements shows.
    for (int i = 0; i < 3; ++i)
    {
        Oracle::FillGoogle(*team.add_teammember(), random);
    }
    std::string listBytes;
    for (const auto& member : team.teammember())
    {
        AppendField(listBytes, 1, member.SerializeAsString());
    }
    const auto list = ProtocolCodec::DecodeList<Data::RoleDataPortable>(Bytes(listBytes));
    // Stops the test on a wrong count, since the loop below indexes `list` up to 2.
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        Oracle::ExpectSame(RecordInfoOf<Data::RoleDataPortable>(), list[i].get(), team.teammember(i), true,
                           "element " + std::to_string(i));
    }
    // The second pass goes through EncodeList and is then held against Google's messages again,
    // not against `list`, so a loss in either direction shows.
    const auto listAgain = ProtocolCodec::DecodeList<Data::RoleDataPortable>(ProtocolCodec::EncodeList(list));
    ASSERT_EQ(listAgain.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        Oracle::ExpectSame(RecordInfoOf<Data::RoleDataPortable>(), listAgain[i].get(), team.teammember(i), true,
                           "element again " + std::to_string(i));
    }

    // The init-game pair: key -1, the role in field 2.
    oracle::RoleData role;
    Oracle::FillGoogle(role, random);
    const std::string roleBytes = role.SerializeAsString();
    // AppendField writes only length-delimited fields, so the key is spelled out: tag 8 for field
    // 1 as a varint, then -1 in ten bytes.
    std::string pairBytes{
        static_cast<char>(1 << 3), '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\x01'};
    AppendField(pairBytes, 2, roleBytes);
    const auto pair = ProtocolCodec::DecodePayload<Data::CommandPayloadType<5>>(Bytes(pairBytes));
    EXPECT_EQ(pair.Key, -1);
    // Must stop here on null, because the value is dereferenced for the comparison below.
    ASSERT_NE(pair.Value, nullptr);
    oracle::RoleData parsed;
    ASSERT_TRUE(parsed.ParseFromString(roleBytes));
    Oracle::ExpectSame(RecordInfoOf<Data::RoleData>(), pair.Value.get(), parsed, true, "pair value");
}

// Truncated or damaged payloads either decode or fail with ProtocolError; nothing else escapes.
TEST(PayloadShapes, DamagedPayloadsFailCleanly)
{
    // The fixed seed makes each run damage the same bytes in the same way.
    std::mt19937_64 random(11);
    oracle::RoleData role;
    Oracle::FillGoogle(role, random);
    const std::string original = role.SerializeAsString();
    int failures = 0;
    for (int round = 0; round < 400; ++round)
    {
        std::string damaged = original;
        if (round % 2 == 0)
        {
            // The new length lies between 0 and one less than the old, so at least one byte is cut
            // and the payload may even become empty. The modulo needs an original that is not
            // empty.
            damaged.resize(random() % damaged.size());
        }
        else
        {
            // The three positions may coincide and a new byte may equal the old one, so a round
            // can change fewer than three bytes, or none.
            for (int flips = 0; flips < 3; ++flips)
            {
                damaged[random() % damaged.size()] = static_cast<char>(random());
            }
        }
        // The first decoder to throw ends the round, so `failures` counts rounds, not calls. An
        // exception of another type is not caught here and fails the test.
        try
        {
            (void)ProtocolCodec::Decode<Data::RoleData>(Bytes(damaged));
            (void)ProtocolCodec::DecodeList<Data::GC_DBPetData>(Bytes(damaged));
            (void)ProtocolCodec::DecodePair<std::shared_ptr<Data::RoleData>>(Bytes(damaged));
        }
        catch (const Data::ProtocolError&)
        {
            ++failures;
        }
    }
    // Shows that the damage was noticed at least once; with no failure at all, the loop would
    // prove nothing about the error path.
    EXPECT_GT(failures, 0);
}

} // namespace
