/*
 * Has the spawner build gather points, item packs, portals and traps from session records, then
 * checks their names, placement, plates and models and how they leave. The record leads: a test
 * writes it, loads the object from it, steps a frame for the model, and may later erase it to see
 * the object's answer. Events sent to the scripts are collected in a Lua table and read back as
 * text. The last part makes the record look-up throw during teardown, to check that the failure
 * ends in the log and does not reach the caller.
 */
#include "data/records/GC_GrowPointData.h"
#include "data/records/GC_ItemPackData.h"
#include "data/records/GC_PortalData.h"
#include "data/records/GC_TrapData.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "data/skills/SkillManager.h"
#include "render/FXRenderer.h"
#include "render/RenderComponents.h"
#include "render/creatures/GrowPointRenderer.h"
#include "script/LuaSystemManager.h"
#include "stage/physics/BoxCollider.h"
#include "stage/render/ParticleSystem.h"
#include "stage/scene/Layers.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/effects/Fx.h"
#include "world/effects/Trap.h"
#include "world/fixed/FixedObjects.h"
#include "world/fixed/GGrowPoint.h"
#include "world/fixed/GItemPack.h"
#include "world/fixed/GPortal.h"
#include "world/fixed/GTrap.h"
#include "world/objects/ObjectManager.h"
#include "world/spawn/Spawner.h"
#include "world/tests/ViewTestSupport.h"
#include "world/views/GrowPoint.h"
#include "world/views/ItemPack.h"
#include "world/views/Portal.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace
{

using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Logic::ObjectManager;
using Brannock::Game::Objects::GGrowPoint;
using Brannock::Game::Objects::GItemPack;
using Brannock::Game::Objects::GPortal;
using Brannock::Game::Objects::GTrap;
using Brannock::Game::Objects::Spawner;
using Brannock::LuaSystem::LuaSystemManager;
namespace Data = Brannock::Game::Network::Data;
namespace Components = Brannock::Game::Components;

// The world's fixed objects over the sample content: the gather-point renderer and the effect factory in
// the scene, the skills and effects of the sample Config, the spawner's creators filled, and scripts that
// record the events they receive. No map is loaded: the ground is at height 0.
class FixedObjectTest : public WorldTesting::ViewTest
{
protected:
    // The order matters: the base set-up first, then the config the skills and gather points are
    // read from, the effect bundles, the renderers, and the spawner's creators. Tests can call the
    // spawner straight away only because all of this is in place.
    void SetUp() override
    {
        ViewTest::SetUp();
        Brannock::Game::Renderers::RenderComponents::Register();
        Stage::Layers::SetLayerName(13, "NPC");
        Stage::Layers::SetLayerName(15, "Map Fx");
        Stage::Layers::SetLayerName(17, "Skill Fx");
        using Brannock::Engine::Utilities::AssetBundleUtils;
        const auto config = AssetBundleUtils::LoadWithCrypto("Config.native3d");
        Brannock::Engine::Managers::SkillManager::ReadData(config);
        Brannock::Game::Renderers::GrowPointRenderer::ReadData(config);
        for (const auto& [name, file] : {std::pair{"SkillFx", "Skills.native3d"}, std::pair{"Fx", "Fx.native3d"},
                                         std::pair{"MonsterFx", "MonsterFx.native3d"}})
        {
            // The cache name differs from the file name: Skills.native3d is stored as SkillFx, the
            // name that also appears in the error for a missing skill effect.
            AssetBundleUtils::AddToCache(name, AssetBundleUtils::LoadWithCrypto(file));
        }
        Stage::Scene::CreateObject("GrowPointRenderer").AddComponent<Brannock::Game::Renderers::GrowPointRenderer>();
        Stage::Scene::CreateObject("FXRenderer").AddComponent<Brannock::Game::Renderers::FXRenderer>();
        Brannock::Game::Objects::FixedObjects::Install();

        Stage::Testing::BundleBuilder scripts("Interface");
        // The tostring lets the script take any kind of data. An item pack's event, for example,
        // is stored as "19:9101".
        scripts.Text("Scripts/Global.lua",
                     "events = {}\nfunction ReceiveEvent(code, data) events[#events + 1] = code .. ':' .. "
                     "tostring(data) end\n");
        LuaSystemManager::LoadFromAssetBundle(scripts.Load());
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
    }
    void TearDown() override
    {
        // The scripts go down before the base takes its world apart, the reverse of the order in
        // SetUp.
        LuaSystemManager::Shutdown();
        ViewTest::TearDown();
    }

    // What the scripts received, "code:data" joined by spaces.
    std::string Events()
    {
        // The table is joined inside Lua and comes back through a global. The text is copied
        // before the pop because the pointer belongs to Lua, and a result that is not a string
        // reads as empty. The events are not cleared, so a later call returns the earlier ones
        // too.
        lua_State* L = LuaSystemManager::LuaEnv();
        luaL_dostring(L, "__events = table.concat(events, ' ')");
        lua_getglobal(L, "__events");
        const char* text = lua_tostring(L, -1);
        std::string events = text == nullptr ? "" : text;
        lua_pop(L, 1);
        return events;
    }

    // Returns null where no child matches the path, which the tests use to prove that a plate or
    // model is absent. The object itself must still have its scene object, as that is not checked.
    static Stage::SceneObject* Child(const std::shared_ptr<Brannock::Game::Objects::IObject>& object, const char* path)
    {
        Stage::Transform* found = object->Object3D().Get()->GetTransform().Find(path);
        return found != nullptr ? &found->GetSceneObject() : nullptr;
    }

    // The tests use 21 frames, or 1.05 s, to get just past the one-second check that finds a
    // record gone.
    void Frames(int count) { StepFrames(count, 0.05); }
};

TEST_F(FixedObjectTest, AGatherPointShowsItsPlateAndModelAndGoesWithinASecondOfItsRecord)
{
    // The fields are given by position: id, resource, x, y and name. The spawner joins name and id
    // into the scene object's name.
    SessionData::GrowPoints()[9001] = Data::GC_GrowPointData{9001, 7001, 100, 200, "Cây thuốc"};
    const auto object = Spawner::LoadGrowPoint(SessionData::GrowPoints()[9001]);
    const auto point = std::dynamic_pointer_cast<GGrowPoint>(object);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Object3D().Get()->Name(), "Cây thuốc (ID: 9001)");
    EXPECT_EQ(point->ResID(), 7001);
    // On the ground (height 0 here).
    EXPECT_EQ(point->Object3D().Get()->GetTransform().LocalPosition(), Stage::Vector3(100, 0, 200));
    Components::GrowPoint* view = point->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ReferenceObject(), point);
    ASSERT_NE(view->NamePlate(), nullptr);
    EXPECT_EQ(view->NamePlate()->Name(), "Cây thuốc");
    Stage::SceneObject* header = Child(object, "Header");
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(Stage::Vector3::Approximately(header->GetTransform().LocalScale(), Stage::Vector3::One() * 0.39f));

    // The record takes the placement truncated toward zero.
    point->SetPosition({10.7f, -3.2f});
    // The negative coordinate is the telling one: -3.2 becomes -3, where rounding down would give
    // -4.
    EXPECT_EQ(SessionData::GrowPoints()[9001].PosX, 10);
    EXPECT_EQ(SessionData::GrowPoints()[9001].PosY, -3);

    Frames(1);
    Stage::SceneObject* model = Child(object, "Model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Layer(), Brannock::Engine::Logic::Global::NPCLayer());
    EXPECT_NE(model->GetComponent<Stage::BoxCollider>(), nullptr);

    // The reference is kept before the record goes, so that the scene object's end can still be
    // asked about once the point has let go of it.
    const auto sceneObject = point->Object3D();
    SessionData::GrowPoints().erase(9001);
    // The name is empty at once, before any frame, because it is read through the record. The
    // removal itself waits for the next check.
    EXPECT_EQ(point->Name(), "");
    Frames(21);
    EXPECT_EQ(ObjectManager::FindStaticObject(9001), nullptr);
    EXPECT_FALSE(Stage::IsAlive(sceneObject));
}

