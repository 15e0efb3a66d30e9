/*
 * Runs the Spawner over each family of scene object and checks what it leaves behind: the named
 * object, its registration under the ID, the load report to the server and the logged errors.
 * Roles and the leader are built by the game's own code, while monsters, NPCs, pets, grow points
 * and portals go through creator functions that a test assigns in SpawnKinds before the spawn.
 * Models load over several frames, so tests that look at a body step the frames until the view
 * says it is ready. The last test drives the same spawning through the scene's render queue.
 */
#include "data/records/GC_GrowPointData.h"
#include "data/records/GC_MovingNPCData.h"
#include "data/records/GC_PortalData.h"
#include "data/records/GC_WildPetData.h"
#include "data/records/PetDataMini.h"
#include "world/objects/GStaticObject.h"
#include "world/tests/spawn/SpawnFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
using namespace SpawnTesting;

TEST_F(SpawnTest, AnotherRoleIsNamedLayeredReportedAndReplacedUnderItsID)
{
    std::shared_ptr<GRole> first = SpawnOther(Player(7, "Anh"));
    ASSERT_NE(first, nullptr);
    Stage::SceneObject* object = first->Object3D().Get();
    EXPECT_EQ(object->Name(), "Anh (ID: 7)");
    EXPECT_EQ(object->Layer(), 12);
    // No frame has been stepped yet, so the report is sent within the spawn call itself.
    // LoadAlready is still false at this point.
    EXPECT_EQ(m_Sender->Reports, std::vector<std::int32_t>{7});
    EXPECT_FALSE(first->LoadAlready);
    EXPECT_FLOAT_EQ(first->Position().x, 320.0f);
    ASSERT_NE(object->GetTransform().Find("Collider"), nullptr);
    EXPECT_EQ(object->GetTransform().Find("Header")->LocalScale(), Stage::Vector3(0.39f, 0.39f, 0.39f));

    // A rebuild replaces the older object and reports nothing.
    std::shared_ptr<GRole> second = SpawnOther(Player(7, "Anh"), false);
    ASSERT_NE(second, nullptr);
    // The old object may be gone at once or merely marked for destruction until a later frame, and
    // both count as replaced.
    EXPECT_TRUE(first->Object3D().Get() == nullptr || first->Object3D().Get()->IsPendingDestroy());
    EXPECT_EQ(ObjectManager::FindSprite(7), second);
    // The replacement keeps the record the server handler stored for it.
    EXPECT_EQ(SessionData::OtherRoles().count(7), 1u);
    // These frames let the old object's destruction run its course. Its teardown must not take ID
    // 7 out of the registry, since that entry now belongs to the second role.
    Stepper().Frames(30);
    EXPECT_EQ(ObjectManager::FindSprite(7), second);
    EXPECT_TRUE(second->LoadAlready);
    // The first spawn's report is still the single one: passing false for firstInit kept the
    // rebuild silent.
    EXPECT_EQ(m_Sender->Reports.size(), 1u);
}

