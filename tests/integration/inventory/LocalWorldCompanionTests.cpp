// The leader's buffs, pets, puppet and faction, the NPC's task mark and the other role's chat against the local
// world: the server's events reach the session and the world objects of their kinds, and the remove-buff
// request reaches the server, which removes only a buff it gave.
#include "data/records/GC_NPCData.h"
#include "data/records/GC_PuppetData.h"
#include "data/records/PetDataMini.h"
#include "events/TCPGameEventProcessor.h"
#include "net/TCPGame.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "testsupport/stage/BundleBuilder.h"
#include "tools/localworld/LocalCompanions.h"
#include "tools/localworld/LocalInventory.h"
#include "world/creatures/GPet.h"
#include "world/creatures/Pet.h"
#include "world/creatures/Puppet.h"
#include "world/npcs/GNPC.h"
#include "world/npcs/GPuppet.h"
#include "world/npcs/INPCView.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Network::TCPGame;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Network::TCPGameEventProcessor;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::GScene;
using Brannock::Game::Objects::GSprite;
using LocalWorld::LocalCompanions;
using LocalWorld::LocalGameServer;
using LocalWorld::LocalInventory;
namespace Data = Brannock::Game::Network::Data;

// An NPC's view that shows nothing.
class QuietNPCView final : public Brannock::Game::Objects::INPCView
{
public:
    QuietNPCView() : m_Object(WorldTesting::NewObject("NPC")) {}
    Stage::Ref<Stage::SceneObject> Object() const override { return m_Object; }
    void SetReferenceObject(const std::weak_ptr<GSprite>&) override {}
    void SetName(const std::string&) override {}
    void SetTitle(const std::string&) override {}
    void SetUIHeaderOffset(Stage::Vector2) override {}
    void DisplayChat(const std::string&) override {}
    void DoIdle() override {}

private:
    Stage::Ref<Stage::SceneObject> m_Object;
};

// The plain stand-ins, with the NPC, the pets and the puppet as objects of their own kinds (without models).
class KindSpawners final : public Brannock::Game::Network::IObjectSpawners
{
public:
    void LoadNPC(const Data::GC_NPCData& npc) override
    {
        GSprite::Create<Brannock::Game::Objects::GNPC>(npc.RoleID, npc.ResID, std::make_shared<QuietNPCView>());
    }
    void LoadPet(const Data::PetDataMini& pet) override
    {
        auto& view = Stage::Scene::CreateObject("Pet").AddComponent<Brannock::Game::Components::Pet>();
        GSprite::Create<Brannock::Game::Objects::GPet>(pet.RoleID, pet.ResID, &view);
        TCPGameEventProcessor::SendObjectLoadAlready(pet.RoleID);
    }
    void LoadPuppet(const Data::GC_PuppetData& puppet) override
    {
        auto& view = Stage::Scene::CreateObject("Puppet").AddComponent<Brannock::Game::Components::Puppet>();
        GSprite::Create<Brannock::Game::Objects::GPuppet>(puppet.RoleID, puppet.ResID, &view);
    }
    void LoadOtherRole(bool firstInit, const Data::RoleData& role) override { m_Plain.LoadOtherRole(firstInit, role); }
    void LoadMonster(const Data::GC_MonsterData& monster) override { m_Plain.LoadMonster(monster); }
    void LoadGrowPoint(const Data::GC_GrowPointData& point) override { m_Plain.LoadGrowPoint(point); }
    void LoadPortal(const Data::GC_PortalData& portal) override { m_Plain.LoadPortal(portal); }
    void LoadItemPack(const Data::GC_ItemPackData& pack) override { m_Plain.LoadItemPack(pack); }
    void LoadMovingNPC(const Data::GC_MovingNPCData& npc) override { m_Plain.LoadMovingNPC(npc); }
    void LoadTrap(const Data::GC_TrapData& trap) override { m_Plain.LoadTrap(trap); }
    void LoadWildPet(const Data::GC_WildPetData& pet) override { m_Plain.LoadWildPet(pet); }
    void LoadMark(const Data::GC_MarkData& mark) override { m_Plain.LoadMark(mark); }
    void LoadDecoBot(const Data::RoleData& bot) override { m_Plain.LoadDecoBot(bot); }

private:
    Brannock::Game::Network::PlainSpawners m_Plain;
};

