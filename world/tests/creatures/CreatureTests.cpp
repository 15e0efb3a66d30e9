// Monsters, pets and wild pets with their views on the sample models: from spawn to corpse, busy
// times, the return to idle, the idle re-arm, pets and their owners, and the savvy scale.

#include "net/LuaEventType.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "stage/physics/BoxCollider.h"
#include "stage/scene/Transform.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/creatures/CreatureKinds.h"
#include "world/creatures/GMonster.h"
#include "world/creatures/GPet.h"
#include "world/creatures/GWildPet.h"
#include "world/npcs/GMark.h"
#include "world/npcs/GPuppet.h"
#include "world/plates/UIPetHeader.h"
#include "world/spawn/Spawner.h"
#include "world/tests/ViewTestSupport.h"

#include "data/session/Global.h"
#include "foundation/runtime/DateTimeUtils.h"

namespace WorldTesting
{
namespace
{
using namespace Brannock::Game::Components;
using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Utilities::DateTimeUtils;
using Brannock::Game::Objects::GMonster;
using Brannock::Game::Objects::GPet;
using Brannock::Game::Objects::GWildPet;
using Brannock::Game::Renderers::MonsterRenderer;

// A monster template on the fox model, whose attack lasts 1.5 s and special stand 4 s.
constexpr int FoxMonster = 2101;
// Tests take the wolf where the special stand must not interfere: the idle re-arm test below shows
// it has no pending return to idle, while the fox does. The Monsters.xml written in SetUp has no
// entry for it either.
constexpr int Wolf = 2001;
constexpr int FoxPet = 3001;

// The spawn helpers stand in for the spawner: they write the session record, build the scene
// object with its view, bind a sprite to the view and ask the view for idle. A model is there only
// after a frame has been stepped, so tests that look at clips, bones or scale call
// Stepper().Frame() first.
class CreatureTest : public ViewTest
{
protected:
    // The base set-up runs first, because m_Services is used right after it. Asynchronous loading
    // is turned off so that a single frame after a spawn is enough to find the model; with it on,
    // the ASSERTs on IsModelReady and Model would depend on loading time.
    void SetUp() override
    {
        ViewTest::SetUp();
        m_Scene = SampleScene();
        m_Services->AddComponent<MonsterRenderer>();
        GameSetting::SetUseAsyncLoad(false);
        Stage::Testing::BundleBuilder config("Config");
        // Only template 2101 is described here, and the NPC and pet lists are empty. The numbers
        // the tests expect for the fox as a pet therefore do not come from this bundle.
        config.Text("Config/Monsters.xml",
                    "<Monsters><Monster ID='2101' ResName='Fox_1' Name='Cáo núi' Avarta='' Scale='100'/></Monsters>");
        config.Text("Config/NPCs.xml", "<NPCs/>");
        config.Text("Config/Pets.xml", "<Pets/>");
        MonsterRenderer::ReadData(config.Load());
    }

    // The record is filled before the sprite exists, since the sprite reads name, HP and type
    // through it. Calling this twice with the same id overwrites the one record and hands the
    // registry entry to the second sprite, which the corpse test relies on. Idle is asked of the
    // view before its model is there, so it waits for the model.
    std::shared_ptr<GMonster> SpawnMonster(int id, int resID, int hp = 100, int maxHP = 100)
    {
        auto& record = SessionData::Monsters()[id];
        record.RoleID = id;
        record.TemplateID = resID;
        record.Name = "Sói xám";
        record.HP = hp;
        record.MaxHP = maxHP;
        record.PosX = 300;
        record.PosY = 300;
        Stage::SceneObject& object = Stage::Scene::CreateObject("Sói xám (ID: " + std::to_string(id) + ")");
        auto& view = object.AddComponent<Monster>();
        auto monster = GSprite::Create<GMonster>(id, resID, &view);
        view.DoIdle();
        return monster;
    }