TEST_F(SpawnTest, ModelArrivesInTheDocumentedShapeAndPlaysTheActionAskedForMeanwhile)
{
    // Must come before the spawn, because the buff's effects are looked up while the role is
    // loading.
    WorldTesting::InstallSkillEffects();
    RoleData record = Player(8, "Bình");
    Wear(record, 1, 101, 0, 0); // the long blade
    auto buff = std::make_shared<Brannock::Game::Network::Data::DBBuffData>();
    buff->ID = 1004; // the sample's buff with one buff effect
    // Player leaves Buffs unset, so emplace creates the map and the buff is entered under its own
    // ID, 1004, the key looked up in BuffFxs below.
    record.Buffs.emplace()[buff->ID] = buff;
    std::shared_ptr<GRole> role = SpawnOther(record);
    Role* view = ViewOf(role);
    ASSERT_NE(view, nullptr);
    // Called while there is no model to animate, as the next check confirms. The view has to
    // remember the request and play it when the body arrives.
    view->DoRun();
    EXPECT_FALSE(view->IsModelReady());
    EXPECT_TRUE(role->BuffFxs().empty());
    ASSERT_TRUE(StepUntil([view] { return view->IsModelReady(); }, 100, 0.05));
    EXPECT_TRUE(role->DoneLoadingModel);
    // The clip and the buff effects are read by routines too.
    Stepper().Frames(5);
    // BuffFxs is keyed by buff ID and holds a collection of effects for each buff, so both sizes
    // are checked: one buff, with one effect in it.
    ASSERT_EQ(role->BuffFxs().size(), 1u) << "the buffs in force are shown with the model";
    EXPECT_EQ(role->BuffFxs().at(1004).size(), 1u);

    Stage::SceneObject* model = view->ModelObject();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), "Model");
    EXPECT_EQ(model->ParentObject(), role->Object3D().Get());
    EXPECT_EQ(model->GetTransform().LocalScale(), Stage::Vector3(0.39f, 0.39f, 0.39f));
    EXPECT_EQ(model->GetTransform().LocalPosition(), Stage::Vector3());
    ASSERT_NE(view->GetBone("Bip01 R Hand"), nullptr);
    // The weapon's node hangs below the hand bone, so it moves with the hand when a clip plays.
    EXPECT_NE(model->GetTransform().Find("Bip01/Bip01 Spine1/Bip01 Spine2/Bip01 R Hand/RightWeapon"), nullptr);
    // The run asked for before arrival plays on arrival (action 4 of the long blade).
    auto* player = model->GetComponent<Brannock::Game::Components::AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->Clip(), nullptr);
    EXPECT_EQ(player->Clip()->Name(), "Attack_LongBlade");
    EXPECT_EQ(view->AwaitingAction(), Role::LocalAwaitingAction::Run);

    view->SetInvisible(true);
    // The true argument takes in inactive children as well, so a part that is switched off must
    // also have received the half alpha.
    for (Stage::Renderer* renderer : model->ChildObject(1).GetComponentsInChildren<Stage::Renderer>(true))
    {
        EXPECT_FLOAT_EQ(renderer->EffectiveFloat("_Alpha"), 0.5f) << renderer->Name();
    }
}

TEST_F(SpawnTest, ARiderWaitsForItsMountAndAFailedMountStillGetsItsBody)
{
    RoleData rider = Player(9, "Cường");
    rider.IsRiding = true;
    Wear(rider, 1, 107, 0, 8); // the horse, on the body in the mount position
    std::shared_ptr<GRole> role = SpawnOther(rider);
    Role* view = ViewOf(role);
    ASSERT_NE(view, nullptr);
    // Known straight after the spawn, before any frame: the mount is chosen from the worn item,
    // not from a finished load.
    EXPECT_EQ(view->MountVisualID, 1);
    ASSERT_TRUE(StepUntil([view] { return view->IsModelReady(); }, 100, 0.05));
    Stage::SceneObject* model = view->ModelObject();
    ASSERT_NE(model, nullptr);
    // A mounted body hangs under the mount's container instead of directly under the role's
    // object, so it is carried along by the mount.
    EXPECT_EQ(model->ParentObject()->Name(), "Rider Container");
    Stage::Transform* mount = role->Object3D().Get()->GetTransform().Find("Mount");
    ASSERT_NE(mount, nullptr);
    EXPECT_TRUE(mount->GetSceneObject().ActiveSelf());

    // The crane has no seat location: the rider stands on the ground instead of waiting for ever.
    RoleData crane = Player(10, "Dũng");
    crane.IsRiding = true;
    Wear(crane, 1, 108, 0, 8);
    std::shared_ptr<GRole> standing = SpawnOther(crane);
    Role* standingView = ViewOf(standing);
    ASSERT_NE(standingView, nullptr);
    // Already true without a frame stepped, which is what releases the body from waiting. The
    // model then ends up directly under the role's object, where a rider's would not be.
    EXPECT_TRUE(standingView->MountLoadAlready);
    ASSERT_TRUE(StepUntil([standingView] { return standingView->IsModelReady(); }, 100, 0.05));
    EXPECT_EQ(standingView->ModelObject()->ParentObject(), standing->Object3D().Get());
}

