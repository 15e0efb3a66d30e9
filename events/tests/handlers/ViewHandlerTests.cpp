#include "data/records/GC_NewObjects.h"
#include "data/records/RoleUpdateVision_Player.h"
#include "data/session/Global.h"
#include "data/settings/GameSetting.h"
#include "events/WorldSpawners.h"
#include "events/tests/support/EquipTemplates.h"
#include "events/tests/support/EventsFixture.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "render/creatures/MonsterRenderer.h"
#include "world/creatures/CreatureKinds.h"
#include "world/creatures/GMonster.h"
#include "world/creatures/GPet.h"
#include "world/creatures/Monster.h"
#include "world/creatures/Pet.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"

#include <gtest/gtest.h>

namespace EventsTesting
{
namespace
{
using namespace Brannock::Game::Network::Data;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Logic::StoryBoardManager;
using Brannock::Game::Network::IObjectSpawners;
using Brannock::Game::Objects::GMonster;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::GSprite;
using WorldTesting::MakeSprite;

// Fills in the id and leaves every other field at its default, which is enough where a test
// follows just storage, order or removal.
template <class T> std::shared_ptr<T> WithID(std::int32_t id)
{
    auto record = std::make_shared<T>();
    record->RoleID = id;
    return record;
}

// Writes down each spawn, and that the record was stored before it.
class RecordingSpawners final : public IObjectSpawners
{
public:
    // The one spawner that passes firstInit on, so a first sighting is noted as "role 7 first".
    void LoadOtherRole(bool firstInit, const RoleData& r) override
    {
        Note("role", r.RoleID, SessionData::OtherRoles().contains(r.RoleID), firstInit);
    }
    void LoadPet(const PetDataMini& r) override { Note("pet", r.RoleID, SessionData::Pets().contains(r.RoleID)); }
    void LoadNPC(const GC_NPCData& r) override { Note("npc", r.RoleID, SessionData::NPCs().contains(r.RoleID)); }
    void LoadMonster(const GC_MonsterData& r) override
    {
        Note("monster", r.RoleID, SessionData::Monsters().contains(r.RoleID));
    }
    void LoadGrowPoint(const GC_GrowPointData& r) override
    {
        Note("grow point", r.RoleID, SessionData::GrowPoints().contains(r.RoleID));
    }
    void LoadPortal(const GC_PortalData& r) override
    {
        Note("portal", r.RoleID, SessionData::Portals().contains(r.RoleID));
    }
    void LoadItemPack(const GC_ItemPackData& r) override
    {
        Note("item pack", r.RoleID, SessionData::ItemPacks().contains(r.RoleID));
    }
    void LoadMovingNPC(const GC_MovingNPCData& r) override
    {
        Note("moving npc", r.RoleID, SessionData::MovingNPCs().contains(r.RoleID));
    }
    void LoadTrap(const GC_TrapData& r) override { Note("trap", r.RoleID, SessionData::Traps().contains(r.RoleID)); }
    void LoadWildPet(const GC_WildPetData& r) override
    {
        Note("wild pet", r.RoleID, SessionData::WildPets().contains(r.RoleID));
    }
    void LoadMark(const GC_MarkData& r) override { Note("mark", r.RoleID, SessionData::Marks().contains(r.RoleID)); }
    void LoadPuppet(const GC_PuppetData& r) override
    {
        Note("puppet", r.RoleID, SessionData::Puppets().contains(r.RoleID));
    }
    // Deco bots arrive as GC_DecoBotData but reach the spawner as RoleData. The record is looked
    // up among the deco bots, not the other roles.
    void LoadDecoBot(const RoleData& r) override
    {
        Note("deco bot", r.RoleID, SessionData::DecoBots().contains(r.RoleID));
    }

