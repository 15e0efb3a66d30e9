/*
 * Sends text messages about roles to the handlers and checks what follows in three places: the
 * role's session record, the numbered events told, and the calls logged by the view behind a role.
 * The fixture puts a second role, 77, beside the leader, 1001, so that a test can tell a change to
 * another role from one to the leader. Events() gives what was told since it was last read, so an
 * expected list covers just the messages sent after the previous read.
 */
#include "data/progression/FactionManager.h"
#include "events/tests/support/PlayFixture.h"
#include "foundation/crypto/BKCrypto.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/objects/ObjectManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EventsTesting
{
namespace
{
using namespace Brannock::Game::Network::Data;
using Brannock::Engine::Utilities::BKCrypto;
using Brannock::Game::Objects::GSprite;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::int32_t OtherID = 77;

// Messages split their fields at colons, and base64 has no colon in its alphabet, so an encoded
// name stays one field.
std::string B64(const std::string& text)
{
    return BKCrypto::Base64Crypto::Encode(text);
}

class SocialTest : public PlayTest
{
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        // The index operator makes the record, and it gets its id before the sprite for the same
        // id is created below.
        RoleData& other = SessionData::OtherRoles()[OtherID];
        other.RoleID = OtherID;
        m_OtherView = std::make_shared<WorldTesting::RecordingRoleView>("Other");
        m_Other = GSprite::Create<GRole>(OtherID, m_OtherView);
    }
    // Uses at(), so a record that has gone throws instead of being quietly made anew and checked
    // as an empty one.
    RoleData& Other() { return SessionData::OtherRoles().at(OtherID); }

    // Shared with the role, so the test can read the calls the role made on it.
    std::shared_ptr<WorldTesting::RecordingRoleView> m_OtherView;
    std::shared_ptr<GRole> m_Other;
};

TEST_F(SocialTest, FactionChangesAreToldOnceARoleHadOne)
{
    // With -1 as the old faction, the change to 2 is silent. The next one, from 2 to 3, is told as
    // id:old:new, "77:2:3".
    Other().FactionID = -1;
    Text(Cmd::CMD_UPDATE_FACTION, "77:2");
    EXPECT_THAT(Events(), IsEmpty()) << "a first faction";
    Text(Cmd::CMD_UPDATE_FACTION, "77:3");
    EXPECT_THAT(Events(), ElementsAre("4 77:2:3"));
    Role().QuickSkills = "keep";
    Role().FactionID = 1;
    // The id is stored and the event told even though the registry knows no faction 4242; just the
    // quick skills are left as they were.
    Text(Cmd::CMD_UPDATE_FACTION, "1001:4242");
    EXPECT_EQ(Role().QuickSkills, "keep") << "a faction without registry data";
    EXPECT_THAT(Events(), ElementsAre("4 1001:1:4242"));
    EXPECT_EQ(Role().FactionID, 4242);
}

TEST_F(SocialTest, TheLeadersNewFactionWritesItsQuickSkillsInTheTemplatesOrder)
{
    Stage::Testing::BundleBuilder config("Config");
    // Key 1 stands second with value 10 and comes again last with 11. The result holds it once,
    // still second, as 1_11, and the keys are not sorted: 3 stays in front.
    config.Text("Config/Progression/Factions.xml",
                R"(<Factions><Faction ID="5" Name="Nga My" BlinkSkill="0" BookIDs="" Series="" )"
                R"(InitQuickSkills="3_30;1_10;2_20;1_11" F1Skills="" LeapActions=""/></Factions>)");
    Brannock::Engine::Managers::FactionManager::ReadData(config.Load());
    Text(Cmd::CMD_UPDATE_FACTION, "1001:5");
    EXPECT_EQ(Role().QuickSkills, "3_30;1_11;2_20") << "a repeated key keeps its first place and its last value";
    Role().QuickSkills = "keep";
    Text(Cmd::CMD_UPDATE_FACTION, "77:5");
    EXPECT_EQ(Role().QuickSkills, "keep") << "another role's faction";
}

TEST_F(SocialTest, StallsOpenAndCloseWithTheirKind)
{
    Text(Cmd::CMD_STALL_ACTION, "77:" + B64("Sạp Lan"));
    EXPECT_EQ(Other().StallName, "Sạp Lan");
    Text(Cmd::CMD_STALL_ACTION, "77:");
    EXPECT_EQ(Other().StallName, "");
    // The fixture makes no record for 4242. Its two messages follow an open and a close for 77,
    // and the four together leave three events.
    Text(Cmd::CMD_STALL_ACTION, "4242:" + B64("x"));
    Text(Cmd::CMD_STALL_ACTION, "4242:");
    EXPECT_THAT(Events(), ElementsAre("49 1:0", "49 2:0", "49 1:1"));
}

TEST_F(SocialTest, MarksOnTheNamePlate)
{
    // Drops whatever setting up the role logged, so the list below holds just the calls these
    // messages cause.
    m_OtherView->Log.clear();
    Text(Cmd::CMD_UPDATE_GUILD_NOTIFY, "77:5:2:Bang Chủ");
    Text(Cmd::CMD_ALLIES_NOTIFY, "77:8:true:3:4");
    Text(Cmd::CMD_PK_VALUE, "77:12");
    // The trader state shows in the record alone; the expected log has nothing between the PK
    // value and the animated title.
    Text(Cmd::CMD_UPDATE_TRADER_STATE, "77:1");
    Text(Cmd::CMD_UPDATE_ROLE_ANIMATED_TITLE, "77:6");
    Text(Cmd::CMD_UPDATE_OBJECT_TITLE, "77:0:" + B64("Tạm") + ":" + B64("Tài trợ"));
    Text(Cmd::CMD_UPDATE_INVISIBLE_STATE, "77:1");
    EXPECT_EQ(Other().GuildTitle, "Bang Chủ");
    EXPECT_EQ(Other().GuildID, 5);
    EXPECT_EQ(Other().GuildRank, 2);
    EXPECT_TRUE(Other().IsAlliesHost);
    EXPECT_EQ(Other().AlliesIcon, 3);
    EXPECT_EQ(Other().PKValue, 12);
    EXPECT_TRUE(Other().IsTrader);
    EXPECT_EQ(Other().AnimatedTitleID, 6);
    EXPECT_EQ(Other().TemporaryTitle, "Tạm");
    EXPECT_EQ(Other().SponsorTitle, "Tài trợ");
    EXPECT_TRUE(Other().IsInvisibility);
    EXPECT_THAT(m_OtherView->Log,
                ElementsAre("SetGuildTitle Bang Chủ", "SetAlliesIconBorder 3 4", "SetPKValue 12", "SetAnimatedTitle 6",
                            "SetTitle ", "SetTemporaryTitle Tạm", "SetSponsorTitle Tài trợ", "Invisible"))
        << "a standing role's run is not restarted";

    // A bad field changes nothing.
    Text(Cmd::CMD_ALLIES_NOTIFY, "77:9:yes:3:4");
    // The new id 9 comes before the bad "yes" and is itself readable, yet 8 stays: the fields are
    // all parsed before one is stored.
    EXPECT_EQ(Other().AlliesID, 8);
    Text(Cmd::CMD_UPDATE_NAME, "77:" + B64("Tên Mới"));
    EXPECT_EQ(Other().RoleName, "Tên Mới");
}

TEST_F(SocialTest, ReputesAndOwnedTitles)
{
    Text(Cmd::CMD_REPUTE_ACTION, "0:4:10");
    Text(Cmd::CMD_REPUTE_ACTION, "1:4:25");
    Text(Cmd::CMD_REPUTE_ACTION, "3:4:99");
    // The last message, with action 3, neither changes the value 25 nor tells an event.
    EXPECT_EQ(Role().Reputes->at(4), 25);
    Text(Cmd::CMD_TITLE_ACTION, "0:7");
    Text(Cmd::CMD_TITLE_ACTION, "0:7");
    Text(Cmd::CMD_TITLE_ACTION, "1:7");
    Text(Cmd::CMD_TITLE_ACTION, "2:7");
    // Title 7 was sent twice with action 0 and is held once, though event 55 is told both times.
    EXPECT_THAT(*Role().Titles, ElementsAre(7));
    EXPECT_THAT(Events(), ElementsAre("52 4:10", "54 4:25", "55 7", "55 7", "56 7"));

    // Without a map shown they wait.
    Brannock::Game::Objects::GScene::Current()->Leader = nullptr;
    // The earlier events were already read above, so an empty list here speaks of this message
    // alone.
    Text(Cmd::CMD_TITLE_ACTION, "0:8");
    EXPECT_THAT(Events(), IsEmpty());
}

} // namespace
} // namespace EventsTesting