TEST_F(SpawnTest, LeaderFollowsTheCameraWhichResetsOnlyOnTheFirstMap)
{
    auto camera = std::make_shared<RecordingCamera>();
    SpawnKinds::Get().Camera = camera;
    // The camera reset depends on this flag. LoadLeader clears it, so the second load further down
    // follows the leader without resetting the view.
    SessionData::SetFirstInit(true);
    std::shared_ptr<IObject> leader = Spawner::LoadLeader(-1);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(camera->Followed, "Lão Tôn (ID: 1001)");
    ASSERT_EQ(camera->Resets.size(), 1u);
    EXPECT_EQ(camera->Resets[0].first, Stage::Vector3(30.0f, 0.0f, 0.0f));
    EXPECT_EQ(camera->Resets[0].second, Stage::Vector3(0.0f, 340.0f, -519.0f));
    EXPECT_FALSE(SessionData::FirstInit());
    EXPECT_EQ(leader->Object3D().Get()->Layer(), 11);
    EXPECT_EQ(m_Scene->Leader, leader);
    // The leader counts as loaded as soon as the call returns and sends no load report, unlike
    // another role, which starts with LoadAlready false and one report.
    EXPECT_TRUE(m_Scene->Leader->LoadAlready);

    (void)Spawner::LoadLeader(-1);
    // Still one entry after two loads, so a later change of map leaves the view as the player had
    // it.
    EXPECT_EQ(camera->Resets.size(), 1u);
    EXPECT_TRUE(m_Sender->Reports.empty());
}

// No camera is assigned in SpawnKinds here. The leader must still be returned and set on the
// scene, at the cost of exactly one error line.
TEST_F(SpawnTest, ALeaderWithoutAGameCameraIsPlacedAndTheMissingCameraLogged)
{
    SessionData::SetFirstInit(true);
    std::shared_ptr<IObject> leader = Spawner::LoadLeader(-1);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(m_Scene->Leader, leader);
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Load leader: no game camera to follow the leader."), 1u);
}

TEST_F(SpawnTest, KindsMadeElsewhereAreNamedPlacedReportedAndTheirFailuresDropped)
{
    std::vector<std::string> made;
    SpawnKinds::Get().Monster = [&made](Stage::SceneObject& object,
                                        const GC_MonsterData& data) -> std::shared_ptr<IObject>
    {
        // The name is noted on entry, before the throw below. The check for "Sói (ID: 50)"
        // therefore proves that the Spawner names the object before it calls the creator.
        made.push_back(object.Name());
        if (data.TemplateID == 666)
        {
            throw std::runtime_error("broken template");
        }
        return WorldTesting::MakeSprite(data.RoleID, object.Name());
    };
    GC_MonsterData wolf;
    wolf.RoleID = 50;
    wolf.Name = "Sói";
    ASSERT_NE(Spawner::LoadMonster(wolf), nullptr);
    EXPECT_EQ(made.back(), "Sói (ID: 50)");
    EXPECT_EQ(m_Sender->Reports, std::vector<std::int32_t>{50});

    // A creator that throws: logged, nothing registered, nothing thrown to the caller.
    GC_MonsterData broken = wolf;
    broken.RoleID = 51;
    broken.TemplateID = 666;
    // Two things are checked at once: the exception does not leave the Spawner, and the caller
    // gets null in its place.
    EXPECT_NO_THROW(EXPECT_EQ(Spawner::LoadMonster(broken), nullptr));
    EXPECT_EQ(ObjectManager::FindSprite(51), nullptr);
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Load Monster failed. ID: 51"), 1u);

    // A kind without a creator is refused with a line, and an NPC is placed without a report.
    GC_NPCData npc;
    npc.RoleID = 60;
    EXPECT_EQ(Spawner::LoadNPC(npc), nullptr);
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Load NPC failed"), 1u);
    // The wolf's report is still the only one, so neither the failed monster nor the refused NPC
    // told the server it had loaded.
    EXPECT_EQ(m_Sender->Reports.size(), 1u);
}

