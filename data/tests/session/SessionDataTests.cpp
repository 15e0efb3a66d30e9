/*
 * Exercises the static session store: the maps of world objects keyed by scene ID, and the single
 * values that describe the connection and the leader. ClearData empties the maps but leaves those
 * single values alone, while ClientState::ResetAll brings everything checked here back to its
 * starting state. Because the store is static, the fixture resets it around each test.
 */
#include "data/session/SessionData.h"
#include "foundation/runtime/ClientState.h"

#include <gtest/gtest.h>

namespace
{

using namespace Brannock::Engine::Logic;
using namespace Brannock::Game::Network::Data;
using Brannock::Engine::Network::TCPGameConnectType;

// Gives the scene pointer something to point at. The tests compare only its identity, so the
// overrides report that there is no leader, sound data or map.
class StubScene : public Brannock::Game::Objects::GSceneBase
{
public:
    std::optional<Stage::Vector2> LeaderPosition() const override { return std::nullopt; }
    const Brannock::Game::Objects::AreaSoundsData* AreaSounds() const override { return nullptr; }
    Brannock::Game::Components::Map* Map3DObject() const override { return nullptr; }
};

// Resets on both sides: before, so that a test does not inherit values left by other tests in the
// same process, and after, so that it leaves none behind. StartsWithoutASession depends on the
// first of these.
class SessionDataTest : public ::testing::Test
{
protected:
    void SetUp() override { Brannock::Engine::Utilities::ClientState::ResetAll(); }
    void TearDown() override { Brannock::Engine::Utilities::ClientState::ResetAll(); }
};

// The scene ID is the role ID plus a fixed base: 1060000000 + 25 = 1060000025, and FromPetSceneID
// takes the base off again. The map is keyed by the sum, so looking up the bare 25 finds nothing.
TEST_F(SessionDataTest, PetsAreKeyedByTheirSceneID)
{
    EXPECT_EQ(SessionData::ScenePetRoleID, 1060000000);
    PetDataMini pet;
    pet.RoleID = 25;
    SessionData::Pets()[SessionData::ToPetSceneID(pet.RoleID)] = pet;
    ASSERT_TRUE(SessionData::Pets().contains(1060000025));
    EXPECT_EQ(SessionData::FromPetSceneID(1060000025), 25);
    EXPECT_FALSE(SessionData::Pets().contains(25));
}

TEST_F(SessionDataTest, ARepeatedIDReplacesTheRecord)
{
    GC_MonsterData first;
    first.RoleID = 7;
    first.HP = 100;
    GC_MonsterData second = first;
    second.HP = 40;
    SessionData::Monsters()[7] = first;
    // Assigning through the index operator overwrites the entry; an insert would have kept the
    // first record with its 100 HP.
    SessionData::Monsters()[7] = second;
    ASSERT_EQ(SessionData::Monsters().size(), 1u);
    EXPECT_EQ(SessionData::Monsters().at(7).HP, 40);
}

TEST_F(SessionDataTest, ClearDataEmptiesOnlyTheWorldObjectMaps)
{
    auto leader = std::make_shared<RoleData>();
    SessionData::SetRoleData(leader);
    auto scene = std::make_shared<StubScene>();
    SessionData::SetScene(scene);
    SessionData::SetServerIP("127.0.0.1");
    SessionData::SetServerPort(4000);
    SessionData::SetType(TCPGameConnectType::SWITCH_SERVER);
    SessionData::SetRandomKey(99);
    SessionData::SetTotalReconnectedTimes(2);
    SessionData::SetFirstInit(true);
    SessionData::SetWaitingChangeMap(true);
    // Remembers where the map lives, to show later that clearing empties it in place and does not
    // put another map there. Code that holds a reference to it can go on using it.
    auto* const mapsBefore = &SessionData::Monsters();

    // Puts one entry in each map, so that a map left out of ClearData would show up as not empty.
    SessionData::OtherRoles()[1] = RoleData{};
    SessionData::DecoBots()[2] = RoleData{};
    SessionData::Monsters()[3] = GC_MonsterData{};
    SessionData::NPCs()[4] = GC_NPCData{};
    SessionData::MovingNPCs()[5] = GC_MovingNPCData{};
    SessionData::Pets()[6] = PetDataMini{};
    SessionData::WildPets()[7] = GC_WildPetData{};
    SessionData::GrowPoints()[8] = GC_GrowPointData{};
    SessionData::ItemPacks()[9] = GC_ItemPackData{};
    SessionData::Portals()[10] = GC_PortalData{};
    SessionData::Traps()[11] = GC_TrapData{};
    SessionData::Marks()[12] = GC_MarkData{};
    SessionData::Puppets()[13] = GC_PuppetData{};

    SessionData::ClearData();

    EXPECT_TRUE(SessionData::OtherRoles().empty() && SessionData::DecoBots().empty() &&
                SessionData::Monsters().empty() && SessionData::NPCs().empty() && SessionData::MovingNPCs().empty() &&
                SessionData::Pets().empty() && SessionData::WildPets().empty() && SessionData::GrowPoints().empty() &&
                SessionData::ItemPacks().empty() && SessionData::Portals().empty() && SessionData::Traps().empty() &&
                SessionData::Marks().empty() && SessionData::Puppets().empty());
    EXPECT_EQ(&SessionData::Monsters(), mapsBefore);
    EXPECT_EQ(SessionData::RoleData(), leader);
    EXPECT_EQ(SessionData::Scene(), scene);
    EXPECT_EQ(SessionData::ServerIP(), "127.0.0.1");
    EXPECT_EQ(SessionData::ServerPort(), 4000);
    EXPECT_EQ(SessionData::Type(), TCPGameConnectType::SWITCH_SERVER);
    EXPECT_EQ(SessionData::RandomKey(), 99);
    EXPECT_EQ(SessionData::TotalReconnectedTimes(), 2);
    EXPECT_TRUE(SessionData::FirstInit());
    EXPECT_TRUE(SessionData::WaitingChangeMap());
}

TEST_F(SessionDataTest, StartsWithoutASession)
{
    EXPECT_EQ(SessionData::RoleData(), nullptr);
    EXPECT_EQ(SessionData::Scene(), nullptr);
    // Tests for an absent value, which is a different state from an address that is set but empty.
    EXPECT_FALSE(SessionData::ServerIP().has_value());
    EXPECT_FALSE(SessionData::TokenFireBase().has_value());
    EXPECT_EQ(SessionData::Type(), TCPGameConnectType::CONNECT_DYNAMIC);
    // Pins the number behind the name; reordering the enumeration would change it without breaking
    // the other checks.
    EXPECT_EQ(static_cast<int>(TCPGameConnectType::SWITCH_SERVER), 1);
    EXPECT_EQ(SessionData::RandomKey(), 0);
    EXPECT_FALSE(SessionData::FirstInit());
    EXPECT_FALSE(SessionData::WaitingChangeMap());
}

} // namespace