TEST_F(FixedObjectTest, AnItemPackKeepsItsModelNameAndTellsTheScriptsWhenItGoesAlsoAtAMapChange)
{
    // Packs leave in three ways in this test: by Destroy, by losing their record, and by the
    // clearing of the registry. In all three the scripts must hear of it once, with code 19 and
    // the pack's id.
    for (const std::int32_t id : {9101, 9102})
    {
        SessionData::ItemPacks()[id] = Data::GC_ItemPackData{id, 50, 60, 0};
        ASSERT_NE(Spawner::LoadItemPack(SessionData::ItemPacks()[id]), nullptr);
    }
    const auto pack = ObjectManager::FindStaticObject<GItemPack>(9101);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->ResID(), 0);
    Frames(1);
    // No plate; the model of template 0 under the name the loader gave it.
    EXPECT_EQ(Child(pack, "Header"), nullptr);
    Stage::Transform& root = pack->Object3D().Get()->GetTransform();
    // An exact count, because GetChild(0) below is taken to be the model; a plate or any other
    // child would make that wrong.
    ASSERT_EQ(root.ChildCount(), 1u);
    EXPECT_NE(root.GetChild(0).GetSceneObject().Name(), "Model");
    EXPECT_EQ(root.GetChild(0).GetSceneObject().Layer(), Brannock::Engine::Logic::Global::NPCLayer());

    pack->Destroy();
    // No frame is stepped in between: Destroy erases the record and sends the event within the
    // call.
    EXPECT_EQ(SessionData::ItemPacks().count(9101), 0u);
    EXPECT_EQ(Events(), "19:9101");
    // A pack whose record went is gone within its next check.
    SessionData::ItemPacks()[9103] = Data::GC_ItemPackData{9103, 0, 0, 0};
    ASSERT_NE(Spawner::LoadItemPack(SessionData::ItemPacks()[9103]), nullptr);
    // The pack first lives for a frame with its record, so its removal is due to the loss of the
    // record and not to a spawn without one.
    Frames(1);
    SessionData::ItemPacks().erase(9103);
    Frames(21);
    EXPECT_EQ(ObjectManager::FindStaticObject(9103), nullptr);
    EXPECT_EQ(Events(), "19:9101 19:9103");
    // The map's teardown takes the other one the same way.
    ObjectManager::Clear();
    EXPECT_EQ(SessionData::ItemPacks().count(9102), 0u);
    EXPECT_EQ(Events(), "19:9101 19:9103 19:9102");
}