    // In call order, across all kinds, so one comparison checks both which objects were spawned
    // and in what sequence.
    std::vector<std::string> Spawned;

private:
    // The caller looks the record up at the moment of the spawn. A stored NPC 11 gives "npc 11";
    // if the handler spawned before storing, it would read "npc 11 unstored" and the comparison
    // would fail.
    void Note(const std::string& kind, std::int32_t id, bool stored, bool firstInit = false)
    {
        Spawned.push_back(kind + " " + std::to_string(id) + (stored ? "" : " unstored") + (firstInit ? " first" : ""));
    }
};

class ViewTest : public EventsTest
{
protected:
    void SetUp() override
    {
        EventsTest::SetUp();
        ReadEquipTemplates();
    }
    // Call this before sending the message under test. Until then m_Spawners is null, and the
    // spawners set up by the base fixture are in use.
    void UseRecordingSpawners()
    {
        m_Spawners = std::make_shared<RecordingSpawners>();
        EventSeams::Get().Spawners = m_Spawners;
    }
    // A live monster and pet of the world's own kinds, over their records.
    static std::shared_ptr<Brannock::Game::Objects::GMonster> SpawnMonster(std::int32_t id)
    {
        // The record is filled before the sprite is created over it, with HP above zero so that
        // the monster counts as alive.
        auto& record = SessionData::Monsters()[id];
        record.RoleID = id;
        record.HP = 50;
        record.MaxHP = 50;
        // The component belongs to its scene object; the sprite is handed just a plain pointer to
        // it.
        auto& view = Stage::Scene::CreateObject("Monster").AddComponent<Brannock::Game::Components::Monster>();
        return GSprite::Create<Brannock::Game::Objects::GMonster>(id, 1, &view);
    }
    // Pet object ids are the pet's own id plus 1060000000, so 1060000042 stands for pet 42, the
    // number kept in CurrentPetID.
    static std::shared_ptr<Brannock::Game::Objects::GPet> SpawnPet(std::int32_t id)
    {
        auto& record = SessionData::Pets()[id];
        record.RoleID = id;
        record.HP = 50;
        record.MaxHP = 50;
        auto& view = Stage::Scene::CreateObject("Pet").AddComponent<Brannock::Game::Components::Pet>();
        return GSprite::Create<Brannock::Game::Objects::GPet>(id, 1, &view);
    }
    std::shared_ptr<RecordingSpawners> m_Spawners;
};

TEST_F(ViewTest, NewObjectsAreStoredAndSpawnedInTheListOrderWildPetsBeforeMarks)
{
    UseRecordingSpawners();
    GC_NewObjects record;
    // The lists are filled in an order unlike the expected one, with marks first, so the result
    // can't simply mirror the order of filling.
    record.Marks.emplace({WithID<GC_MarkData>(81)});
    record.WildPets.emplace({WithID<GC_WildPetData>(91)});
    record.DecoBots.emplace({WithID<GC_DecoBotData>(111)});
    record.Puppets.emplace({WithID<GC_PuppetData>(101)});
    record.Traps.emplace({WithID<GC_TrapData>(71)});
    record.MovingNPCs.emplace({WithID<GC_MovingNPCData>(61)});
    record.ItemPacks.emplace({WithID<GC_ItemPackData>(51)});
    record.Portals.emplace({WithID<GC_PortalData>(41)});
    record.GrowPoints.emplace({WithID<GC_GrowPointData>(31)});
    record.Monsters.emplace({WithID<GC_MonsterData>(21), WithID<GC_MonsterData>(22)});
    record.NPCs.emplace({WithID<GC_NPCData>(11)});
    Record(Cmd::CMD_NEW_OBJECTS, record);
    // No entry ends in "unstored", so this also proves that each record was in the session before
    // its spawner ran. Monsters 21 and 22 keep their order within their own list.
    EXPECT_EQ(m_Spawners->Spawned, (std::vector<std::string>{"npc 11", "monster 21", "monster 22", "grow point 31",
                                                             "portal 41", "item pack 51", "moving npc 61", "trap 71",
                                                             "wild pet 91", "mark 81", "puppet 101", "deco bot 111"}));
}

TEST_F(ViewTest, WithoutASceneNothingIsStored)
{
    // Both handlers have to stop before they write anything: a record stored without a scene would
    // have no object whose leaving could clear it. Each message reports one error.
    SessionData::SetScene(nullptr);
    GC_NewObjects objects;
    objects.Monsters.emplace({WithID<GC_MonsterData>(21)});
    Record(Cmd::CMD_NEW_OBJECTS, objects);
    RoleUpdateVision_Player vision;
    vision.ToAddRoles.emplace({WithID<RoleDataMini>(7)});
    Record(Cmd::CMD_UPDATE_VISION_PLAYERS, vision);
    EXPECT_TRUE(SessionData::Monsters().empty());
    EXPECT_TRUE(SessionData::OtherRoles().empty());
    EXPECT_EQ(ErrorsNaming("CMD_NEW_OBJECTS"), 1u);
    EXPECT_EQ(ErrorsNaming("CMD_UPDATE_VISION_PLAYERS"), 1u);
}

// The plain spawners give every record its object; the object's leaving takes the record with it.
TEST_F(ViewTest, PlainSpawnersGiveEveryRecordItsObject)
{
    GC_NewObjects objects;
    objects.Monsters.emplace({WithID<GC_MonsterData>(21)});
    objects.Portals.emplace({WithID<GC_PortalData>(41)});
    objects.DecoBots.emplace({WithID<GC_DecoBotData>(111)});
    Record(Cmd::CMD_NEW_OBJECTS, objects);
    RoleUpdateVision_Player vision;
    vision.ToAddRoles.emplace({WithID<RoleDataMini>(7)});
    Record(Cmd::CMD_UPDATE_VISION_PLAYERS, vision);
    for (const std::int32_t id : {21, 111, 7})
    {
        EXPECT_NE(ObjectManager::FindSprite(id), nullptr) << id;
    }
    // Portals are static objects and are found by their own lookup, which is why 41 is not in the
    // loop above.
    EXPECT_NE(ObjectManager::FindStaticObject(41), nullptr);
    // The typed lookup also proves that the object made for a seen player is a GRole.
    EXPECT_NE(ObjectManager::FindSprite<GRole>(7), nullptr);
    // A second sight of the same monster replaces its record and object, and keeps the record.
    objects.Monsters->front()->Level = 9;
    // The old object takes the record for its id along when it goes, so the replacement must not
    // let that wipe the record just received. Level 9 in both the record and the sprite shows that
    // the new pair survived.
    Record(Cmd::CMD_NEW_OBJECTS, objects);
    EXPECT_EQ(SessionData::Monsters().at(21).Level, 9);
    EXPECT_EQ(ObjectManager::FindSprite(21)->Level(), 9);

    Text(Cmd::CMD_REMOVE_OBJECTS, "41:111:7:21");
    EXPECT_FALSE(SessionData::Portals().contains(41));
    EXPECT_FALSE(SessionData::DecoBots().contains(111));
    EXPECT_FALSE(SessionData::OtherRoles().contains(7));
    // The plain stand-in of a monster is no monster object: it goes at once, its record with it.
    EXPECT_FALSE(SessionData::Monsters().contains(21));
    EXPECT_EQ(ObjectManager::FindSprite(21), nullptr);
}

TEST_F(ViewTest, RemovalsParseEveryIDFirstAndSpareAMonsterThatDies)
{
    auto other = MakeSprite(5);
    auto monster = SpawnMonster(21);
    // The id 5 is good and comes first, yet its sprite stays: one unreadable field rejects the
    // whole message before anything is removed.
    Text(Cmd::CMD_REMOVE_OBJECTS, "5:x");
    EXPECT_EQ(ObjectManager::FindSprite(5), other);
    EXPECT_EQ(ErrorsNaming("CMD_REMOVE_OBJECTS"), 1u);
    // Nothing exists under 99. It is passed over without an error, as the unchanged count at the
    // end of the test shows.
    Text(Cmd::CMD_REMOVE_OBJECTS, "5:21:99");
    EXPECT_EQ(ObjectManager::FindSprite(5), nullptr);
    EXPECT_EQ(ObjectManager::FindSprite(21), monster);
    // The monster dies inside the half second between its removal message and the removal itself.
    // The pending removal must then leave it alone, or the death would be cut short.
    monster->DoDeath();
    StepFrames(11, 0.05);
    EXPECT_EQ(ObjectManager::FindSprite(21), monster) << "its death sequence removes it, later";
    // An empty list is no parse failure: the error count stays at the one from "5:x".
    Text(Cmd::CMD_REMOVE_OBJECTS, "");
    EXPECT_EQ(ErrorsNaming("CMD_REMOVE_OBJECTS"), 1u);
}

// Removals go by what the object is, not by the session records held for its id.
TEST_F(ViewTest, RemovalsGoByTheObjectsKind)
{
    const auto monster = SpawnMonster(21);
    const auto notMonster = MakeSprite(22);
    // A plain sprite with a monster record under its id. A handler that judged by the record would
    // make it wait like 21.
    SessionData::Monsters()[22].RoleID = 22;
    Text(Cmd::CMD_REMOVE_OBJECTS, "21:22");
    EXPECT_EQ(ObjectManager::FindSprite(22), nullptr) << "a sprite that is no monster goes at once";
    EXPECT_EQ(ObjectManager::FindSprite(21), monster) << "a monster waits half a second";
    // 11 frames of 0.05 s come to 0.55 s, just past the half second.
    StepFrames(11, 0.05);
    EXPECT_EQ(ObjectManager::FindSprite(21), nullptr);

    const auto pet = SpawnPet(1060000042);
    const auto notPet = MakeSprite(1060000043);
    // The same trap for pets, with the opposite outcome: a pet record does not make the sprite a
    // pet, so the pet removal list leaves it standing for good.
    SessionData::Pets()[1060000043].RoleID = 1060000043;
    RoleUpdateVision_Player gone;
    gone.ToRemovePetIDs.emplace({1060000042, 1060000043});
    Record(Cmd::CMD_UPDATE_VISION_PLAYERS, gone);
    EXPECT_EQ(ObjectManager::FindSprite(1060000042), pet);
    StepFrames(11, 0.05);
    EXPECT_EQ(ObjectManager::FindSprite(1060000042), nullptr) << "the pet object goes half a second later";
    EXPECT_EQ(ObjectManager::FindSprite(1060000043), notPet) << "only a pet object is removed as a pet";
}

TEST_F(ViewTest, TheLeadersPetComesOutAndGoesBack)
{
    // -1 means that the leader has no pet out.
    SessionData::RoleData()->CurrentPetID = -1;
    RoleUpdateVision_Player vision;
    auto pet = WithID<PetDataMini>(1060000042);
    // 1001 is the leader, so this pet must become the current one. The other belongs to role 7 and
    // must not, although it comes later in the same list.
    pet->OwnerID = 1001;
    auto stranger = WithID<PetDataMini>(1060000050);
    stranger->OwnerID = 7;
    vision.ToAddPets.emplace({pet, stranger});
    UseRecordingSpawners();
    Record(Cmd::CMD_UPDATE_VISION_PLAYERS, vision);
    // The object id 1060000042 less the base 1060000000.
    EXPECT_EQ(SessionData::RoleData()->CurrentPetID, 42);
    // The world makes pet objects of them.
    SpawnPet(1060000042);
    // The recording spawners note the call but make no objects, so the test creates both pets
    // itself before it can take one back.
    SpawnPet(1060000050);

    RoleUpdateVision_Player back;
    back.ToRemovePetIDs.emplace({1060000042});
    Record(Cmd::CMD_UPDATE_VISION_PLAYERS, back);
    // The leader's pet number is cleared with the message, while the object stays for its half
    // second.
    EXPECT_EQ(SessionData::RoleData()->CurrentPetID, -1);
    EXPECT_NE(ObjectManager::FindSprite(1060000042), nullptr);
    StepFrames(11, 0.05);
    EXPECT_EQ(ObjectManager::FindSprite(1060000042), nullptr);
    // The record goes with the object. The stranger's pet was not in the removal list and keeps
    // its record.
    EXPECT_FALSE(SessionData::Pets().contains(1060000042));
    EXPECT_TRUE(SessionData::Pets().contains(1060000050));
}

struct LoadCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* Name;
    std::int32_t Action;
    // An empty text means no stall; any other makes the role a stall keeper.
    const char* Stall;
    // Zero makes the role dead, which holds back the path, the buffs and the action.
    std::int32_t HP;
    // The action played ("" none), and whether the path and buffs were applied.
    const char* Played;
    bool Applied;
};

class LoadAlreadyTest : public ViewTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(LoadAlreadyTest, AppliesPositionPathBuffsAndAction)
{
    const LoadCase& c = GetParam();
    // Stall, HP and buffs are read from this session record; the message itself carries place,
    // speed, path and action.
    RoleData& role = SessionData::OtherRoles()[7];
    role.RoleID = 7;
    role.CurrentHP = c.HP;
    role.StallName = c.Stall;
    role.Buffs.emplace();
    (*role.Buffs)[301] = std::make_shared<DBBuffData>();
    (*role.Buffs)[301]->ID = 301;
    auto sprite = GSprite::Create<GRole>(7, std::make_shared<WorldTesting::RecordingRoleView>("Role 7"));
    GC_ObjectLoadAlreadyData record;
    record.RoleID = 7;
    record.PosX = 120;
    record.PosY = 90;
    record.Direction = 45;
    record.MoveSpeed = 150;
    // One path point at the same height as the start, so the walk runs straight east from x 120 to
    // x 250 and x alone shows the progress.
    record.MovePaths = "250_90";
    record.CurrentAction = c.Action;
    Record(Cmd::CMD_OBJECT_LOAD_ALREADY, std::make_shared<GC_ObjectLoadAlreadyData>(record));
    EXPECT_TRUE(sprite->LoadAlready);
    // The loaded flag and the speed are set for a dead role too, so these two checks stand outside
    // the branch.
    EXPECT_EQ(sprite->MoveSpeed(), 150);
    if (c.Applied)
    {
        // Placed, then on its way east along the path (the walk's first step runs at once).
        EXPECT_GE(sprite->Position().x, 120.0f);
        EXPECT_LT(sprite->Position().x, 250.0f);
    }
    else
    {
        // A dead role is placed and turned exactly as the message says, since no walk moves it on.
        EXPECT_EQ(sprite->Position(), (Stage::Vector2{120.0f, 90.0f}));
        EXPECT_EQ(sprite->Direction(), 45);
    }
    EXPECT_EQ(StoryBoardManager::HasStoryBoard(*sprite), c.Applied);
    // Buffs come before the action, and the comparison is of the whole list, so an extra call
    // fails as well. For the stall keeper just "buff 7 301" is left; for the dead role the list is
    // empty.
    std::vector<std::string> expected;
    if (c.Applied)
    {
        expected.push_back("buff 7 301");
    }
    if (*c.Played != '\0')
    {
        expected.push_back(c.Played);
    }
    EXPECT_EQ(m_Calls, expected);
}

// The lambda names the cases after their Name field in place of a running number.
INSTANTIATE_TEST_SUITE_P(Cases, LoadAlreadyTest,
                         ::testing::Values(LoadCase{"SittingPlaysSeated", 5, "", 10, "action 7 6 -1 '' once", true},
                                           LoadCase{"OtherActionPlays", 14, "", 10, "action 7 14 -1 '' once", true},
                                           LoadCase{"NoAction", -1, "", 10, "", true},
                                           // A stall keeper sits whatever the action (DoSit, not a custom action).
                                           LoadCase{"StallSits", 14, "Sạp", 10, "", true},
                                           LoadCase{"DeadRolePlaysDeath", 5, "", 0, "", false}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(ViewTest, ALoadedMonsterAndPetShowTheirBuffsAndABadPathChangesNothing)
{
    auto monster = MakeSprite(21);
    SessionData::Monsters()[21].RoleID = 21;
    // Monsters and pets hold their buffs as a plain list of ids, unlike the roles, whose buffs are
    // a map of records.
    SessionData::Monsters()[21].Buffs = std::vector<std::int32_t>{5, 6};
    auto pet = MakeSprite(1060000001);
    // The pet's record is made here with no RoleID set; its buffs are found by the key it is
    // stored under.
    SessionData::Pets()[1060000001].Buffs = std::vector<std::int32_t>{8};
    auto load = std::make_shared<GC_ObjectLoadAlreadyData>();
    load->RoleID = 21;
    Record(Cmd::CMD_OBJECT_LOAD_ALREADY, load);
    // The same message object is changed and sent again. The calls for 21 and then for the pet
    // show that the first was handled with its own id.
    load->RoleID = 1060000001;
    Record(Cmd::CMD_OBJECT_LOAD_ALREADY, load);
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"buff 21 5", "buff 21 6", "buff 1060000001 8"}));

