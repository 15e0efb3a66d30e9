// The wire rules of the codec on hand-built payloads.

#include "data/protocol/ProtocolCodec.h"
#include "data/records/CommandRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace
{

namespace Data = Brannock::Game::Network::Data;
using Brannock::Engine::Utilities::DateTime;
using Data::ProtocolCodec;
using Data::ProtocolError;

// Date-times on the wire count from 1970, so the expected tick values below are written as offsets
// from this constant.
constexpr int64_t Epoch = DateTime::UnixEpochTicks;

// A tiny encoder of its own, so that payloads are written independently of the codec.
class Wire
{
public:
    // Writes seven bits per byte, lowest group first, with the high bit set while more bytes
    // follow. 300 becomes 0xAC 0x02: the low seven bits are 0x2C, and 2 remains after the shift.
    // The loop tests at its end so that 0 still produces one byte.
    Wire& Varint(uint64_t value)
    {
        do
        {
            m_Bytes.push_back(static_cast<uint8_t>((value & 0x7F) | (value >= 0x80 ? 0x80 : 0)));
            value >>= 7;
        } while (value != 0);
        return *this;
    }
    // The low three bits hold the wire type and the rest the field number. Numbers up to 15 fit a
    // one-byte key, while 16 and above need two, which matters for the offsets expected in the
    // malformed cases.
    Wire& Key(uint32_t number, uint32_t wireType) { return Varint(number << 3 | wireType); }
    // The cast to 64 bits extends the sign, so a negative value sets the top bit and takes ten
    // varint bytes, even for a 32-bit field.
    Wire& Int(uint32_t number, int64_t value) { return Key(number, 0).Varint(static_cast<uint64_t>(value)); }
    // Appends bytes with no key or length of its own, which is how the tests build packed numbers
    // and broken input.
    Wire& Raw(std::initializer_list<uint8_t> bytes)
    {
        m_Bytes.insert(m_Bytes.end(), bytes);
        return *this;
    }
    // The length prefix counts bytes, not characters.
    Wire& Text(uint32_t number, const std::string& text)
    {
        Key(number, 2).Varint(text.size());
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Embeds a finished message as a length-prefixed field. The content is copied, so a temporary
    // Wire can be passed and one Wire can be embedded several times.
    Wire& Sub(uint32_t number, const Wire& content)
    {
        Key(number, 2).Varint(content.m_Bytes.size());
        m_Bytes.insert(m_Bytes.end(), content.m_Bytes.begin(), content.m_Bytes.end());
        return *this;
    }
    // Shifting out the lowest byte first gives little-endian order whatever the host's byte order.
    Wire& Fixed64(uint32_t number, uint64_t value)
    {
        Key(number, 1);
        for (int i = 0; i < 8; ++i)
        {
            m_Bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
    // The reference belongs to this Wire. Calling Bytes() on a temporary is fine inside a Decode
    // call, because the temporary lives until the end of that full expression, but the reference
    // must not be kept longer.
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// Maps signed to unsigned so that small magnitudes stay short: 0, -1, 1, -2 become 0, 1, 2, 3. The
// right shift yields all ones for a negative value, which flips the bits: -3 gives 5.
uint64_t ZigZag(int64_t value)
{
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

// Field 1 is the zigzag amount and field 2 the unit. Both are written even when zero, unlike the
// codec's own output, which drops zero parts.
Wire DateTimeMessage(int64_t value, int64_t scale)
{
    Wire wire;
    wire.Key(1, 0).Varint(ZigZag(value)).Int(2, scale);
    return wire;
}

struct DecodeCase
{
    const char* Name;
    Wire Payload;
    // The cases supply generic lambdas; their auto& parameter binds to the const record, so a
    // check can only read it.
    std::function<void(const Data::DBItemData&)> Check;
};

TEST(CodecRules, DecodesItemFields)
{
    // The five-byte form of -1 holds 32 one bits (four groups of 7 plus 4), which as an int32 is
    // -1 again. In the unknown-field case the value 99 carries field number 1 but sits inside the
    // unknown group 104, so it must not reach ID; skipping also has to pair the nested group 105
    // correctly before the outer one ends.
    const std::vector<DecodeCase> cases = {
        {"negative int32 as 10 bytes", Wire().Int(10, -1), [](auto& item) { EXPECT_EQ(item.DurationHour, -1); }},
        {"negative int32 as 5 bytes", Wire().Raw({10 << 3, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
         [](auto& item) { EXPECT_EQ(item.DurationHour, -1); }},
        {"bool 1", Wire().Int(6, 1), [](auto& item) { EXPECT_TRUE(item.Bound); }},
        {"bool 0", Wire().Int(6, 1).Int(6, 0), [](auto& item) { EXPECT_FALSE(item.Bound); }},
        {"last scalar wins", Wire().Int(7, 5).Text(8, "A").Int(7, 9).Text(8, "B"),
         [](auto& item)
         {
             EXPECT_EQ(item.Quantity, 9);
             EXPECT_EQ(item.Creator, "B");
         }},
        {"empty string is not null", Wire().Text(8, ""),
         [](auto& item)
         {
             // The optional has to be checked before it is dereferenced. ASSERT leaves only this
             // lambda, and the remaining cases still run.
             ASSERT_TRUE(item.Creator.has_value());
             EXPECT_EQ(*item.Creator, "");
         }},
        {"absent members keep their zero", Wire(),
         [](auto& item)
         {
             EXPECT_FALSE(item.Creator.has_value());
             EXPECT_FALSE(item.Properties.has_value());
             EXPECT_EQ(item.CreateTime, DateTime::MinValue());
         }},
        {"map entries, last entry of a key wins",
         Wire()
             .Sub(12, Wire().Int(1, 1).Int(2, 5))
             .Sub(12, Wire().Int(1, 2).Int(2, 6))
             .Sub(12, Wire().Int(2, 7).Int(1, 1)),
         [](auto& item)
         {
             // The third entry repeats key 1 and sends its value before its key. Its 7 replaces
             // the earlier 5, so the order of the parts within an entry does not matter.
             const std::map<int32_t, int32_t> expected{{1, 7}, {2, 6}};
             EXPECT_EQ(item.Properties, expected);
         }},
        {"map entry without key or value, with an unknown part",
         Wire().Sub(13, Wire().Int(2, 4)).Sub(13, Wire().Int(1, 3).Text(3, "x")),
         [](auto& item)
         {
             // A missing key or value counts as 0: value 4 alone is stored under key 0, and key 3
             // alone maps to 0.
             const std::map<int32_t, int32_t> expected{{0, 4}, {3, 0}};
             EXPECT_EQ(item.Attributes, expected);
         }},
        {"unknown fields of every wire type are skipped",
         Wire()
             .Int(100, 1)
             .Fixed64(101, 2)
             .Text(102, "skip")
             .Key(103, 5)
             .Raw({1, 2, 3, 4})
             .Key(104, 3)
             .Int(1, 99)
             .Key(105, 3)
             .Key(105, 4)
             .Key(104, 4)
             .Int(1, 42),
         [](auto& item) { EXPECT_EQ(item.ID, 42); }},
        {"fields in any order", Wire().Int(3, 30).Int(1, 10).Int(2, 20),
         [](auto& item)
         {
             EXPECT_EQ(item.ID, 10);
             EXPECT_EQ(item.ItemID, 20);
             EXPECT_EQ(item.RoleID, 30);
         }},
    };
    for (const DecodeCase& test : cases)
    {
        // Adds the case name to failures inside the Check lambda too, where the name is not at
        // hand.
        SCOPED_TRACE(test.Name);
        const auto item = ProtocolCodec::Decode<Data::DBItemData>(test.Payload.Bytes());
        ASSERT_NE(item, nullptr);
        test.Check(*item);
    }
}

TEST(CodecRules, CollectionsAppendAndStayNullWithoutElements)
{
    const Wire monsterA = Wire().Int(1, 7).Int(15, 3);
    // Four monsters arrive as repeated field 2. The second splits its field 15 around another
    // field, and the last packs three numbers into one length-prefixed block; both have to end up
    // in a single list.
    const Wire payload = Wire()
                             .Sub(2, monsterA)
                             .Sub(2, Wire().Int(1, 8).Int(15, 4).Int(14, 1).Int(15, 5))
                             .Key(2, 2)
                             .Varint(0) // an empty monster
                             .Sub(2, Wire().Key(15, 2).Varint(3).Raw({6, 7, 8}));
    const auto objects = ProtocolCodec::Decode<Data::GC_NewObjects>(payload.Bytes());
    ASSERT_TRUE(objects->Monsters.has_value());
    const auto& monsters = *objects->Monsters;
    ASSERT_EQ(monsters.size(), 4u);
    EXPECT_EQ(monsters[0]->Buffs, std::vector<int32_t>{3});
    EXPECT_EQ(monsters[1]->Buffs, (std::vector<int32_t>{4, 5}));
    EXPECT_TRUE(monsters[1]->CanAttack);
    // A list that never received an element stays null instead of becoming an empty list.
    EXPECT_FALSE(monsters[2]->Buffs.has_value());
    EXPECT_EQ(monsters[3]->Buffs, (std::vector<int32_t>{6, 7, 8})) << "packed numbers are read too";
    // The other ten lists never came.
    EXPECT_FALSE(objects->NPCs || objects->GrowPoints || objects->Portals || objects->ItemPacks ||
                 objects->MovingNPCs || objects->Traps || objects->Marks || objects->WildPets || objects->Puppets ||
                 objects->DecoBots);

    // Field 2 comes twice as a plain number, and each occurrence appends to the same list.
    const auto vision = ProtocolCodec::Decode<Data::RoleUpdateVision_Player>(
        Wire().Sub(1, Wire().Int(1, 5).Int(4, 123).Int(5, 60)).Int(2, 9).Int(2, 10).Bytes());
    ASSERT_EQ(vision->ToAddRoles->size(), 1u);
    EXPECT_EQ((*vision->ToAddRoles)[0]->Level, 60) << "a field 4 in a RoleDataMini is ignored";
    EXPECT_EQ(vision->ToRemoveRoleIDs, (std::vector<int32_t>{9, 10}));
    EXPECT_FALSE(vision->ToAddPets.has_value());
    EXPECT_FALSE(vision->ToRemovePetIDs.has_value());
}

TEST(CodecRules, SubRecordsMergeAndMapValuesAreNeverNull)
{
    // Sub-record 1 arrives in two pieces with the port between them. The second piece must fill in
    // the existing SignatureData, since a fresh object would lose the UserID.
    const auto server = ProtocolCodec::Decode<Data::SwitchServerData>(
        Wire().Sub(1, Wire().Text(1, "u1")).Int(5, 7000).Sub(1, Wire().Text(2, "name")).Bytes());
    ASSERT_NE(server->SignatureData, nullptr);
    EXPECT_EQ(server->SignatureData->UserID, "u1");
    EXPECT_EQ(server->SignatureData->UserName, "name");
    EXPECT_EQ(server->ServerPort, 7000);

    // The map entry has key 4 and no value part. The value must still be a default record so that
    // users of the map need no null check.
    const auto pack = ProtocolCodec::Decode<Data::GC_WrapItemPackData>(Wire().Sub(2, Wire().Int(1, 4)).Bytes());
    ASSERT_EQ(pack->Items->size(), 1u);
    ASSERT_NE(pack->Items->at(4), nullptr);
    EXPECT_EQ(pack->Items->at(4)->ID, 0);
}

TEST(CodecRules, DateTimeForms)
{
    struct Case
    {
        const char* Name;
        Wire Field; // field 2 of a DBBuffData
        int64_t Ticks;
    };
    // Scales 0 to 5 stand for days, hours, minutes, seconds, milliseconds and ticks. Scale 15 is a
    // marker: amount 1 means the latest date-time and -1 the earliest. So amount -3 with scale 1
    // is three hours before the epoch. The field may also come as fixed64, which holds the ticks
    // since 1970 directly.
    const std::vector<Case> cases = {
        {"days", Wire().Sub(2, DateTimeMessage(1, 0)), Epoch + DateTime::TicksPerDay},
        {"hours", Wire().Sub(2, DateTimeMessage(-3, 1)), Epoch - 3 * DateTime::TicksPerHour},
        {"minutes", Wire().Sub(2, DateTimeMessage(90, 2)), Epoch + 90 * DateTime::TicksPerMinute},
        {"seconds", Wire().Sub(2, DateTimeMessage(1'700'000'000, 3)), Epoch + 1'700'000'000 * DateTime::TicksPerSecond},
        {"milliseconds", Wire().Sub(2, DateTimeMessage(1500, 4)), Epoch + 1500 * DateTime::TicksPerMillisecond},
        {"ticks", Wire().Sub(2, DateTimeMessage(7, 5)), Epoch + 7},
        {"latest", Wire().Sub(2, DateTimeMessage(1, 15)), DateTime::MaxTicks},
        {"earliest", Wire().Sub(2, DateTimeMessage(-1, 15)), 0},
        {"empty message is the epoch", Wire().Key(2, 2).Varint(0), Epoch},
        {"absent scale counts as days", Wire().Sub(2, Wire().Key(1, 0).Varint(ZigZag(2))),
         Epoch + 2 * DateTime::TicksPerDay},
        {"unknown part skipped", Wire().Sub(2, DateTimeMessage(1, 3).Text(3, "zone")),
         Epoch + DateTime::TicksPerSecond},
        {"fixed64 ticks since 1970", Wire().Fixed64(2, 123456789), Epoch + 123456789},
        {"last one wins", Wire().Sub(2, DateTimeMessage(5, 0)).Sub(2, DateTimeMessage(1, 3)),
         Epoch + DateTime::TicksPerSecond},
    };
    for (const Case& test : cases)
    {
        const auto buff = ProtocolCodec::Decode<Data::DBBuffData>(test.Field.Bytes());
        EXPECT_EQ(buff->StartTime.Ticks(), test.Ticks) << test.Name;
    }
    // The cases above are all relative to Epoch, so this pins the constant itself to a calendar
    // date.
    EXPECT_EQ(DateTime(Epoch).ToString(), "01/01/1970 00:00:00");
}

TEST(CodecRules, MalformedPayloadsFailWithContext)
{
    struct Case
    {
        const char* Name;
        Wire Payload; // a DBBuffData
        // Record and member where decoding failed, or empty when the bytes break the wire format
        // itself and no member can be blamed.
        std::string Field;
        // How far the reader had come, counted from the start of the whole payload even inside a
        // sub-message.
        std::size_t Offset;
    };
    // A wrong wire type is reported right after the key, a bad value after the value: "bool 2" is
    // 08 05 38 02, so its offset is 4. Bad date-times are reported at the end of their message,
    // when amount and scale are both known: 3,000,000 days take a 2-byte header, a key with 4
    // varint bytes and 2 bytes of scale, so 9. An overlong varint stops after its tenth byte, at
    // 11 with the key. Fields 40 and 50 have two-byte keys, hence offset 2.
    const std::vector<Case> cases = {
        {"bool 2", Wire().Int(1, 5).Int(7, 2), "DBBuffData.IsRealtime", 4},
        {"number sent as text", Wire().Text(3, "x"), "DBBuffData.Duration", 1},
        {"text sent as number", Wire().Int(6, 1), "DBBuffData.Properties", 1},
        {"date-time marker 2", Wire().Sub(2, DateTimeMessage(2, 15)), "DBBuffData.StartTime", 6},
        {"date-time scale 7", Wire().Sub(2, DateTimeMessage(1, 7)), "DBBuffData.StartTime", 6},
        {"date-time scale 6", Wire().Sub(2, DateTimeMessage(1, 6)), "DBBuffData.StartTime", 6},
        {"date-time past the latest", Wire().Sub(2, DateTimeMessage(3'000'000, 0)), "DBBuffData.StartTime", 9},
        {"date-time as fixed32", Wire().Key(2, 5).Raw({0, 0, 0, 0}), "DBBuffData.StartTime", 1},
        {"date-time part as text", Wire().Sub(2, Wire().Text(1, "1")), "DBBuffData.StartTime", 3},
        {"truncated varint", Wire().Raw({1 << 3, 0x80}), "", 2},
        {"varint of 11 bytes", Wire().Raw({1 << 3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
         "", 11},
        {"length past the end", Wire().Raw({6 << 3 | 2, 5, 'a'}), "", 2},
        {"truncated fixed64", Wire().Key(50, 1).Raw({1, 2}), "", 2},
        {"wire type 6", Wire().Key(40, 6), "", 2},
        {"wire type 7", Wire().Key(40, 7).Varint(0), "", 2},
        {"end of a group never started", Wire().Key(40, 4), "", 2},
        {"group without end", Wire().Key(40, 3).Int(1, 1), "", 4},
        {"field number 0", Wire().Raw({0x00, 0x01}), "", 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        try
        {
            (void)ProtocolCodec::Decode<Data::DBBuffData>(test.Payload.Bytes());
            // Reached only if nothing was thrown. The checks sit in the catch block, so without
            // this line a payload that decodes would pass unnoticed.
            ADD_FAILURE() << "decoded";
        }
        catch (const ProtocolError& error)
        {
            EXPECT_EQ(error.Field(), test.Field);
            EXPECT_EQ(error.Offset(), test.Offset);
        }
    }
    // Inside a list of sub-records the innermost member is named.
    try
    {
        (void)ProtocolCodec::Decode<Data::RoleData>(
            Wire().Int(1, 5).Sub(42, Wire().Int(1, 3).Sub(2, Wire().Int(7, 3))).Bytes());
        ADD_FAILURE() << "decoded";
    }
    catch (const ProtocolError& error)
    {
        // The error names the record that holds the bad bool, two levels down, and not the
        // RoleData being decoded.
        EXPECT_EQ(error.Field(), "DBBuffData.IsRealtime");
        EXPECT_NE(std::string(error.what()).find("offset"), std::string::npos);
    }
}

TEST(CodecRules, EncodesByTheWritingRules)
{
    struct Case
    {
        const char* Name;
        // Filled while the table is built, so every encoding runs before the first comparison.
        std::vector<uint8_t> Actual;
        Wire Expected;
    };
    Data::CreateRoleData emptyName;
    emptyName.RoleName = "";
    emptyName.PosY = -2;
    Data::RoleSyncPosition sync;
    // Zero is skipped as a scalar member but not as a list element, because dropping it would
    // shorten the list.
    sync.NearbyPlayerIDs = std::vector<int32_t>{0, -1};
    sync.NearbyPetIDs = std::vector<int32_t>{};
    // A byte vector travels as one length-prefixed value, so when empty it is still written, as
    // field 5 with length 0. The empty list of pet ids has no elements to write and leaves no
    // trace.
    sync.DynamicObsLabels = std::vector<uint8_t>{};
    // A new record starts at -1, which is not zero and would be written; 0 keeps the field out of
    // the expected bytes.
    sync.CurrentFPS = 0;
    // Dispose works on a copy because sync itself is encoded below with its collections still in
    // place.
    Data::RoleSyncPosition disposed = sync;
    disposed.Dispose();
    // StartTime is the only member set, so the encoded bytes consist of that field alone.
    auto buffAt = [](DateTime start)
    {
        Data::DBBuffData buff;
        buff.StartTime = start;
        return ProtocolCodec::Encode(buff);
    };
    Data::DBTaskData task;
    // Key -1 sorts before 3, and the entry for 3 still writes its value 0 explicitly.
    task.Parameters = std::map<int32_t, int32_t>{{3, 0}, {-1, 8}};
    Data::SwitchServerData server;
    server.SignatureData = std::make_shared<Data::SignatureData>();

    // Date-times go out in a whole unit, leaving zero parts unwritten. Two days become amount 2,
    // zigzag 4, without a scale, since days are scale 0. 1500 ms before the epoch is no whole
    // number of seconds and so uses scale 4. The epoch has amount 0 and leaves an empty message,
    // which is distinct from the unwritten earliest date-time.
    const std::vector<Case> cases = {
        {"empty string written, null not, negative as 10 bytes", ProtocolCodec::Encode(emptyName),
         Wire().Text(4, "").Int(15, -2)},
        {"every element keyed, empty collections write nothing", ProtocolCodec::Encode(sync),
         Wire().Int(3, 0).Int(3, -1).Text(5, "")},
        {"disposed record", ProtocolCodec::Encode(disposed), Wire()},
        {"a date-time in whole days", buffAt(DateTime(Epoch + 2 * DateTime::TicksPerDay)),
         Wire().Sub(2, Wire().Key(1, 0).Varint(4))},
        {"a date-time in milliseconds", buffAt(DateTime(Epoch - 1500 * DateTime::TicksPerMillisecond)),
         Wire().Sub(2, DateTimeMessage(-1500, 4))},
        {"the epoch is an empty message", buffAt(DateTime(Epoch)), Wire().Key(2, 2).Varint(0)},
        {"the latest date-time", buffAt(DateTime::MaxValue()), Wire().Sub(2, DateTimeMessage(1, 15))},
        {"the earliest date-time is not written", buffAt(DateTime::MinValue()), Wire()},
        {"map entries in key order with both parts", ProtocolCodec::Encode(task),
         Wire().Sub(3, Wire().Int(1, -1).Int(2, 8)).Sub(3, Wire().Int(1, 3).Int(2, 0))},
        {"an empty sub-record is written", ProtocolCodec::Encode(server), Wire().Key(1, 2).Varint(0)},
    };
    for (const Case& test : cases)
    {
        // Compares exact bytes with those of the independent encoder. A round trip through the
        // codec would not notice an error made the same way in both directions.
        EXPECT_EQ(test.Actual, test.Expected.Bytes()) << test.Name;
    }

    Data::GC_NewObjects withNull;
    // emplace creates the list inside the optional before the null goes in. A null member can
    // simply be left out, but a null list element makes encoding throw.
    withNull.Traps.emplace().push_back(nullptr);
    EXPECT_THROW((void)ProtocolCodec::Encode(withNull), ProtocolError);
}

TEST(CodecRules, PayloadShapes)
{
    // Command 61: the other role's id and a list of worn pieces in field 2.
    const Wire equips = Wire()
                            .Int(1, 77)
                            .Sub(2, Wire().Int(1, 1001).Int(2, 5))
                            .Int(9, 1)
                            .Sub(2, Wire().Int(1, 1002).Int(3, 4).Int(3, 2));
    // In a pair, field 1 is the key and field 2 the value; here the value is a list, so each field
    // 2 appends a piece. The unknown field 9 between them is skipped.
    const auto pair = ProtocolCodec::DecodePayload<Data::CommandPayloadType<61>>(equips.Bytes());
    EXPECT_EQ(pair.Key, 77);
    ASSERT_EQ(pair.Value.size(), 2u);
    EXPECT_EQ(pair.Value[0]->FirstGemID, 5);
    EXPECT_EQ(pair.Value[1]->OtherParameters, (std::vector<int32_t>{4, 2}));
    const auto again = ProtocolCodec::DecodePayload<Data::CommandPayloadType<61>>(ProtocolCodec::EncodePayload(pair));
    EXPECT_EQ(again.Key, 77);
    EXPECT_EQ(again.Value.size(), 2u);

    const auto keyOnly = ProtocolCodec::DecodePayload<Data::CommandPayloadType<45>>(Wire().Int(1, 12).Bytes());
    EXPECT_EQ(keyOnly.Key, 12);
    // When a pair holds a single record and field 2 never comes, the value is null, not a default
    // record.
    EXPECT_EQ(keyOnly.Value, nullptr);

    // A bare list takes its elements from field 1, so the number in field 2 is ignored. The empty
    // second element still counts and decodes to a record with ID 0.
    const auto list = ProtocolCodec::DecodePayload<Data::CommandPayloadType<26>>(
        Wire().Sub(1, Wire().Int(1, 1)).Int(2, 5).Sub(1, Wire()).Bytes());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->ID, 1);
    EXPECT_EQ(list[1]->ID, 0);

    // A null record is sent as no bytes at all, while decoding no bytes gives a record with its
    // defaults, not null.
    EXPECT_TRUE(ProtocolCodec::EncodePayload(std::shared_ptr<Data::CreateRoleData>()).empty());
    EXPECT_EQ(ProtocolCodec::Decode<Data::CreateRoleData>({})->RoleName, std::nullopt);
}

TEST(Records, RoleSyncPositionStartsWithoutFpsAndDisposesItsCollections)
{
    Data::RoleSyncPosition fresh;
    EXPECT_EQ(fresh.CurrentFPS, -1);
    // Disposing a record whose collections were never set must work as well.
    fresh.Dispose();
    EXPECT_FALSE(fresh.NearbyPetIDs || fresh.NearbyPlayerIDs || fresh.DynamicObsLabels);

    Data::RoleSyncPosition filled;
    filled.NearbyPlayerIDs = std::vector<int32_t>{1};
    filled.NearbyPetIDs = std::vector<int32_t>{2};
    filled.DynamicObsLabels = std::vector<uint8_t>{3};
    filled.Dispose();
    EXPECT_FALSE(filled.NearbyPetIDs || filled.NearbyPlayerIDs || filled.DynamicObsLabels);
}

// Derives record name and shape from the C++ payload type alone and compares them with the table
// row, so that the two descriptions of a command cannot drift apart. Command must equal the row's
// own number; the handler map below sees to that.
template <int32_t Command> void ExpectCommandTypeMatchesRow(const Data::CommandRecord& row)
{
    using T = Data::CommandPayloadType<Command>;
    std::string_view record;
    Data::PayloadShape shape{};
    // Only a smart pointer has element_type, so this recognises a single record. Pairs are then
    // told by their Key member, and whatever is left counts as a list.
    if constexpr (requires { typename T::element_type; })
    {
        record = Brannock::Engine::Reflection::RecordTraits<typename T::element_type>::Name;
        shape = Data::PayloadShape::Record;
    }
    else if constexpr (requires { T::Key; })
    {
        using V = decltype(T::Value);
        // The same test on the value type separates a pair with one record from a pair with a
        // list.
        if constexpr (requires { typename V::element_type; })
        {
            record = Brannock::Engine::Reflection::RecordTraits<typename V::element_type>::Name;
            shape = Data::PayloadShape::Pair;
        }
        else
        {
            // Two steps unwrap the list: value_type is the smart pointer, and its element_type the
            // record.
            record = Brannock::Engine::Reflection::RecordTraits<typename V::value_type::element_type>::Name;
            shape = Data::PayloadShape::PairOfList;
        }
    }
    else
    {
        record = Brannock::Engine::Reflection::RecordTraits<typename T::value_type::element_type>::Name;
        shape = Data::PayloadShape::List;
    }
    EXPECT_EQ(record, row.Record) << row.CommandName;
    EXPECT_EQ(shape, row.Shape) << row.CommandName;
}

TEST(Records, CommandTableAndPayloadTypesAgree)
{
    using Handler = void (*)(const Data::CommandRecord&);
    // A template argument must be known at compile time, but the rows are walked at run time, so
    // each command needs its own instantiation here. Key and template argument have to be the same
    // number. A new row in CommandRecords needs an entry too.
    const std::map<int32_t, Handler> handlers = {
        {3, &ExpectCommandTypeMatchesRow<3>},     {4, &ExpectCommandTypeMatchesRow<4>},
        {5, &ExpectCommandTypeMatchesRow<5>},     {11, &ExpectCommandTypeMatchesRow<11>},
        {12, &ExpectCommandTypeMatchesRow<12>},   {17, &ExpectCommandTypeMatchesRow<17>},
        {19, &ExpectCommandTypeMatchesRow<19>},   {20, &ExpectCommandTypeMatchesRow<20>},
        {22, &ExpectCommandTypeMatchesRow<22>},   {26, &ExpectCommandTypeMatchesRow<26>},
        {30, &ExpectCommandTypeMatchesRow<30>},   {34, &ExpectCommandTypeMatchesRow<34>},
        {45, &ExpectCommandTypeMatchesRow<45>},   {46, &ExpectCommandTypeMatchesRow<46>},
        {48, &ExpectCommandTypeMatchesRow<48>},   {51, &ExpectCommandTypeMatchesRow<51>},
        {53, &ExpectCommandTypeMatchesRow<53>},   {55, &ExpectCommandTypeMatchesRow<55>},
        {56, &ExpectCommandTypeMatchesRow<56>},   {58, &ExpectCommandTypeMatchesRow<58>},
        {61, &ExpectCommandTypeMatchesRow<61>},   {69, &ExpectCommandTypeMatchesRow<69>},
        {70, &ExpectCommandTypeMatchesRow<70>},   {72, &ExpectCommandTypeMatchesRow<72>},
        {89, &ExpectCommandTypeMatchesRow<89>},   {96, &ExpectCommandTypeMatchesRow<96>},
        {101, &ExpectCommandTypeMatchesRow<101>},
    };
    for (const Data::CommandRecord& row : Data::CommandRecords)
    {
        // Checked before at(), which would throw without saying which command lacks a handler.
        ASSERT_TRUE(handlers.contains(row.Command)) << row.CommandName;
        handlers.at(row.Command)(row);
    }
}

} // namespace
