// The leader's belongings and looks against the local world, through the whole client: an item picked up
// from a pack and put on is worn, the other role's equipment change rebuilds
// that role, and every request the client sends reaches the server as its exact text.
#include "data/items/ItemManager.h"
#include "events/TCPGameEventProcessor.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "net/TCPGame.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Network::TCPGame;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Logic::StoryBoardManager;
using Brannock::Game::Network::TCPGameEventProcessor;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::GScene;
using Brannock::Game::Objects::GSprite;
using LocalWorld::LocalGameServer;
using LocalWorld::LocalInventory;

// Starts each test inside the game and gives it two views of an exchange: what the session's role
// now holds, and the exact texts of the inventory requests the server accepted.
class LocalWorldInventoryTest : public IntegrationTesting::LocalWorldFixture
{
protected:
    void SetUp() override
    {
        LocalWorldFixture::SetUp();
        EnterTheGame();
    }

    static Brannock::Game::Network::Data::RoleData& Role() { return *SessionData::RoleData(); }
    // False while the role has no item list or lacks the item; the order of the checks keeps at()
    // from throwing, so a wait can poll this before the item arrives.
    static bool Holds(std::int32_t id, std::int32_t site)
    {
        const auto& items = Role().Items;
        return items && items->contains(id) && items->at(id)->Site == site;
    }

    // The accepted commands of these s_Kinds, "cmd text", in arrival order.
    std::vector<std::string> Sent() const
    {
        // Only these commands are compared, so other traffic from the client can't upset the exact
        // lists. A test for a further request needs its command number here, or the request goes
        // unseen.
        static const std::vector<int> s_Kinds = {48, 54, 58, 59, 60, 62, 94, 96, 98, 103, 104};
        std::vector<std::string> texts;
        for (const auto& command : m_Local.Game.PlayCommands())
        {
            if (std::find(s_Kinds.begin(), s_Kinds.end(), command.Cmd) != s_Kinds.end())
            {
                // A command without text keeps the blank after its number, which is why expected
                // entries such as "58 " end in one.
                texts.push_back(std::to_string(command.Cmd) + " " + command.Text);
            }
        }
        return texts;
    }
};

TEST_F(LocalWorldInventoryTest, AnItemPickedUpIsPutOnAndTakenOff)
{
    // The server opens the pack first, so that the pick-up names one it has offered.
    m_Local.Game.OpenItemPack();
    TCPGameEventProcessor::SendPickUpItemFromItemPack(LocalInventory::ItemPackID, 0, -1);
    ASSERT_TRUE(Play([] { return Holds(LocalInventory::PackedItemID, LocalInventory::BagSite); }));

    m_Local.Game.EquipItem(LocalInventory::PackedItemID, 0);
    // Worn: the leader's model takes its weapon again (the sample has no weapon model to show).
    ASSERT_TRUE(Play([] { return Holds(LocalInventory::PackedItemID, 0); }));

    m_Local.Game.RemoveItem(LocalInventory::PackedItemID);
    // Items is dereferenced without a check because the waits above have already found the item in
    // it.
    ASSERT_TRUE(Play([] { return !Role().Items->contains(LocalInventory::PackedItemID); }));
    m_Local.Game.SetMoney(5, 77);
    ASSERT_TRUE(Play([] { return Role().GuildMoney == 77; }));
    // The pick-up is the only listed request the client makes: pack 5001, then the 0 and -1 passed
    // above. Equipping, removal and money are started from the server's side and add no entry.
    EXPECT_THAT(Sent(), testing::ElementsAre("48 5001:0:-1"));
    EXPECT_TRUE(m_Local.Game.Refusals().empty());
}

TEST_F(LocalWorldInventoryTest, TheOtherRolesEquipmentChangeRebuildsIt)
{
    ASSERT_TRUE(Play([] { return ObjectManager::FindSprite<GRole>(LocalGameServer::OtherRoleID) != nullptr; }));
    // Taken before the change, as the rebuild is recognised by a different object under the same
    // ID.
    const auto before = ObjectManager::FindSprite<GRole>(LocalGameServer::OtherRoleID);
    m_Local.Game.ChangeOtherRoleEquips({102, 105});
    // The session's data is awaited first, then the new object.
    ASSERT_TRUE(Play(
        []
        {
            const auto& items = SessionData::OtherRoles().at(LocalGameServer::OtherRoleID).Items;
            return items && items->size() == 2;
        }));
    // The role is built again with its new looks.
    ASSERT_TRUE(Play(
        [&]
        {
            // The role may be absent while it is being replaced; a null result just keeps the wait
            // going.
            const auto now = ObjectManager::FindSprite<GRole>(LocalGameServer::OtherRoleID);
            return now != nullptr && now != before;
        }));
    const auto& items = *SessionData::OtherRoles().at(LocalGameServer::OtherRoleID).Items;
    // The two new items are keyed 1 and 2, and each one's Position must match its key.
    EXPECT_EQ(items.at(1)->Position, 1);
    EXPECT_EQ(items.at(2)->Position, 2);

    m_Local.Game.OpenOtherStall("Sạp Lan");
    ASSERT_TRUE(Play([] { return SessionData::OtherRoles().at(LocalGameServer::OtherRoleID).StallName == "Sạp Lan"; }));
}

