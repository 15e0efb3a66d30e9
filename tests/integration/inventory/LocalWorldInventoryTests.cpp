// The leader's belongings and looks against the local world: an item picked up from a pack and put on
// rebuilds the weapon, the other role's equipment change rebuilds it, and every request the client sends
// reaches the server as its exact text.
#include "data/items/ItemManager.h"
#include "events/TCPGameEventProcessor.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "net/TCPGame.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/tests/WorldTestSupport.h"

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
using Brannock::Game::Objects::WorldSeams;
using LocalWorld::LocalGameServer;
using LocalWorld::LocalInventory;

// The leader and other roles as plain roles; every model rebuild written down.
class RecordingLoaders final : public Brannock::Game::Objects::ILeaderLoader,
                               public Brannock::Game::Objects::IRoleLoader
{
public:
    void LoadLeader(GScene& scene, std::int32_t mount) override
    {
        Note("leader mount " + std::to_string(mount));
        const auto& role = SessionData::RoleData();
        auto leader = GSprite::Create<GRole>(role->RoleID, std::make_shared<WorldTesting::RecordingRoleView>("Leader"));
        leader->SetPosition({static_cast<float>(role->PosX), static_cast<float>(role->PosY)});
        scene.Leader = leader;
    }
    void LoadOtherRole(GScene&, const Brannock::Game::Network::Data::RoleData& record) override
    {
        Note("role " + std::to_string(record.RoleID));
        GSprite::Create<GRole>(record.RoleID, std::make_shared<WorldTesting::RecordingRoleView>("Other"));
    }
    void LoadRoleWeapon(Stage::SceneObject&, const Brannock::Game::Network::Data::RoleData* record) override
    {
        Note("weapon " + std::to_string(record == nullptr ? -1 : record->RoleID));
    }
    void LoadRoleSoul(Stage::SceneObject&, const Brannock::Game::Network::Data::RoleData*) override {}
    void LoadRoleWings(Stage::SceneObject&, const Brannock::Game::Network::Data::RoleData* record) override
    {
        Note("wings " + std::to_string(record == nullptr ? -1 : record->RoleID));
    }
    bool Saw(const std::string& line) const { return std::find(Log.begin(), Log.end(), line) != Log.end(); }
    std::vector<std::string> Log;

private:
    void Note(std::string line) { Log.push_back(std::move(line)); }
};

class LocalWorldInventoryTest : public IntegrationTesting::LocalWorldFixture
{
protected:
    void SetUp() override
    {
        LocalWorldFixture::SetUp();
        // The sample's equipment templates (a hat 102, a cloth 105).
        Brannock::Engine::Managers::ItemManager::ReadData(
            Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Config.native3d"));
        WorldSeams& seams = WorldSeams::Get();
        m_Loaders = std::make_shared<RecordingLoaders>();
        seams.Leader = m_Loaders;
        seams.Roles = m_Loaders;
        TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
        ASSERT_TRUE(Play([this] { return Leader() != nullptr; }));
    }

    static Brannock::Game::Network::Data::RoleData& Role() { return *SessionData::RoleData(); }
    static bool Holds(std::int32_t id, std::int32_t site)
    {
        const auto& items = Role().Items;
        return items && items->contains(id) && items->at(id)->Site == site;
    }

    // The accepted commands of these s_Kinds, "cmd text", in arrival order.
    std::vector<std::string> Sent() const
    {
        static const std::vector<int> s_Kinds = {48, 54, 58, 59, 60, 62, 94, 96, 98, 103, 104};
        std::vector<std::string> texts;
        for (const auto& command : m_Local.Game.PlayCommands())
        {
            if (std::find(s_Kinds.begin(), s_Kinds.end(), command.Cmd) != s_Kinds.end())
            {
                texts.push_back(std::to_string(command.Cmd) + " " + command.Text);
            }
        }
        return texts;
    }

    std::shared_ptr<RecordingLoaders> m_Loaders;
};

TEST_F(LocalWorldInventoryTest, AnItemPickedUpAndPutOnRebuildsTheWeapon)
{
    m_Local.Game.OpenItemPack();
    TCPGameEventProcessor::SendPickUpItemFromItemPack(LocalInventory::ItemPackID, 0, -1);
    ASSERT_TRUE(Play([] { return Holds(LocalInventory::PackedItemID, LocalInventory::BagSite); }));
    EXPECT_FALSE(m_Loaders->Saw("weapon " + std::to_string(Role().RoleID)));

    m_Local.Game.EquipItem(LocalInventory::PackedItemID, 0);
    ASSERT_TRUE(Play([] { return Holds(LocalInventory::PackedItemID, 0); }));
    EXPECT_TRUE(m_Loaders->Saw("weapon " + std::to_string(Role().RoleID)));

    m_Local.Game.RemoveItem(LocalInventory::PackedItemID);
    ASSERT_TRUE(Play([] { return !Role().Items->contains(LocalInventory::PackedItemID); }));
    m_Local.Game.SetMoney(5, 77);
    ASSERT_TRUE(Play([] { return Role().GuildMoney == 77; }));
    EXPECT_THAT(Sent(), testing::ElementsAre("48 5001:0:-1"));
    EXPECT_TRUE(m_Local.Game.Refusals().empty());
}

TEST_F(LocalWorldInventoryTest, TheOtherRolesEquipmentChangeRebuildsIt)
{
    ASSERT_TRUE(Play([] { return ObjectManager::FindSprite<GRole>(LocalGameServer::OtherRoleID) != nullptr; }));
    m_Local.Game.ChangeOtherRoleEquips({102, 105});
    ASSERT_TRUE(Play(
        []
        {
            const auto& items = SessionData::OtherRoles().at(LocalGameServer::OtherRoleID).Items;
            return items && items->size() == 2;
        }));
    EXPECT_TRUE(m_Loaders->Saw("role " + std::to_string(LocalGameServer::OtherRoleID)));
    const auto& items = *SessionData::OtherRoles().at(LocalGameServer::OtherRoleID).Items;
    EXPECT_EQ(items.at(1)->Position, 1);
    EXPECT_EQ(items.at(2)->Position, 2);

    m_Local.Game.OpenOtherStall("Sạp Lan");
    ASSERT_TRUE(Play([] { return SessionData::OtherRoles().at(LocalGameServer::OtherRoleID).StallName == "Sạp Lan"; }));
}

TEST_F(LocalWorldInventoryTest, EveryRequestReachesTheServerAsItsExactText)
{
    m_Local.Game.AssignTask();
    ASSERT_TRUE(Play([] { return Role().Tasks && Role().Tasks->contains(LocalInventory::TaskID); }));
    m_Local.Game.SendCaptcha();
    TCPGameEventProcessor::SendGetPetList();
    TCPGameEventProcessor::SendAbandonTask(LocalInventory::TaskID);
    EXPECT_FALSE(TCPGameEventProcessor::SendAnswerCaptcha("B2:x")) << "a separator in the answer is refused";
    EXPECT_TRUE(TCPGameEventProcessor::SendAnswerCaptcha(LocalInventory::CaptchaRightAnswer));
    TCPGameEventProcessor::SendAddAvarta(3);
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
    ASSERT_TRUE(Play([this] { return Sent().size() == 14; }));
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
    TCPGameEventProcessor::SendAbandonTask(99);
    ASSERT_TRUE(Play([this] { return !m_Local.Game.Refusals().empty(); }));
    EXPECT_NE(m_Local.Game.Refusals().front().find("task this server gave"), std::string::npos);
}

} // namespace
