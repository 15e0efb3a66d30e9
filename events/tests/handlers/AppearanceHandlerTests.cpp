/*
 * Sends look, equipment, wing, riding and fashion messages through the play fixture and checks
 * what each leaves behind: the role's session record, the script events as text of a code and its
 * data, and the loader log of model parts asked for. Events() and the loader log's Take() clear
 * what they hand out, so a check covers the messages since the last one and the order of sends and
 * checks matters. The leader is role 1001; role 77 stands beside it to show where another player
 * is treated differently.
 */
#include "data/records/RoleDataMini.h"
#include "events/tests/support/EquipTemplates.h"
#include "events/tests/support/PlayFixture.h"
#include "world/objects/ObjectManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EventsTesting
{
namespace
{
using namespace Brannock::Game::Network::Data;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Objects::GSprite;
using testing::ElementsAre;
using testing::IsEmpty;
using Equips = std::vector<std::shared_ptr<RoleDataMini::EquipDataMini>>;

constexpr std::int32_t OtherID = 77;

std::shared_ptr<RoleDataMini::EquipDataMini> Piece(std::int32_t itemID, std::vector<std::int32_t> parameters = {})
{
    auto piece = std::make_shared<RoleDataMini::EquipDataMini>();
    piece->ItemID = itemID;
    piece->FirstGemID = 9;
    piece->OtherParameters = std::move(parameters);
    return piece;
}

class AppearanceTest : public PlayTest
{
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        ReadEquipTemplates();
        RoleData& other = SessionData::OtherRoles()[OtherID];
        other.RoleID = OtherID;
        // Items is optional; giving it an empty map lets the riding test look into it without an
        // equipment message first.
        other.Items.emplace();
        GSprite::Create<GRole>(OtherID, std::make_shared<WorldTesting::RecordingRoleView>("Other"));
    }
    // at() throws when the record is gone, where operator[] would quietly add an empty one and
    // hide the loss.
    RoleData& Other() { return SessionData::OtherRoles().at(OtherID); }
    void SendEquips(Equips equips)
    {
        KeyValue<Equips> pair;
        pair.Key = OtherID;
        pair.Value = std::move(equips);
        Record(Cmd::CMD_OTHER_UPDATE_EQUIP, pair);
    }
};

TEST_F(AppearanceTest, OwnedLooksPassToTheScriptsAndChangesRebuildTheRole)
{
    // The script code is 30 plus the action number: action 6 arrives as 36 and action 12 as 42.
    // Action 0 is read as a number, so 007 becomes 7, while 2, 6 and 12 keep their text as sent.
    const std::pair<const char*, const char*> owned[] = {
        {"0:007", "30 7"}, {"1:4", "31 4"},       {"2:FF00AA", "32 FF00AA"}, {"3:2", "33 2"}, {"4:1", "34 1"},
        {"5:1", "35 1"},   {"6:#fff", "36 #fff"}, {"7:3", "37 3"},           {"12:", "42 "},  {"12:a;b", "42 a;b"},
    };
    for (const auto& [text, event] : owned)
    {
        Text(Cmd::CMD_APPEARANCE_ACTION, text);
        EXPECT_THAT(Events(), ElementsAre(event)) << text;
    }
    Text(Cmd::CMD_APPEARANCE_ACTION, "13:1");
    EXPECT_THAT(Events(), IsEmpty());

    // Another role: its record changes, the scripts hear nothing; the avatar alone rebuilds nothing.
    Text(Cmd::CMD_APPEARANCE_ACTION, "8:77:5");
    EXPECT_EQ(Other().AvartaID, 5);
    EXPECT_THAT(m_Loaders->Take(), IsEmpty());
    Text(Cmd::CMD_APPEARANCE_ACTION, "10:77:#123456");
    EXPECT_EQ(Other().HairColor, "#123456");
    EXPECT_THAT(m_Loaders->Take(), ElementsAre("role 77"));
    EXPECT_THAT(Events(), IsEmpty());

    // Three messages but two rebuilds: the avatar (action 8) is only stored and told, while 9 and
    // 11 each ask for the leader's model.
    Text(Cmd::CMD_APPEARANCE_ACTION, "8:1001:5");
    Text(Cmd::CMD_APPEARANCE_ACTION, "9:1001:6");
    Text(Cmd::CMD_APPEARANCE_ACTION, "11:1001:2");
    EXPECT_THAT(Events(), ElementsAre("38 5", "39 6", "41 2"));
    EXPECT_EQ(Role().HairID, 6);
    EXPECT_EQ(Role().FaceID, 2);
    EXPECT_THAT(m_Loaders->Take(), ElementsAre("leader mount -1", "leader mount -1"));

    Text(Cmd::CMD_APPEARANCE_ACTION, "9:4242:6");
    EXPECT_THAT(Events(), IsEmpty()) << "a role not in view";
}

TEST_F(AppearanceTest, AnotherPlayersEquipmentIsRebuiltByTypeWithRunningIds)
{
    // A riding role keeps its mount through the rebuild.
    Other().IsRiding = true;
    // Piece 999 has no template and takes no id, so 102, 110, 106, 113 and 111 become items 1 to
    // 5. Of the parameters 7, 8, 9 of piece 110 the first lands in property 119 and the third in
    // 103.
    SendEquips({Piece(999), Piece(102), Piece(110, {7, 8, 9}), Piece(106, {3, 4}), Piece(113), Piece(111)});
    ASSERT_TRUE(Other().Items);
    const auto& items = *Other().Items;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items.at(1)->ItemID, 102);
    EXPECT_EQ(items.at(1)->Position, 1) << "the hat is item 1, the piece without template skipped";
    EXPECT_EQ(items.at(2)->Position, 16);
    EXPECT_EQ(items.at(2)->Properties->at(119), 7);
    EXPECT_EQ(items.at(2)->Properties->at(103), 9);
    EXPECT_EQ(items.at(3)->Properties->at(204), 4);
    EXPECT_EQ(items.at(4)->Site, 4);
    EXPECT_EQ(items.at(5)->Position, 8);
    EXPECT_EQ(items.at(1)->Properties->at(101), 9);
    EXPECT_TRUE(Other().ActiveWeaponVisual);
    EXPECT_EQ(Other().CurrentWeaponVisualDBID, 4);
    EXPECT_THAT(m_Loaders->Take(), ElementsAre("role 77"));

    // A fashion piece short of its parameters changes nothing: the whole list is read first.
    SendEquips({Piece(101), Piece(110, {7})});
    // Piece 101 is valid by itself, but 110 brings only one parameter, so the five items of the
    // first list must still stand.
    EXPECT_EQ(Other().Items->size(), 5u);
    EXPECT_TRUE(Other().ActiveWeaponVisual);
    EXPECT_THAT(m_Loaders->Take(), IsEmpty());
    EXPECT_GE(ErrorsNaming("parameters"), 1u);

    // Ids start again at 1 with each list, and a list without piece 113 turns the weapon look off.
    SendEquips({Piece(101)});
    EXPECT_FALSE(Other().ActiveWeaponVisual);
    EXPECT_EQ(Other().Items->at(1)->Position, 0);
}