    // A pet has two ids. The argument is the database id, and the record, the registry and the
    // object name use the scene id made from it by ToPetSceneID. Tests must look pets up by that
    // scene id or by pet->RoleID(), not by the small number passed here.
    std::shared_ptr<GPet> SpawnPet(int dbID, int ownerID, int savvy = 0)
    {
        const int id = SessionData::ToPetSceneID(dbID);
        auto& record = SessionData::Pets()[id];
        record.RoleID = id;
        record.DbID = dbID;
        record.ResID = FoxPet;
        record.OwnerID = ownerID;
        record.Name = "Hồ ly";
        record.Savvy = savvy;
        record.HP = 50;
        record.MaxHP = 50;
        Stage::SceneObject& object = Stage::Scene::CreateObject("Hồ ly (ID: " + std::to_string(id) + ")");
        auto& view = object.AddComponent<Pet>();
        auto pet = GSprite::Create<GPet>(id, FoxPet, &view);
        view.DoIdle();
        return pet;
    }

    // Milliseconds until the creature is free again, negative once that moment has passed. A
    // comparison with an exact figure such as 750 holds only if no time passes between the action
    // and this read.
    static std::int64_t BusyLeft(const Brannock::Game::Objects::GCreature& creature)
    {
        return creature.LastBusyUntils() - DateTimeUtils::NowTicks();
    }

    std::shared_ptr<GScene> m_Scene;
};

// Follows one monster along a single timeline, so the waits add up and inserting a step shifts the
// later checks. In CurrentAction, 0 goes with the stand clip, 5 with the attack and 3 with death.
TEST_F(CreatureTest, AMonsterGoesFromSpawnToCorpse)
{
    auto monster = SpawnMonster(7, FoxMonster);
    Monster& view = *monster->RoleObject3D();
    Stepper().Frame();
    ASSERT_TRUE(view.IsModelReady());
    EXPECT_TRUE(monster->DoneLoadingModel);
    Stage::SceneObject* model = view.Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), "Model");
    EXPECT_EQ(model->Layer(), Brannock::Engine::Logic::Global::NPCLayer());
    EXPECT_NE(view.GetBone("Bone_Head"), nullptr);
    EXPECT_EQ(view.PlayingClip(), "Action_NormalStand");

    // An attack of 1.5 s keeps it busy for 750 ms and returns it to idle at 1.5 s.
    monster->DoSkill(0, 1001);
    EXPECT_EQ(monster->CurrentAction, 5);
    EXPECT_EQ(view.PlayingClip(), "Action_Mele_Attack");
    EXPECT_EQ(BusyLeft(*monster), 750);
    // At 0.7 s the monster is still inside its 750 ms of busy time, so the three requests below
    // must leave the attack alone.
    Stepper().For(0.7);
    monster->DoIdle(false);
    monster->DoRun();
    monster->DoWound();
    EXPECT_EQ(monster->CurrentAction, 5) << "idle, run and wound are ignored while busy or attacking";
    // Now 1.45 s into the attack: the busy time is over but the 1.5 s clip is not, so the action
    // is still 5. The next 0.1 s passes 1.5 s and brings the idle back.
    Stepper().For(0.75);
    EXPECT_EQ(monster->CurrentAction, 5);
    Stepper().For(0.1);
    EXPECT_EQ(monster->CurrentAction, 0);
    EXPECT_EQ(view.PlayingClip(), "Action_NormalStand");