TEST_F(FixedObjectTest, APortalStandsAboveTheGroundOnItsEffectWithItsPlateStraightUnderIt)
{
    SessionData::Portals()[9201] = Data::GC_PortalData{9201, 300, 400, "Tương Dương"};
    const auto portal = std::dynamic_pointer_cast<GPortal>(Spawner::LoadPortal(SessionData::Portals()[9201]));
    ASSERT_NE(portal, nullptr);
    Stage::SceneObject* object = portal->Object3D().Get();
    EXPECT_EQ(object->Name(), "Tương Dương (ID: 9201)");
    // The height of 5 is added by the portal, as the ground lies at 0. It is not written back to
    // the record, which keeps its two map coordinates.
    EXPECT_EQ(object->GetTransform().LocalPosition(), Stage::Vector3(300, 5, 400));
    EXPECT_EQ(SessionData::Portals()[9201].PosX, 300);
    Components::Portal* view = portal->View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->NamePlate(), nullptr);
    // Unlike a gather point, a portal has no Header child between itself and its plate. The plate
    // hangs directly on the object and keeps a scale of one.
    EXPECT_EQ(Child(portal, "Header"), nullptr);
    EXPECT_EQ(&view->NamePlate()->GetTransform().Parent()->GetSceneObject(), object);
    EXPECT_EQ(view->NamePlate()->GetTransform().LocalScale(), Stage::Vector3::One());
    // The portal effect's model parameters.
    EXPECT_EQ(view->NamePlate()->Offset(), Stage::Vector2(0, 260));
    EXPECT_EQ(portal->Name(), "Tương Dương");

    SessionData::Portals().erase(9201);
    Frames(21);
    EXPECT_EQ(ObjectManager::FindStaticObject(9201), nullptr);
}