TEST_F(LocalWorldInventoryTest, EveryRequestReachesTheServerAsItsExactText)
{
    // The task and the captcha come from the server first, because it refuses to abandon a task it
    // never gave. The wait makes sure the task has reached the session before it is abandoned.
    m_Local.Game.AssignTask();
    ASSERT_TRUE(Play([] { return Role().Tasks && Role().Tasks->contains(LocalInventory::TaskID); }));
    m_Local.Game.SendCaptcha();
    TCPGameEventProcessor::SendGetPetList();
    TCPGameEventProcessor::SendAbandonTask(LocalInventory::TaskID);
    EXPECT_FALSE(TCPGameEventProcessor::SendAnswerCaptcha("B2:x")) << "a separator in the answer is refused";
    EXPECT_TRUE(TCPGameEventProcessor::SendAnswerCaptcha(LocalInventory::CaptchaRightAnswer));
    TCPGameEventProcessor::SendAddAvarta(3);
    // The colon separates fields in the request text, so a colour containing one is turned down
    // before sending, like the captcha answer above.
    EXPECT_FALSE(TCPGameEventProcessor::SendAddHairColor("#FF:0AA"));
    EXPECT_TRUE(TCPGameEventProcessor::SendAddHairColor("#FF00AA"));
    TCPGameEventProcessor::SendChangeHair(4);
    TCPGameEventProcessor::SendGetAppearanceData();
    TCPGameEventProcessor::SendToggleActiveFashionState();
    TCPGameEventProcessor::SendToggleActiveWeaponVisualState();
    TCPGameEventProcessor::SendSetWeaponVisual(44);
    TCPGameEventProcessor::SendSetWings(5, 6);
    TCPGameEventProcessor::SendRemoveWing(5);
    TCPGameEventProcessor::SendToggleRideState(3);
    TCPGameEventProcessor::SendChangeCurrentTitle(2);
    // Sixteen requests are made and two are refused on the client, which leaves fourteen. Had a
    // refused one been sent, the count or the list below would not match.
    ASSERT_TRUE(Play([this] { return Sent().size() == 14; }));
    // The entries follow the order of the calls. Several calls share command 60 and differ in the
    // first field: SendAddAvarta(3) gives "60 0:3" and SendChangeHair(4) gives "60 9:4". Command
    // 98 does the same for wings, with 3 for setting and 1 for removing.
    EXPECT_THAT(Sent(), testing::ElementsAre("58 ", "54 1", "96 B2", "60 0:3", "60 2:#FF00AA", "60 9:4",
                                             "60 12:", "62 ", "103 ", "104 44", "98 3:5:6", "98 1:5", "59 3", "94 2"));
    EXPECT_TRUE(m_Local.Game.Refusals().empty());

    // The server's answers came back.
    ASSERT_TRUE(Play([] { return Role().IsRiding && Role().CurrentTitleID == 2; }));
    EXPECT_TRUE(Role().Pets->contains(LocalInventory::PetID));
    EXPECT_FALSE(Role().Tasks->contains(LocalInventory::TaskID));
    EXPECT_EQ(Role().HairID, 4);
    EXPECT_TRUE(Role().ActiveFashion);
    EXPECT_TRUE(Role().ActiveWeaponVisual);
    EXPECT_EQ(Role().CurrentWeaponVisualDBID, 44);
    EXPECT_TRUE(Role().Wings->empty()) << "the last wing action took them off";
    EXPECT_EQ(Role().CurrentMountSlot, -1) << "the leader holds no mount of that kind";
}

TEST_F(LocalWorldInventoryTest, TheServerRefusesWhatItNeverOfferedLoudly)
{
    // Task 99 was never assigned. The client sends the request anyway, so the refusal comes from
    // the server and has to be waited for.
    TCPGameEventProcessor::SendAbandonTask(99);
    ASSERT_TRUE(Play([this] { return !m_Local.Game.Refusals().empty(); }));
    EXPECT_NE(m_Local.Game.Refusals().front().find("task this server gave"), std::string::npos);
}

} // namespace
