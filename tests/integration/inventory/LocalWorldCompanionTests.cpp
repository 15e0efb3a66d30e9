// The leader's buffs, pets, puppet and faction, the NPC's task mark and the other role's chat against the local
// world: the server's events reach the session and the world objects of their kinds, and the remove-buff
// request reaches the server, which removes only a buff it gave.
#include "events/TCPGameEventProcessor.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "tools/localworld/LocalCompanions.h"
#include "tools/localworld/LocalInventory.h"
#include "world/creatures/GPet.h"
#include "world/npcs/GNPC.h"
#include "world/npcs/GPuppet.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Network::TCPGameEventProcessor;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::GScene;
using Brannock::Game::Objects::GSprite;
using LocalWorld::LocalCompanions;
using LocalWorld::LocalGameServer;
using LocalWorld::LocalInventory;
namespace Data = Brannock::Game::Network::Data;

// Adds a listening script to the entered game, so a test can check an event on both sides: the
// session and world objects it changes, and the code the Lua scripts hear.
class LocalWorldCompanionTest : public IntegrationTesting::LocalWorldFixture
{
protected:
    // The steps build on each other: the base starts the world, the game is entered, and the NPC
    // must be found before a test uses it. The chunk runs last, so its list starts empty and holds
    // only codes heard after entry.
    void SetUp() override
    {
        LocalWorldFixture::SetUp();
        EnterTheGame();
        ASSERT_TRUE(Play(
            []
            { return ObjectManager::FindSprite<Brannock::Game::Objects::GNPC>(LocalGameServer::NpcID) != nullptr; }));
        // The scripts' event entry keeps the code of every event it hears.
        const auto result = Brannock::LuaSystem::Binding::RunChunk(
            Brannock::LuaSystem::LuaSystemManager::LuaEnv(),
            "events = {} function ReceiveEvent(code, data) events[#events + 1] = code end", "=events");
        ASSERT_TRUE(result.Ok()) << result.Error();
    }
    void TearDown() override
    {
        // The script environment is shut down before the base's teardown, the reverse of the
        // setup.
        Brannock::LuaSystem::LuaSystemManager::Shutdown();
        LocalWorldFixture::TearDown();
    }
    // Dereferences the session's role data unchecked, so it may be called only once the game has
    // been entered.
    static Data::RoleData& Role() { return *SessionData::RoleData(); }
    // Whether the scripts heard an event of the code.
    static bool Heard(int code)
    {
        lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
        // The list is never cleared, so a code counts as heard whenever it came after SetUp. With
        // {23, 50}, Heard(50) reads 23 at index 1 and 50 at index 2, then stops; Lua lists start
        // at 1.
        lua_getglobal(L, "events");
        bool heard = false;
        const auto count = static_cast<int>(lua_rawlen(L, -1));
        for (int i = 1; i <= count && !heard; ++i)
        {
            lua_rawgeti(L, -1, i);
            heard = lua_tointeger(L, -1) == code;
            // Popping the value puts the table back on top for the next lua_rawgeti; the pop after
            // the loop removes the table, so the shared stack ends as it began.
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
    // Read once without waiting: the scripts must have heard the code by the time the pet shows in
    // the session.
    EXPECT_TRUE(Heard(23));
    m_Local.Game.SetCarriablePets(4);
    ASSERT_TRUE(Play([] { return Role().TotalCarriablePets == 4; }));

    const auto npc = ObjectManager::FindSprite<Brannock::Game::Objects::GNPC>(LocalGameServer::NpcID);
    m_Local.Game.MarkNpcTask(2);
    ASSERT_TRUE(Play([&] { return npc->TaskState() == 2; }));

    // The chat is followed only through the scripts, so the wait is on the code itself.
    m_Local.Game.SendChat(1, "Xin chào");
    ASSERT_TRUE(Play([] { return Heard(50); }));

    // A pet's world object goes by a scene ID derived from its pet ID, so the plain pet ID serves
    // for the session check and this one for the lookup.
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
    // Nothing waits for the attack itself: the faction wait below plays the client on, and the
    // refusal and exception checks at the end cover it.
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
    // Checked before the second request, which is meant to be refused: with the list empty here,
    // the front entry read below must come from that request.
    EXPECT_TRUE(m_Local.Game.Refusals().empty());

    TCPGameEventProcessor::SendRemoveBuff(77);
    ASSERT_TRUE(Play([this] { return !m_Local.Game.Refusals().empty(); }));
    EXPECT_NE(m_Local.Game.Refusals().front().find("a buff this server never gave the leader"), std::string::npos);
}

} // namespace