TEST_F(FixedObjectTest, ATrapShowsItsSkillsFlyEffectTurnedAndScaled)
{
    // The record holds no name, only the skill id 1007. The object's name checked below is
    // therefore the skill's.
    SessionData::Traps()[9301] = Data::GC_TrapData{9301, 1007, 20, 30};
    const auto trap = std::dynamic_pointer_cast<GTrap>(Spawner::LoadTrap(SessionData::Traps()[9301]));
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->Object3D().Get()->Name(), "Địa Thích (ID: 9301)");
    EXPECT_EQ(trap->Object3D().Get()->GetTransform().LocalPosition(), Stage::Vector3(20, 5, 30));
    EXPECT_EQ(trap->SkillID(), 1007);
    Frames(1);
    Stage::SceneObject* model = Child(trap, "Model");
    ASSERT_NE(model, nullptr);
    // An ASSERT, because the first child is taken without a check on the next line.
    ASSERT_GT(model->GetTransform().ChildCount(), 0u);
    Stage::Transform& first = model->GetTransform().GetChild(0);
    // Turned -180 degrees about x: its up points down.
    const Stage::Vector3 up = first.Rotation() * Stage::Vector3::Up();
    EXPECT_NEAR(up.y, -1.0f, 1e-4f);
    // Its particles scaled by the template's ScaleP (2), locally.
    auto* particles = first.GetSceneObject().GetComponentInChildren<Stage::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->ScalingMode(), Stage::ParticleSystemScalingMode::Local);
    EXPECT_TRUE(Stage::Vector3::Approximately(particles->GetTransform().LocalScale(), Stage::Vector3::One() * 2.0f));

    SessionData::Traps().erase(9301);
    // With the record erased the skill id falls back to -1 at once.
    EXPECT_EQ(trap->SkillID(), -1);
    // The record is already gone here, and Destroy must still take the trap out of the registry.
    trap->Destroy();
    EXPECT_EQ(ObjectManager::FindStaticObject(9301), nullptr);
}

TEST_F(FixedObjectTest, ATrapWhoseEffectIsMissingSaysSoAndShowsNothing)
{
    // The trap skill again, its fly effect now one the effect bundle lacks.
    const std::string skill =
        R"(<Skills><Skill ID="1007" CooldownGroup="7" Name="Địa Thích" ShortDescription="" Description="" Icon="" )"
        R"(Type="Active" Style="Trap" ActionID="12" PrecastActionID="-1" FinishActionID="14" FactionID="1" )"
        R"(BookID="1" CanDirectlyStudy="false" RequireLevel="15" RequireWeapon="false" IsDamageSkill="true" )"
        R"(CastRange="6" AttackRadius="2" AnimationDuration="800" TargetType="Enemy" ProgressTime="0" )"
        R"(MissileSpeed="0" MissileCount="0" FixedHitRate="0" FixedCritRate="0" ShowSkillNameWhenUse="false" )"
        R"(Property="" ChainingSourceFx="" ChainingTargetFx="" ChainingFx="" PrecastFx="" CastFx="" )"
        R"(FlyFx="0,Fx_Nowhere" ExplodeFx="" BuffFx="" /></Skills>)";
    Stage::Testing::BundleBuilder config("Config");
    config.Text("Config/Skills/SkillProperties.xml", "<Skills/>");
    config.Text("Config/Skills/AutoSkills.xml", "<Skills/>");
    config.Text("Config/Skills/Fxs.xml", "<Fxs/>");
    config.Text("Config/Skills/Skills.xml", skill);
    // Reads this one-skill config over the sample skills that SetUp loaded. The next test's SetUp
    // reads the sample again.
    Brannock::Engine::Managers::SkillManager::ReadData(config.Load());
    SessionData::Traps()[9302] = Data::GC_TrapData{9302, 1007, 0, 0};
    const auto trap = Spawner::LoadTrap(SessionData::Traps()[9302]);
    // The trap itself is still made. A missing effect costs it only its model and leaves one error
    // in the log.
    ASSERT_NE(trap, nullptr);
    Frames(1);
    EXPECT_EQ(Child(trap, "Model"), nullptr);
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "SkillFx Fx_Nowhere not found."), 1u);
}