TEST_F(AppearanceTest, WingsComeFromTheirIdStateList)
{
    Other().Wings = std::map<std::int32_t, bool>{{9, true}};
    // After the role id come id_state pairs split by ';': wing 3 is on, wing 4 off. The earlier
    // wing 9 is gone, as the list replaces the map.
    Text(Cmd::CMD_WING_ACTION, "77:3_1;4_0");
    EXPECT_EQ(*Other().Wings, (std::map<std::int32_t, bool>{{3, true}, {4, false}}));
    EXPECT_THAT(m_Loaders->Take(), ElementsAre("wings 77"));
    EXPECT_THAT(Events(), IsEmpty());
    Text(Cmd::CMD_WING_ACTION, "77:");
    EXPECT_TRUE(Other().Wings->empty());
    // Entry 3_1 is well formed, yet it must not be kept when the 4 after it has no state.
    Text(Cmd::CMD_WING_ACTION, "77:3_1;4");
    EXPECT_TRUE(Other().Wings->empty()) << "a malformed item changes nothing";

    Text(Cmd::CMD_WING_ACTION, "1001:5_1");
    EXPECT_EQ(Role().Wings->at(5), true);
    EXPECT_THAT(Events(), ElementsAre("58 "));
}

TEST_F(AppearanceTest, MountingFindsTheMountOfThatKindOrKeepsNoSlot)
{
    Role().Items.emplace();
    auto mount = std::make_shared<DBItemData>();
    mount->ID = 40;
    mount->ItemID = 111;
    mount->Site = 2;
    mount->Position = 3;
    (*Role().Items)[40] = mount;
    // The parts are role, riding flag and mount item id; item 40 matches 111, and its position 3
    // becomes the slot.
    Text(Cmd::CMD_TOGGLE_RIDE, "1001:1:111");
    EXPECT_EQ(Role().CurrentMountSlot, 3);
    EXPECT_THAT(Events(), ElementsAre("29 3"));
    EXPECT_THAT(m_Loaders->Take(), ElementsAre("leader mount 111"));
    Text(Cmd::CMD_TOGGLE_RIDE, "1001:0:111");
    EXPECT_FALSE(Role().IsRiding);
    EXPECT_THAT(Events(), ElementsAre("29 3"));
    m_Loaders->Take();

    Text(Cmd::CMD_TOGGLE_RIDE, "1001:1:555");
    EXPECT_EQ(Role().CurrentMountSlot, -1) << "no slot, not slot 0";
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_THAT(m_Loaders->Take(), ElementsAre("leader mount -1"));

    // Another player: the worn mount first, else one entry -999 on the body, written again each time.
    Text(Cmd::CMD_TOGGLE_RIDE, "77:1:111");
    ASSERT_TRUE(Other().Items->contains(-999));
    EXPECT_EQ(Other().Items->at(-999)->Position, 8);
    Text(Cmd::CMD_TOGGLE_RIDE, "77:1:112");
    EXPECT_EQ(Other().Items->size(), 1u);
    EXPECT_EQ(Other().Items->at(-999)->ItemID, 112);
    EXPECT_TRUE(Other().IsRiding);
    EXPECT_THAT(m_Loaders->Take(), ElementsAre("role 77", "role 77"));
}

TEST_F(AppearanceTest, TheLeadersFashionAndWeaponLookSwitches)
{
    Text(Cmd::CMD_TOGGLE_ACTIVE_FASHION, "1");
    EXPECT_TRUE(Role().ActiveFashion);
    Text(Cmd::CMD_TOGGLE_ACTIVE_FASHION, "2");
    EXPECT_FALSE(Role().ActiveFashion);
    Text(Cmd::CMD_TOGGLE_ACTIVE_WEAPON_VISUAL, "1");
    EXPECT_TRUE(Role().ActiveWeaponVisual);
    Text(Cmd::CMD_SET_WEAPON_VISUAL, "44");
    EXPECT_EQ(Role().CurrentWeaponVisualDBID, 44);
    // The fashion switch passes on its new state as 1 or 0, while code 59 of the weapon look
    // carries no data.
    EXPECT_THAT(Events(), ElementsAre("43 1", "43 0", "59 ", "59 "));
    EXPECT_EQ(m_Loaders->Take().size(), 4u);
}

} // namespace
} // namespace EventsTesting