    // Death clears the selection and the box collider; the corpse goes between 5.0 and 5.5 s.
    m_Scene->SelectTarget(monster);
    ASSERT_EQ(m_Scene->SelectedTarget(), monster);
    // The collider is asserted before the death, so that its absence afterwards is known to be the
    // death's doing and not a model that never had one.
    ASSERT_NE(model->GetComponent<Stage::BoxCollider>(), nullptr);
    monster->DoDeath();
    Stepper().Frame();
    EXPECT_EQ(m_Scene->SelectedTarget(), nullptr);
    EXPECT_EQ(model->GetComponent<Stage::BoxCollider>(), nullptr);
    EXPECT_EQ(monster->HP(), 0);
    EXPECT_FLOAT_EQ(view.Plate()->HPBarValue(), 0.0f);
    EXPECT_EQ(monster->CurrentAction, 3);
    EXPECT_EQ(view.PlayingClip(), "Action_Die");
    // These come a frame after the death and must not revive it: both an idle and a skill leave
    // action 3 in place.
    monster->DoIdle(false);
    monster->DoSkill(0, 1001);
    EXPECT_EQ(monster->CurrentAction, 3) << "death is final";
    // One frame plus 4.9 s is short of the earliest removal, so the registry still finds the
    // corpse. A further 0.6 s passes 5.5 s, the latest one.
    Stepper().For(4.9);
    EXPECT_NE(Brannock::Game::Logic::ObjectManager::Find(7), nullptr);
    Stepper().For(0.6);
    EXPECT_EQ(Brannock::Game::Logic::ObjectManager::Find(7), nullptr);
    EXPECT_FALSE(SessionData::Monsters().contains(7));
    // The test's shared pointer keeps the sprite itself alive past its removal. What has gone is
    // the scene object, the registry entry and the record, so the reference to the scene object
    // reads null.
    EXPECT_EQ(monster->Object3D().Get(), nullptr);
}

// A removal scheduled for a corpse whose id a newer creature has taken in the registry takes the corpse
// only: the newer one keeps its record and stays, shown, past the corpse time.
TEST_F(CreatureTest, ACorpseLeavesWithoutTheRecordOfTheNewerCreatureUnderItsID)
{
    const auto corpse = SpawnMonster(7, FoxMonster);
    Stepper().Frame();
    corpse->DoDeath();
    // The same id again, with HP 80 to tell it apart. The call rewrites record 7 and takes over
    // the registry entry while the corpse's removal is still scheduled.
    const auto newer = SpawnMonster(7, FoxMonster, 80);
    // The corpse now leaves by a direct call as well as by its schedule. Neither may erase record
    // 7 or unregister the newer sprite, so the teardown has to check who holds the id and not just
    // the id.
    corpse->Destroy();
    const auto deadPet = SpawnPet(3, 1001);
    deadPet->DoDeath();
    const auto newerPet = SpawnPet(3, 1001);
    deadPet->Destroy();
    // Waits a second beyond the corpse time, so the scheduled removals have come due before
    // anything is checked.
    Stepper().For(GMonster::CorpseMs / 1000.0 + 1.0);

    EXPECT_EQ(corpse->Object3D().Get(), nullptr);
    // Comparing with the newer sprite itself matters, since a mere non-null result could also be
    // the corpse still registered under 7.
    ASSERT_EQ(Brannock::Game::Logic::ObjectManager::FindSprite(7), newer);
    ASSERT_TRUE(SessionData::Monsters().contains(7));
    EXPECT_EQ(newer->HP(), 80);
    ASSERT_NE(newer->Object3D().Get(), nullptr);
    EXPECT_TRUE(newer->RoleObject3D()->IsModelReady());
    EXPECT_EQ(newer->RoleObject3D()->PlayingClip(), "Action_NormalStand");
    const int petID = SessionData::ToPetSceneID(3);
    EXPECT_EQ(Brannock::Game::Logic::ObjectManager::FindSprite(petID), newerPet);
    EXPECT_EQ(newerPet->HP(), 50);

    // Its own leaving still takes its record.
    newer->Destroy();
    EXPECT_FALSE(SessionData::Monsters().contains(7));
}