// Until the server's load answer places them, moving kinds stand where their record says and face its
// way: none is ever seen at the map's origin.
TEST_F(SpawnTest, MovingKindsStandAtTheirRecordsPlaceUntilTheServerPlacesThem)
{
    // Runs the same steps for four record types. The record comes in by value and its type is
    // deduced, which lets the lambda install a creator with the matching signature. The Spawner
    // function is passed in as a pointer.
    const auto check = [this](auto record, auto& creator, auto spawn, const char* kind)
    {
        using Record = decltype(record);
        creator = [](Stage::SceneObject& object, const Record& data) -> std::shared_ptr<IObject>
        { return WorldTesting::MakeSprite(data.RoleID, object.Name()); };
        record.PosX = 450;
        record.PosY = 300;
        record.Direction = 90;
        const std::shared_ptr<IObject> object = spawn(record);
        // A fatal check inside a lambda leaves the lambda and not the test, so when one kind fails
        // the kinds after it are still tried.
        ASSERT_NE(object, nullptr) << kind;
        EXPECT_EQ(object->Position(), Stage::Vector2(450.0f, 300.0f)) << kind;
        EXPECT_EQ(object->Direction(), 90) << kind;
        // Compares with the newest report. Each kind has its own ID, 70 to 73, so an earlier
        // kind's report cannot satisfy the check.
        EXPECT_EQ(m_Sender->Reports.back(), record.RoleID) << kind << " still reports its load";
        EXPECT_FALSE(std::static_pointer_cast<Brannock::Game::Objects::GSprite>(object)->LoadAlready)
            << kind << " waits for the answer";
    };
    GC_MonsterData monster;
    monster.RoleID = 70;
    check(monster, SpawnKinds::Get().Monster, &Spawner::LoadMonster, "monster");
    Brannock::Game::Network::Data::GC_MovingNPCData moving;
    moving.RoleID = 71;
    check(moving, SpawnKinds::Get().MovingNPC, &Spawner::LoadMovingNPC, "moving NPC");
    Brannock::Game::Network::Data::PetDataMini pet;
    pet.RoleID = 72;
    check(pet, SpawnKinds::Get().Pet, &Spawner::LoadPet, "pet");
    Brannock::Game::Network::Data::GC_WildPetData wild;
    wild.RoleID = 73;
    check(wild, SpawnKinds::Get().WildPet, &Spawner::LoadWildPet, "wild pet");
}