    auto other = MakeSprite(5);
    load->RoleID = 5;
    load->PosX = 300;
    // The first point is whole, but the second, "3", lacks its other coordinate. The path must be
    // parsed before anything is applied, or the sprite would already stand at x 300 when the error
    // comes.
    load->MovePaths = "1_2;3";
    Record(Cmd::CMD_OBJECT_LOAD_ALREADY, load);
    EXPECT_FALSE(other->LoadAlready);
    EXPECT_NE(other->Position().x, 300.0f);
    EXPECT_EQ(ErrorsNaming("CMD_OBJECT_LOAD_ALREADY"), 1u);
}

} // namespace
} // namespace EventsTesting

namespace EventsTesting
{
namespace
{
// The world's own spawners and creature kinds over the sample wolf, its model loaded at once.
class WorldSpawnersTest : public EventsTest
{
protected:
    static constexpr std::int32_t Wolf = 2001;

    void SetUp() override
    {
        EventsTest::SetUp();
        // The layers of the other roles, NPCs and pets.
        for (std::size_t i : {5u, 6u, 7u})
        {
            // Names 5, 6 and 7 go to layers 11, 12 and 13.
            Stage::Layers::SetLayerName(static_cast<int>(6 + i),
                                        std::string(Brannock::Engine::Logic::Global::LayerNames[i]));
        }
        // Loads at once instead of over later frames, so a test need not wait for the model before
        // it checks the view.
        Brannock::Engine::Logic::GameSetting::SetUseAsyncLoad(false);
        m_Services->AddComponent<Brannock::Game::Renderers::MonsterRenderer>();
        Brannock::Game::Renderers::MonsterRenderer::ReadData(
            Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Config.native3d"));
        Brannock::Game::Objects::CreatureKinds::Install();
        // Replaces the spawners of the base fixture, so sightings in these tests build real
        // creatures.
        EventSeams::Get().Spawners = std::make_shared<Brannock::Game::Network::WorldSpawners>();
    }

    // Sends a full sighting with template, place and HP. Calling it again with the same id is how
    // a test brings the monster back.
    void Sight(std::int32_t id, std::int32_t hp)
    {
        auto wolf = std::make_shared<GC_MonsterData>();
        wolf->RoleID = id;
        wolf->TemplateID = Wolf;
        wolf->Name = "Sói xám";
        wolf->HP = hp;
        wolf->MaxHP = 50;
        wolf->PosX = 300;
        wolf->PosY = 300;
        GC_NewObjects objects;
        objects.Monsters.emplace({wolf});
        Record(Cmd::CMD_NEW_OBJECTS, objects);
    }

    // Looks the monster up afresh each time, so it gives whichever object holds id 21 now, or null
    // if no GMonster does.
    static std::shared_ptr<GMonster> Wolf21() { return ObjectManager::FindSprite<GMonster>(21); }
};

// A monster brought back under the same id while the corpse of the last one still lies there takes the
// corpse's place at once, keeps its own record and stays after the corpse time, shown.
TEST_F(WorldSpawnersTest, AMonsterBackWithinTheCorpseTimeReplacesTheCorpseAndStays)
{
    // Returns early, midway and late in the corpse time, since a timer left over from the death
    // would strike at a different point after each.
    for (const double backAfter : {0.2, 2.0, 4.8})
    {
        SCOPED_TRACE(backAfter);
        Sight(21, 50);
        const auto dead = Wolf21();
        ASSERT_NE(dead, nullptr);
        Stepper().Frame();
        // The server's death news and the removal that follows it.
        Text(Cmd::CMD_OBJECT_DEATH, "21");
        // Comes while the monster is already dead, so it must not take the corpse away; the check
        // after the delay relies on that.
        Text(Cmd::CMD_REMOVE_OBJECTS, "21");
        ASSERT_TRUE(dead->IsDeath());
        Stepper().For(backAfter);
        // Guards the set-up: if the corpse had gone by now, the rest would test an ordinary spawn
        // and prove nothing about replacing one.
        ASSERT_EQ(Wolf21(), dead) << "the corpse lies there";

        Sight(21, 50);
        const auto back = Wolf21();
        ASSERT_NE(back, nullptr);
        EXPECT_NE(back, dead);
        Stepper().Frame();
        EXPECT_EQ(dead->Object3D().Get(), nullptr) << "the corpse went at once";
        // Waits the full corpse time and 1.5 s more, counted from the return. Whatever the old
        // death had scheduled has come due by then, and if it worked by id it would have removed
        // the new monster.
        Stepper().For(GMonster::CorpseMs / 1000.0 + 1.5);

        ASSERT_EQ(Wolf21(), back);
        EXPECT_FALSE(back->IsDeath());
        ASSERT_TRUE(SessionData::Monsters().contains(21));
        // The corpse's going must not take the record with it, as both share the id; 50 is the HP
        // from the second sighting.
        EXPECT_EQ(SessionData::Monsters().at(21).HP, 50);
        ASSERT_NE(back->Object3D().Get(), nullptr);
        const Brannock::Game::Components::Monster* view = back->RoleObject3D();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->IsModelReady());
        // The standing clip shows that nothing of the old death is played on the new monster.
        EXPECT_EQ(view->PlayingClip(), "Action_NormalStand");

        // The next round starts from no monster.
        back->Destroy();
        ASSERT_EQ(Wolf21(), nullptr);
    }
}

// The world's spawners: a kind that cannot be spawned yet leaves no record behind.
TEST_F(EventsTest, ARecordWhoseKindTheWorldCannotSpawnIsDroppedAgain)
{
    // Sets the world's spawners without the renderer data and creature kinds that
    // WorldSpawnersTest adds in its set-up, and the monster below names no template.
    EventSeams::Get().Spawners = std::make_shared<Brannock::Game::Network::WorldSpawners>();
    Brannock::Game::Network::Data::GC_NewObjects objects;
    auto monster = std::make_shared<Brannock::Game::Network::Data::GC_MonsterData>();
    monster->RoleID = 21;
    objects.Monsters.emplace({monster});
    Record(Cmd::CMD_NEW_OBJECTS, objects);
    // The record is stored before the spawner runs, so a failed spawn has to take it out again.
    // Otherwise the session would keep a monster that has no object to remove it.
    EXPECT_FALSE(SessionData::Monsters().contains(21));
    EXPECT_EQ(Brannock::Game::Logic::ObjectManager::FindSprite(21), nullptr);
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Load Monster failed"), 1u);
}
} // namespace
} // namespace EventsTesting