TEST_F(CreatureTest, MonsterAndPetViewsAnswerBoneLookUpsFromTheirBoneTables)
{
    auto monster = SpawnMonster(7, FoxMonster);
    auto pet = SpawnPet(55, 9);
    Stepper().Frame();
    // Pairs the scene object with its view as a bone source. FindBone is given the object alone
    // and has to reach the view's bone table from there, so the head it returns must be the very
    // pointer GetBone returns.
    const std::pair<Stage::SceneObject*, Brannock::Game::Renderers::IBoneSource*> ends[] = {
        {monster->Object3D().Get(), monster->RoleObject3D()},
        {pet->Object3D().Get(), pet->RoleObject3D()},
    };
    for (const auto& [object, view] : ends)
    {
        ASSERT_NE(object, nullptr);
        ASSERT_NE(view, nullptr);
        Stage::SceneObject* head = Brannock::Game::Renderers::FindBone(object, "Bone_Head");
        ASSERT_NE(head, nullptr) << object->Name();
        EXPECT_EQ(head, view->GetBone("Bone_Head"));
        // The model's root carries a renderer, so the view keeps no bone of that name: the look-up finds
        // nothing (and a chaining line takes the model's collider centre) instead of the object by name.
        ASSERT_NE(object->GetTransform().Find("Model"), nullptr);
        // The plain look-up on the line above proves that a child named Model exists, so the null
        // here comes from the bone table and not from a missing object.
        EXPECT_EQ(Brannock::Game::Renderers::FindBone(object, "Model"), nullptr) << object->Name();
    }
}

TEST_F(CreatureTest, AnIdleMonsterReplaysItsStandAfterTheSpecialStandsLength)
{
    auto fox = SpawnMonster(7, FoxMonster);
    auto wolf = SpawnMonster(8, Wolf);
    Stepper().Frame();
    // The stamp is taken after the first frame, once the stand has begun to play. The waits of 3.0
    // s and 1.1 s then reach 4.1 s, just past the 4 s special stand that sets the interval.
    const auto first = fox->RoleObject3D()->LastChangeIdleActionTicks();
    EXPECT_TRUE(fox->RoleObject3D()->BackToIdlePending());
    Stepper().For(3.0);
    EXPECT_EQ(fox->RoleObject3D()->LastChangeIdleActionTicks(), first) << "not after the 2 s of the stand";
    Stepper().For(1.1);
    // At least 4000 ms and not exactly that, because the replay falls on a frame, which may come a
    // little after the interval is over.
    EXPECT_GE(fox->RoleObject3D()->LastChangeIdleActionTicks() - first, 4000);
    // The wolf has no special stand: its stand is not replayed every frame.
    EXPECT_FALSE(wolf->RoleObject3D()->BackToIdlePending());
}

// Before its model is there a view keeps the action it was asked for. The runner's run is kept and
// played on the first frame. The attacker's run is displaced by an attack that cannot play,
// returns a length of 0 and is not kept, so that monster ends up standing.
TEST_F(CreatureTest, ActionsAskedBeforeTheModelArePlayedOrForgotten)
{
    auto runner = SpawnMonster(7, Wolf);
    runner->DoRun();
    auto attacker = SpawnMonster(8, Wolf);
    attacker->DoRun();
    EXPECT_FLOAT_EQ(attacker->RoleObject3D()->DoAttack(), 0.0f) << "no model yet";
    Stepper().Frame();
    EXPECT_EQ(runner->RoleObject3D()->PlayingClip(), "Action_Run");
    EXPECT_EQ(attacker->RoleObject3D()->PlayingClip(), "Action_NormalStand");
}

TEST_F(CreatureTest, AMonsterWhoseRecordHasGoneLeavesWithinASecond)
{
    auto monster = SpawnMonster(7, Wolf);
    Stepper().Frame();
    // Erasing the record is the only signal given. The monster notices by itself within the second
    // stepped next and takes its scene object and registry entry with it.
    SessionData::Monsters().erase(7);
    Stepper().For(1.0);
    EXPECT_EQ(Brannock::Game::Logic::ObjectManager::Find(7), nullptr);
    EXPECT_EQ(monster->Object3D().Get(), nullptr);
}

TEST_F(CreatureTest, PlateColoursFollowTheRelationshipEverySecond)
{
    auto monster = SpawnMonster(7, Wolf);
    // The plate is there before the first frame, unlike the model, so its colours can be read
    // straight after the spawn.
    UIHeader& plate = *monster->RoleObject3D()->Plate();
    EXPECT_EQ(plate.NameColor(), Key("PeaceMonsterName")) << "a monster that cannot be attacked";
    EXPECT_EQ(plate.HPBarColor(), Key("MonsterHPBar"));
    Stepper().Frame();
    // The record is changed without telling the sprite. The plate takes the new colour when it
    // next looks, which is why a full second is stepped after each change.
    SessionData::Monsters()[7].CanAttack = true;
    Stepper().For(1.0);
    EXPECT_EQ(plate.NameColor(), Key("NormalMonsterName"));
    // CanAttack is still true from the step before, so this shows that type 2 takes precedence
    // over the normal attackable colour.
    SessionData::Monsters()[7].MonsterType = 2;
    Stepper().For(1.0);
    EXPECT_EQ(plate.NameColor(), Key("HaterMonsterName"));
}

