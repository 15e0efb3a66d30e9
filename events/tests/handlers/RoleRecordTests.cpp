/*
 * Calls the conversions of TCPGameEventProcessor directly, with no message sent, to check how a
 * received record becomes a role. ToRoleData stores the role in the session, another player's in
 * OtherRoles() and a decoration bot's in DecoBots(), and returns a reference to it. Equipment
 * comes as a list of pieces for a player and as packed text for a bot; both turn into items with
 * running ids, placed by the type in their template, so the templates are read before each test.
 * Pieces() flattens the made items into plain values that can be compared and printed together.
 */
#include "events/tests/support/EquipTemplates.h"
#include "events/tests/support/EventsFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace EventsTesting
{
namespace
{
using namespace Brannock::Game::Network::Data;
using Props = std::map<std::int32_t, std::int32_t>;

class RoleRecordTest : public EventsTest
{
protected:
    void SetUp() override
    {
        EventsTest::SetUp();
        ReadEquipTemplates();
    }
};

// One item made: its id, site, position and properties.
struct Piece
{
    std::int32_t ID;
    std::int32_t ItemID;
    std::int32_t Site;
    std::int32_t Position;
    Props Properties;
};

// The map is ordered by id, so the result is too. Missing items give an empty list and missing
// properties an empty map, which means that absent and empty are not told apart here.
std::vector<Piece> Pieces(const RoleData& role)
{
    std::vector<Piece> pieces;
    for (const auto& [id, item] : role.Items.value_or(std::map<std::int32_t, std::shared_ptr<DBItemData>>{}))
    {
        pieces.push_back({id, item->ItemID, item->Site, item->Position, item->Properties.value_or(Props{})});
    }
    return pieces;
}

// The vector comparison in EXPECT_EQ finds this through the namespace of Piece, so it has to stay
// beside the type; a field added to Piece must be added here as well.
bool operator==(const Piece& a, const Piece& b)
{
    return a.ID == b.ID && a.ItemID == b.ItemID && a.Site == b.Site && a.Position == b.Position &&
           a.Properties == b.Properties;
}

// GoogleTest picks this up by name and namespace to show a failed Piece in readable form instead
// of raw bytes.
void PrintTo(const Piece& p, std::ostream* out)
{
    *out << "{" << p.ID << " item " << p.ItemID << " site " << p.Site << " pos " << p.Position << " props";
    for (const auto& [key, value] : p.Properties)
    {
        *out << " " << key << "=" << value;
    }
    *out << "}";
}

std::shared_ptr<RoleDataMini::EquipDataMini> Equip(std::int32_t itemID, std::int32_t gem,
                                                   std::vector<std::int32_t> parameters = {})
{
    auto piece = std::make_shared<RoleDataMini::EquipDataMini>();
    piece->ItemID = itemID;
    piece->FirstGemID = gem;
    piece->OtherParameters = std::move(parameters);
    return piece;
}

TEST_F(RoleRecordTest, AnotherPlayersRoleTakesTheViewRecordsFields)
{
    RoleDataMini rd;
    rd.RoleID = 7;
    rd.Name = "Lan";
    rd.TemporaryTitle = "Tạm";
    rd.Level = 40;
    rd.FactionID = 2;
    rd.Sex = 1;
    rd.AvartaID = 3;
    rd.GuildID = 11;
    rd.TeamID = 12;
    rd.TeamLeaderID = 13;
    rd.FaceID = 4;
    rd.HairID = 5;
    rd.HairColor = "#FF0000";
    rd.NewbieClothID = 6;
    rd.NewbieShoesID = 8;
    rd.NewbieCuffID = 9;
    rd.HP = 150;
    rd.MaxHP = 300;
    rd.Buffs.emplace();
    rd.GuildRank = 2;
    rd.GuildTitle = "[A] Bang - Chủ";
    rd.IsInvisibility = true;
    rd.StallName = "Sạp";
    rd.PosX = 640;
    rd.PosY = 320;
    rd.PKValue = 15;
    rd.CurrentTitleID = 21;
    rd.IsTrader = true;
    rd.Wings = std::map<std::int32_t, bool>{{3, true}};
    rd.AnimatedTitleID = 22;
    rd.AlliesID = 23;
    rd.IsAlliesHost = true;
    rd.AlliesIcon = 24;
    rd.AlliesBorder = 25;
    rd.SponsorTitle = "Tài trợ";
    rd.CombatRelationship = 2;
    const RoleData& role = TCPGameEventProcessor::ToRoleData(rd);
    // Compares addresses: the result is the session's own record and not a copy, so a later change
    // to that record is seen through it.
    EXPECT_EQ(&role, &SessionData::OtherRoles().at(7));
    EXPECT_EQ(role.RoleName, "Lan");
    EXPECT_EQ(role.TemporaryTitle, "Tạm");
    EXPECT_EQ(role.Level, 40);
    EXPECT_EQ(role.FactionID, 2);
    EXPECT_EQ(role.Sex, 1);
    EXPECT_EQ(role.AvartaID, 3);
    EXPECT_EQ(role.GuildID, 11);
    EXPECT_EQ(role.TeamID, 12);
    EXPECT_EQ(role.TeamLeaderRoleID, 13);
    EXPECT_EQ(role.FaceID, 4);
    EXPECT_EQ(role.HairID, 5);
    EXPECT_EQ(role.HairColor, "#FF0000");
    EXPECT_EQ(role.NewbieClothID, 6);
    EXPECT_EQ(role.NewbieShoesID, 8);
    EXPECT_EQ(role.NewbieCuffID, 9);
    EXPECT_EQ(role.CurrentHP, 150);
    EXPECT_EQ(role.MaxHP, 300);
    EXPECT_TRUE(role.Buffs.has_value());
    EXPECT_EQ(role.GuildRank, 2);
    EXPECT_EQ(role.GuildTitle, "[A] Bang - Chủ");
    EXPECT_TRUE(role.IsInvisibility);
    EXPECT_EQ(role.StallName, "Sạp");
    EXPECT_EQ(role.PosX, 640);
    EXPECT_EQ(role.PosY, 320);
    EXPECT_EQ(role.PKValue, 15);
    EXPECT_EQ(role.CurrentTitleID, 21);
    EXPECT_TRUE(role.IsTrader);
    EXPECT_EQ(role.Wings, (std::map<std::int32_t, bool>{{3, true}}));
    EXPECT_EQ(role.AnimatedTitleID, 22);
    EXPECT_EQ(role.AlliesID, 23);
    EXPECT_TRUE(role.IsAlliesHost);
    EXPECT_EQ(role.AlliesIcon, 24);
    EXPECT_EQ(role.AlliesBorder, 25);
    EXPECT_EQ(role.SponsorTitle, "Tài trợ");
    EXPECT_EQ(role.CombatRelationship, 2);
    // These values are not set in rd: both maxima come out as 100, and without an equipment list
    // Items is present but empty.
    EXPECT_EQ(role.MaxMP, 100);
    EXPECT_EQ(role.MaxRage, 100);
    EXPECT_TRUE(role.Items && role.Items->empty());
    EXPECT_FALSE(role.ActiveWeaponVisual);
}

// Equipment types to positions; the pieces without a template or equipment part take no number.
TEST_F(RoleRecordTest, AnotherPlayersEquipmentIsPlacedByType)
{
    RoleDataMini rd;
    rd.RoleID = 7;
    // Of eleven pieces 999 is skipped, which leaves ids 1 to 10. Fashion piece 110 with gem 33 and
    // parameters 7, 8, 9 gets 101=33, 119=7, 102=8 and 103=9; piece 106 puts 2 and 4 in 201 and
    // 204. Ring 114 still takes id 9 at position 0, unlike in a bot's text.
    rd.Equips.emplace({Equip(999, 1), Equip(101, 31), Equip(102, 0), Equip(103, 0), Equip(112, 0), Equip(105, 32),
                       Equip(110, 33, {7, 8, 9}), Equip(111, 0), Equip(106, 0, {2, 4}), Equip(114, 0), Equip(113, 34)});
    const RoleData& role = TCPGameEventProcessor::ToRoleData(rd);
    EXPECT_EQ(Pieces(role), (std::vector<Piece>{
                                {1, 101, 0, 0, {{101, 31}}},
                                {2, 102, 0, 1, {{101, 0}}},
                                {3, 103, 0, 4, {{101, 0}}},
                                {4, 112, 0, 3, {{101, 0}}},
                                {5, 105, 0, 2, {{101, 32}}},
                                {6, 110, 0, 16, {{101, 33}, {102, 8}, {103, 9}, {119, 7}}},
                                {7, 111, 0, 8, {{101, 0}}},
                                {8, 106, 0, 18, {{101, 0}, {201, 2}, {204, 4}}},
                                {9, 114, 0, 0, {{101, 0}}},
                                {10, 113, 4, 0, {{101, 34}}},
                            }));
    // No riding flag is set in rd, yet the role comes out riding, with mount piece 111 at position
    // 8.
    EXPECT_TRUE(role.IsRiding);
    EXPECT_TRUE(role.ActiveWeaponVisual);
    EXPECT_EQ(role.CurrentWeaponVisualDBID, 10);
}

TEST_F(RoleRecordTest, AFashionPieceWithTooFewParametersStoresNothing)
{
    RoleDataMini rd;
    rd.RoleID = 7;
    // Two parameters where 110 needs three. The throw must come before the role is stored, or a
    // half-made record would stay in the session.
    rd.Equips.emplace({Equip(110, 0, {7, 8})});
    EXPECT_THROW((void)TCPGameEventProcessor::ToRoleData(rd), std::invalid_argument);
    EXPECT_FALSE(SessionData::OtherRoles().contains(7));
}

TEST_F(RoleRecordTest, ADecorationBotsRoleTakesItsFieldsAndEquipmentText)
{
    GC_DecoBotData bot;
    bot.RoleID = 90;
    bot.Name = "Người bán";
    bot.Title = "Chủ sạp";
    bot.Level = 20;
    bot.FactionID = 3;
    bot.PortableEquipVisualData = "101_5";
    bot.StallName = "Sạp gỗ";
    bot.PosX = 10;
    bot.PosY = 20;
    bot.Sex = 1;
    bot.FaceID = 2;
    bot.HairID = 3;
    bot.HairColor = "#00FF00";
    bot.AvartaID = 4;
    bot.NewbieClothID = 5;
    bot.NewbieShoesID = 6;
    bot.NewbieCuffID = 7;
    const RoleData& role = TCPGameEventProcessor::ToRoleData(bot);
    EXPECT_EQ(&role, &SessionData::DecoBots().at(90));
    EXPECT_EQ(role.RoleName, "Người bán");
    EXPECT_EQ(role.TemporaryTitle, "Chủ sạp");
    EXPECT_EQ(role.Level, 20);
    EXPECT_EQ(role.FactionID, 3);
    EXPECT_EQ(role.StallName, "Sạp gỗ");
    EXPECT_EQ(role.PosX, 10);
    EXPECT_EQ(role.PosY, 20);
    EXPECT_EQ(role.Sex, 1);
    EXPECT_EQ(role.FaceID, 2);
    EXPECT_EQ(role.HairID, 3);
    EXPECT_EQ(role.HairColor, "#00FF00");
    EXPECT_EQ(role.AvartaID, 4);
    EXPECT_EQ(role.NewbieClothID, 5);
    EXPECT_EQ(role.NewbieShoesID, 6);
    EXPECT_EQ(role.NewbieCuffID, 7);
    EXPECT_EQ(Pieces(role), (std::vector<Piece>{{1, 101, 0, 0, {{101, 5}}}}));
}

struct BotTextCase
{
    // Becomes the end of the test's name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    const char* Name;
    const char* Text;
    std::vector<Piece> Made;
};

// WithParamInterface adds the parameter to a fixture that already comes from a test class;
// TestWithParam would bring in a second one.
class BotEquipmentTextTest : public RoleRecordTest, public ::testing::WithParamInterface<BotTextCase>
{
};

TEST_P(BotEquipmentTextTest, EntriesAreReadByTheirNumberOfParts)
{
    const BotTextCase& c = GetParam();
    RoleData role;
    role.Items.emplace();
    for (const auto& item : TCPGameEventProcessor::EquipPortableVisualDataStringToEquipData(std::string(c.Text)))
    {
        (*role.Items)[item->ID] = item;
    }
    EXPECT_EQ(Pieces(role), c.Made);
}

// The number of parts picks the reading: five for fashion, three for a soul piece, two for worn
// gear and the weapon look. An entry whose type does not fit its count makes nothing. In two parts
// the second number becomes property 101 for weapon, cloth and weapon look, while hat, gloves and
// shoes ignore it. The weapon look sits at position 22 here, where a player's list puts it at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotEquipmentTextTest,
    ::testing::Values(
        BotTextCase{"Empty", "", {}},
        // Fashion: dress visual, then the gem in all three slots; the last two parts are not used.
        BotTextCase{"FivePartFashion", "110_7_9_1_2", {{1, 110, 0, 16, {{101, 9}, {102, 9}, {103, 9}, {119, 7}}}}},
        BotTextCase{"FivePartNotFashion", "101_7_9_1_2", {}},
        BotTextCase{"ThreePartSoul", "106_3_5", {{1, 106, 0, 18, {{201, 3}, {204, 5}}}}},
        BotTextCase{"ThreePartSoulOfNoSeries", "106_4_5", {}}, BotTextCase{"ThreePartNotSoul", "101_1_5", {}},
        BotTextCase{"TwoPartWeaponAndCloth", "101_5;105_6", {{1, 101, 0, 0, {{101, 5}}}, {2, 105, 0, 2, {{101, 6}}}}},
        BotTextCase{
            "TwoPartHatGlovesShoes", "102_5;112_5;103_5", {{1, 102, 0, 1, {}}, {2, 112, 0, 3, {}}, {3, 103, 0, 4, {}}}},
        BotTextCase{"TwoPartWeaponLook", "113_8", {{1, 113, 4, 22, {{101, 8}}}}},
        // A four-part entry, an item without a template and a ring make nothing; the next one is number 1.
        BotTextCase{"SkippedTakeNoNumber", "101_1_2_3;999_5;114_5;105_6", {{1, 105, 0, 2, {{101, 6}}}}},
        BotTextCase{"SignsAndBlanks", " +101 _ 5", {{1, 101, 0, 0, {{101, 5}}}}}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(RoleRecordTest, ABotTextWithAPartThatIsNoNumberFails)
{
    // A part that is no number, an empty entry after the last ';' and an empty part between two
    // '_'. A wholly empty text, in contrast, is taken as no equipment.
    for (const char* text : {"101_x", "101_5;", "101__5"})
    {
        EXPECT_THROW((void)TCPGameEventProcessor::EquipPortableVisualDataStringToEquipData(std::string(text)),
                     std::invalid_argument)
            << text;
    }
}

} // namespace
} // namespace EventsTesting