TEST_F(SpawnTest, AStaticObjectIsReplacedAndAPortalWithoutItsEffectIsDropped)
{
    using Brannock::Game::Network::Data::GC_GrowPointData;
    using Brannock::Game::Network::Data::GC_PortalData;
    // Passes the object on to a TestStatic, whose Destroyed counter shows below that the first
    // herb was destroyed once and not twice.
    SpawnKinds::Get().GrowPoint = [](Stage::SceneObject& object,
                                     const GC_GrowPointData& data) -> std::shared_ptr<IObject>
    {
        return Brannock::Game::Objects::GStaticObject::Create<WorldTesting::TestStatic>(
            data.RoleID, Stage::Ref<Stage::SceneObject>::From(object));
    };
    GC_GrowPointData herb;
    herb.RoleID = 80;
    herb.Name = "Nhân sâm";
    herb.PosX = 64;
    herb.PosY = 96;
    auto first = std::dynamic_pointer_cast<WorldTesting::TestStatic>(Spawner::LoadGrowPoint(herb));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object3D().Get()->Name(), "Nhân sâm (ID: 80)");
    EXPECT_FLOAT_EQ(first->Position().y, 96.0f);
    // The same record again, hence the same ID 80: the older object is destroyed and the lookup
    // returns the new one. Static objects send no load report, so the list stays empty after both.
    auto second = Spawner::LoadGrowPoint(herb);
    EXPECT_EQ(first->Destroyed, 1);
    EXPECT_EQ(ObjectManager::FindStaticObject(80), second);
    EXPECT_TRUE(m_Sender->Reports.empty());

    // No effect factory here, so no portal effect: logged, and no portal is left.
    bool created = false;
    // The flag shows that the Spawner gives up before it asks for the portal: a missing effect
    // must stop the spawn ahead of the creator.
    SpawnKinds::Get().Portal = [&created](Stage::SceneObject&, const GC_PortalData&) -> std::shared_ptr<IObject>
    {
        created = true;
        return nullptr;
    };
    GC_PortalData portal;
    portal.RoleID = 90;
    EXPECT_EQ(Spawner::LoadPortal(portal), nullptr);
    EXPECT_FALSE(created);
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "Load Portal failed. ID: 90"), 1u);
    EXPECT_EQ(ObjectManager::FindStaticObject(90), nullptr);
}

TEST_F(SpawnTest, TheScenesQueueSpawnsOneRecordAPassInItsOrderAndEmptiesAtTeardown)
{
    std::vector<int> made;
    SpawnKinds::Get().Monster = [&made](Stage::SceneObject& object,
                                        const GC_MonsterData& data) -> std::shared_ptr<IObject>
    {
        // Notes the template and not the role ID, since two records below share role ID 1 and
        // differ only in template, 10 and 11.
        made.push_back(data.TemplateID);
        return Brannock::Game::Objects::GSprite::Create<WorldTesting::TestSprite>(
            data.RoleID, Stage::Ref<Stage::SceneObject>::From(object));
    };
    const auto monster = [](int id, int templateID)
    {
        auto data = std::make_shared<GC_MonsterData>();
        data->RoleID = id;
        data->TemplateID = templateID;
        return data;
    };
    Brannock::Game::Objects::GScene& scene = *m_Scene;
    // The queue is 1, 2, 3, 4 after the first four calls. The second record for 1 takes over the
    // first place, and removing 2 leaves 1, 3, 4. Three passes then spawn template 11, drop the
    // empty record 3, and spawn template 40.
    scene.QueueRender(1, monster(1, 10));
    scene.QueueRender(2, monster(2, 20));
    // A typed null pointer, so the entry still counts as a monster record and takes a place in the
    // queue.
    scene.QueueRender(3, std::shared_ptr<GC_MonsterData>());
    scene.QueueRender(4, monster(4, 40));
    scene.QueueRender(1, monster(1, 11)); // replaces, keeping its place
    scene.RemoveQueueRender(2);
    scene.ProcessRender();
    EXPECT_EQ(made, std::vector<int>{11});
    // The pass also files the record in the session under its role ID, and it is the replacing
    // one, template 11, that is found there.
    EXPECT_EQ(SessionData::Monsters().at(1).TemplateID, 11);
    scene.ProcessRender(); // the empty record goes without a spawn
    scene.ProcessRender();
    EXPECT_EQ(made, (std::vector<int>{11, 40}));
    EXPECT_EQ(scene.RenderQueueCount(), 0u);

    // What is still queued when the map goes is dropped with it.
    scene.QueueRender(5, monster(5, 50));
    scene.QueueRender(6, monster(6, 60));
    scene.Destroy();
    EXPECT_EQ(scene.RenderQueueCount(), 0u);
    // A pass after the teardown must be harmless: it finds an empty queue, and the list of spawned
    // templates stays as it was.
    scene.ProcessRender();
    EXPECT_EQ(made, (std::vector<int>{11, 40}));
}

} // namespace