TEST_F(CreatureTest, RecordBackedPropertiesReadTheirDefaultsWithoutARecord)
{
    auto monster = SpawnMonster(7, Wolf, 40, 80);
    // The fraction is dropped on the way into the integer record: 123.7 is stored as 123 and 45.2
    // as 45.
    monster->SetPosition({123.7f, 45.2f});
    EXPECT_EQ(SessionData::Monsters()[7].PosX, 123);
    EXPECT_EQ(SessionData::Monsters()[7].PosY, 45);
    monster->SetTitle("Đầu đàn");
    EXPECT_EQ(monster->RoleObject3D()->Plate()->TextOf("UIText_Title"), "Đầu đàn");
    // From here the getters have nothing behind them and fall back at once, without a frame: empty
    // name, type -1, level 0, and dead.
    SessionData::Monsters().erase(7);
    EXPECT_EQ(monster->Name(), "");
    EXPECT_EQ(monster->MonsterType(), -1);
    EXPECT_EQ(monster->Level(), 0);
    EXPECT_TRUE(monster->IsDeath());

    // No wild pet record is written for id 9, so this sprite starts without one. Its fallbacks
    // differ from the monster's: level 1 instead of 0, and a name instead of an empty string. The
    // lambda is called on the spot and only keeps the scene object and view local.
    auto wild = [&]
    {
        Stage::SceneObject& object = Stage::Scene::CreateObject("Hồ ly (ID: 9)");
        auto& view = object.AddComponent<WildPet>();
        return GSprite::Create<GWildPet>(9, FoxPet, &view);
    }();
    EXPECT_EQ(wild->Level(), 1);
    EXPECT_EQ(wild->Name(), "Hồ ly");
}

TEST_F(CreatureTest, TheLeadersPetDyingClearsTheCurrentPetAndTellsTheScripts)
{
    Stage::Testing::BundleBuilder scripts("Interface");
    // The script stores code and pet name for every event it receives, so the test can check both
    // that the right event came and that no other did.
    scripts.Text("Scripts/Global.lua",
                 "events = {} function ReceiveEvent(code, data) events[#events + 1] = code .. ':' .. data.Name end");
    Brannock::LuaSystem::LuaSystemManager::LoadFromAssetBundle(scripts.Load());
    lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
    ASSERT_NE(L, nullptr);
    auto role = std::make_shared<Brannock::Game::Network::Data::RoleData>();
    role->RoleID = 1001;
    role->CurrentPetID = 5;
    auto own = std::make_shared<Brannock::Game::Network::Data::GC_DBPetData>();
    own->ID = 5;
    own->Name = "Hồ ly";
    // The leader's own pets are keyed by database id, here 5, apart from the scene records that
    // SpawnPet writes. A death has to be carried over to this second record, which is what the
    // check on own->HP looks at.
    role->Pets.emplace();
    (*role->Pets)[5] = own;
    SessionData::SetRoleData(role);

    auto other = SpawnPet(6, 2002);
    auto mine = SpawnPet(5, 1001);
    Stepper().Frame();
    other->DoDeath();
    EXPECT_EQ(role->CurrentPetID, 5) << "another player's pet";
    mine->DoDeath();
    EXPECT_EQ(role->CurrentPetID, -1);
    EXPECT_EQ(own->HP, 0) << "the own record follows";
    // The events are joined in Lua and read back as one string. A single entry also proves that
    // the other player's pet, which died first, sent nothing.
    ASSERT_TRUE(Brannock::LuaSystem::Binding::RunChunk(L, "result = table.concat(events, ',')", "=test").Ok());
    lua_getglobal(L, "result");
    EXPECT_STREQ(lua_tostring(L, -1), "24:Hồ ly");
    lua_pop(L, 1);
    // The Lua state is used up to the line above, so the shutdown has to come last.
    Brannock::LuaSystem::LuaSystemManager::Shutdown();
}