TEST_F(FixedObjectTest, AnEffectTemplatesPlayersCarryTheParametersItsFxPlays)
{
    // With synchronous loading the callback runs before LoadSkillFx returns, so the holder can be
    // checked on the line after the call.
    Brannock::Engine::Logic::GameSetting::SetUseAsyncLoad(false);
    Stage::SceneObject* holder = nullptr;
    Brannock::Game::Renderers::FXRenderer::Instance()->LoadSkillFx("Fx_TrapSpikes", [&holder](Stage::SceneObject* made)
                                                                   { holder = made; });
    ASSERT_NE(holder, nullptr);
    const auto ref = Stage::Ref<Stage::SceneObject>::From(*holder);
    auto& fx = holder->AddComponent<Components::Fx>();
    // Looping with a lifetime given: it goes after its player's 1.5 s, not after the 9 s.
    fx.Loop = true;
    fx.SetMaxLifeTime(9000.0f);
    fx.Play();
    // 29 frames make 1.45 s and two more make 1.55 s, on either side of the player's 1.5 s.
    Frames(29);
    EXPECT_TRUE(Stage::IsAlive(ref));
    Frames(2);
    EXPECT_FALSE(Stage::IsAlive(ref));
    // A player that came without its parameters would be reported with this text, so a count of
    // zero shows that the template's players had theirs.
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "prepared parameters"), 0u);
}

} // namespace

namespace
{
// A kind whose record look-up fails once armed, so that its teardown meets an exception.
template <class Kind> class FailingTeardown final : public Kind
{
public:
    // Passes its arguments on unchanged, so the wrapper can be created just like the kind it
    // wraps.
    template <class... Args> explicit FailingTeardown(Args&&... args) : Kind(std::forward<Args>(args)...) {}
    // Overriding the id is enough to make a teardown fail, since the teardown needs it to find the
    // record.
    [[nodiscard]] std::int32_t RoleID() const override
    {
        if (Armed)
        {
            throw std::runtime_error("record store gone");
        }
        return Kind::RoleID();
    }
    // False at first, so that creating the object, which also works with the id, goes through
    // normally.
    bool Armed = false;
};

// The extra arguments go between the id and the view: a gather point takes a resource id there,
// while portals and traps take nothing.
template <class Kind, class View, class... Args> void TearDownSwallowsFailure(std::int32_t id, Args... args)
{
    Stage::SceneObject& object = Stage::Scene::CreateObject("Failing (ID: " + std::to_string(id) + ")");
    View& view = object.AddComponent<View>();
    const auto made = Brannock::Game::Objects::GStaticObject::Create<FailingTeardown<Kind>>(id, args..., view);
    made->Armed = true;
    // OnDestroy is called directly, so an exception that escaped would show up here and not
    // somewhere inside a frame.
    EXPECT_NO_THROW(made->OnDestroy()) << id;
    // Disarmed again so that whatever asks for the id later, such as the fixture's own teardown,
    // gets an answer and not another exception.
    made->Armed = false;
}
} // namespace

TEST_F(FixedObjectTest, AFailedTeardownOfAGatherPointPortalOrTrapIsLoggedNotThrown)
{
    TearDownSwallowsFailure<GGrowPoint, Components::GrowPoint>(9301, 1);
    TearDownSwallowsFailure<GPortal, Components::Portal>(9302);
    TearDownSwallowsFailure<GTrap, Components::Trap>(9303);
    // One entry for each of the three kinds, so none of them may swallow the failure silently or
    // log it twice.
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, "record store gone"), 3u);
}