class LocalWorldCompanionTest : public IntegrationTesting::LocalWorldFixture
{
protected:
    void SetUp() override
    {
        LocalWorldFixture::SetUp();
        Brannock::Game::Network::EventSeams::Get().Spawners = std::make_shared<KindSpawners>();
        Brannock::Game::Objects::WorldSeams::Get().Leader = std::make_shared<WorldTesting::TestLeaderLoader>();
        Stage::Testing::BundleBuilder scripts("Interface");
        scripts.Text("Scripts/Global.lua", "events = {} function ReceiveEvent(code, data) "
                                           "events[#events + 1] = code end");
        Brannock::LuaSystem::LuaSystemManager::LoadFromAssetBundle(scripts.Load());
        TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
        ASSERT_TRUE(Play(
            [this]
            {
                return Leader() != nullptr &&
                       ObjectManager::FindSprite<Brannock::Game::Objects::GNPC>(LocalGameServer::NpcID) != nullptr;
            }));
    }
    void TearDown() override
    {
        Brannock::LuaSystem::LuaSystemManager::Shutdown();
        LocalWorldFixture::TearDown();
    }
    static Data::RoleData& Role() { return *SessionData::RoleData(); }
    // Whether the scripts heard an event of the code.
    static bool Heard(int code)
    {
        lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
        lua_getglobal(L, "events");
        bool heard = false;
        const auto count = static_cast<int>(lua_rawlen(L, -1));
        for (int i = 1; i <= count && !heard; ++i)
        {
            lua_rawgeti(L, -1, i);
            heard = lua_tointeger(L, -1) == code;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return heard;
    }
};

TEST_F(LocalWorldCompanionTest, TheServersCompanionEventsReachTheSessionAndTheirObjects)
{
    m_Local.Game.AddPet("Sói con");
    ASSERT_TRUE(Play([] { return Role().Pets && Role().Pets->contains(LocalCompanions::NewPetID); }));
    EXPECT_TRUE(Heard(23));
    m_Local.Game.SetCarriablePets(4);
    ASSERT_TRUE(Play([] { return Role().TotalCarriablePets == 4; }));

    const auto npc = ObjectManager::FindSprite<Brannock::Game::Objects::GNPC>(LocalGameServer::NpcID);
    m_Local.Game.MarkNpcTask(2);
    ASSERT_TRUE(Play([&] { return npc->TaskState() == 2; }));

    m_Local.Game.SendChat(1, "Xin chào");
    ASSERT_TRUE(Play([] { return Heard(50); }));

    const int petObject = SessionData::ToPetSceneID(LocalInventory::PetID);
    m_Local.Game.ShowLeaderPet();
    ASSERT_TRUE(Play([&] { return Role().CurrentPetID == LocalInventory::PetID; }));
    const auto pet = ObjectManager::FindSprite<Brannock::Game::Objects::GPet>(petObject);
    ASSERT_NE(pet, nullptr);
    ASSERT_TRUE(Play([&] { return pet->LoadAlready; })) << "the pet's load report is answered";
    m_Local.Game.SetLeaderPetTitle(2);
    ASSERT_TRUE(Play([&] { return pet->TitleID() == 2; }));

    m_Local.Game.SummonPuppet();
    ASSERT_TRUE(Play(
        []
        { return ObjectManager::FindSprite<Brannock::Game::Objects::GPuppet>(LocalCompanions::PuppetID) != nullptr; }));
    m_Local.Game.PuppetAttack();

    m_Local.Game.ChangeFaction(LocalGameServer::OtherRoleID, 2);
    ASSERT_TRUE(Play([] { return SessionData::OtherRoles().at(LocalGameServer::OtherRoleID).FactionID == 2; }));
    EXPECT_TRUE(m_Local.Game.Refusals().empty());
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, ""), 0u) << ConsoleText();
}

TEST_F(LocalWorldCompanionTest, TheServerRemovesOnlyABuffItGave)
{
    m_Local.Game.GiveBuff(77);
    ASSERT_TRUE(Play([] { return Role().Buffs && Role().Buffs->contains(77); }));
    TCPGameEventProcessor::SendRemoveBuff(77);
    ASSERT_TRUE(Play([] { return !Role().Buffs->contains(77); }));
    EXPECT_TRUE(Heard(17));
    EXPECT_TRUE(m_Local.Game.Refusals().empty());

    TCPGameEventProcessor::SendRemoveBuff(77);
    ASSERT_TRUE(Play([this] { return !m_Local.Game.Refusals().empty(); }));
    EXPECT_NE(m_Local.Game.Refusals().front().find("a buff this server never gave the leader"), std::string::npos);
}

} // namespace