TEST_F(CreatureTest, APetKeepsItsOwnersPaceAndGrowsWithItsSavvy)
{
    // The pet finds its owner through the OwnerID of its record, so the owner's sprite must carry
    // the same 2002. No sprite is made for 4242, and that pet falls back to a speed of 100.
    auto owner = MakeSprite(2002, "Owner");
    owner->SetMoveSpeed(260);
    auto pet = SpawnPet(6, 2002, 25);
    auto lone = SpawnPet(7, 4242, 0);
    EXPECT_EQ(pet->MoveSpeed(), 260);
    EXPECT_EQ(lone->MoveSpeed(), 100);
    // A copy, not a reference, because the record is erased on the next line. It is put back
    // before the frame, so the pet has its savvy of 25 again when its model loads.
    const auto record = SessionData::Pets()[pet->RoleID()];
    SessionData::Pets().erase(pet->RoleID());
    EXPECT_EQ(pet->MoveSpeed(), 100);
    SessionData::Pets()[pet->RoleID()] = record;

    // Savvy 25 doubles the plate offset and the model's scale (0.8 of the fox's model parameters).
    EXPECT_EQ(pet->RoleObject3D()->Plate()->Offset(), Stage::Vector2(0, 200));
    EXPECT_EQ(lone->RoleObject3D()->Plate()->Offset(), Stage::Vector2(0, 100));
    Stepper().Frame();
    ASSERT_NE(pet->RoleObject3D()->Model(), nullptr);
    EXPECT_TRUE(Stage::Vector3::Approximately(pet->RoleObject3D()->Model()->GetTransform().LocalScale(),
                                              Stage::Vector3::One() * 1.6f));
    EXPECT_TRUE(Stage::Vector3::Approximately(lone->RoleObject3D()->Model()->GetTransform().LocalScale(),
                                              Stage::Vector3::One() * 0.8f));
    EXPECT_EQ(pet->RoleObject3D()->Model()->Layer(), Brannock::Engine::Logic::Global::PetLayer());
}

TEST_F(CreatureTest, BuffsInForceShowOnceTheModelIsThere)
{
    InstallSkillEffects();
    constexpr int Shield = 1004; // the sample's buff with one buff effect
    auto monster = SpawnMonster(7, FoxMonster);
    // The buffs go into the record after the spawn but before the first frame, so they are already
    // in force when the model arrives. Id 999 has no effect to show and must add no entry: the map
    // holds one key, the shield.
    SessionData::Monsters()[7].Buffs = std::vector<std::int32_t>{Shield, 999};
    auto pet = SpawnPet(6, 2002);
    SessionData::Pets()[pet->RoleID()].Buffs = std::vector<std::int32_t>{Shield};
    // Both are converted to GSprite pointers so that one list can hold a monster and a pet.
    for (const std::shared_ptr<GSprite>& sprite : {std::shared_ptr<GSprite>(monster), std::shared_ptr<GSprite>(pet)})
    {
        EXPECT_TRUE(sprite->BuffFxs().empty()) << sprite->RoleID();
    }
    Stepper().Frame();
    for (const std::shared_ptr<GSprite>& sprite : {std::shared_ptr<GSprite>(monster), std::shared_ptr<GSprite>(pet)})
    {
        ASSERT_TRUE(sprite->DoneLoadingModel) << sprite->RoleID();
        ASSERT_EQ(sprite->BuffFxs().size(), 1u) << sprite->RoleID();
        EXPECT_EQ(sprite->BuffFxs().at(Shield).size(), 1u) << sprite->RoleID();
    }
}

// The sender with the load reports (command 19) it was asked for.
class LoadReportSender : public RecordingSender
{
public:
    // Keeps the reported ids in the order of the calls, which lets a test check the sequence as
    // well as the number.
    void SendObjectLoadAlready(std::int32_t roleID) override { Reports.push_back(roleID); }
    std::vector<int> Reports;
};

TEST_F(CreatureTest, TheSpawnerMakesEveryCreatureKindAndMarksAndPuppetsFloatAboveTheGround)
{
    // Installing the kinds comes before the first Load call, since the spawner makes its creatures
    // through them.
    Brannock::Game::Objects::CreatureKinds::Install();
    auto sender = std::make_shared<LoadReportSender>();
    WorldSeams::Get().Sender = sender;
    MakeGround("Ground", 1000.0f, 12.0f);
    using Brannock::Game::Objects::Spawner;

    auto& monster = SessionData::Monsters()[7];
    monster.RoleID = 7;
    monster.TemplateID = Wolf;
    monster.Name = "Sói xám";
    monster.HP = 10;
    monster.MaxHP = 10;
    const auto madeMonster = std::dynamic_pointer_cast<GMonster>(Spawner::LoadMonster(monster));
    ASSERT_NE(madeMonster, nullptr);
    EXPECT_EQ(madeMonster->Object3D()->Name(), "Sói xám (ID: 7)");
    // No DoIdle is called here as in the helpers: the spawner itself asks for the stand, and the
    // view holds it until the model is there.
    EXPECT_EQ(madeMonster->RoleObject3D()->AwaitingAction(), CreatureView::LocalAwaitingAction::Idle);

    auto& pet = SessionData::Pets()[SessionData::ToPetSceneID(3)];
    pet.RoleID = SessionData::ToPetSceneID(3);
    pet.ResID = FoxPet;
    pet.HP = 5;
    EXPECT_NE(std::dynamic_pointer_cast<GPet>(Spawner::LoadPet(pet)), nullptr);
    auto& wild = SessionData::WildPets()[9];
    wild.RoleID = 9;
    wild.ResID = FoxPet;
    EXPECT_NE(std::dynamic_pointer_cast<GWildPet>(Spawner::LoadWildPet(wild)), nullptr);
    // One report for each of the three creatures in load order, the pet under its scene id.
    EXPECT_EQ(sender->Reports, (std::vector<int>{7, SessionData::ToPetSceneID(3), 9}));

    auto& mark = SessionData::Marks()[11];
    mark.RoleID = 11;
    mark.ResID = Wolf;
    mark.PosX = 100;
    mark.PosY = 200;
    mark.HP = 3;
    mark.MaxHP = 4;
    const auto madeMark = std::dynamic_pointer_cast<Brannock::Game::Objects::GMark>(Spawner::LoadMark(mark));
    ASSERT_NE(madeMark, nullptr);
    auto& puppet = SessionData::Puppets()[12];
    puppet.RoleID = 12;
    puppet.ResID = Wolf;
    puppet.PosX = 300;
    puppet.PosY = 40;
    const auto madePuppet = std::dynamic_pointer_cast<Brannock::Game::Objects::GPuppet>(Spawner::LoadPuppet(puppet));
    ASSERT_NE(madePuppet, nullptr);
    // PosX and PosY of the record become x and z. The height is the ground's 12 plus 5, hence 17
    // for both.
    EXPECT_TRUE(Stage::Vector3::Approximately(madeMark->Object3D()->GetTransform().LocalPosition(), {100, 17, 200}));
    EXPECT_TRUE(Stage::Vector3::Approximately(madePuppet->Object3D()->GetTransform().LocalPosition(), {300, 17, 40}));
    EXPECT_EQ(sender->Reports.size(), 3u) << "marks and puppets send no load report";
    EXPECT_FLOAT_EQ(madeMark->RoleObject3D()->Plate()->HPBarValue(), 0.75f);

    // Once their models are there, the mark stands and the puppet attacks.
    Stepper().Frame();
    EXPECT_EQ(madeMark->RoleObject3D()->PlayingClip(), "Action_NormalStand");
    EXPECT_EQ(madeMonster->RoleObject3D()->PlayingClip(), "Action_NormalStand");
}

} // namespace
} // namespace WorldTesting
