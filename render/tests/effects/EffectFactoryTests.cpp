/*
 * Asks the effect factory for skill, object, monster and map effects, and for effects attached to
 * bones, and checks the objects, layers, shaders and log lines that result. The suite runs twice,
 * with instances made at once and with instances made by routines over later frames, and several
 * expectations differ between the two. Most requests go through a helper that steps frames until
 * the callback comes, so a test can read its result the same way in both forms. Templates are
 * cached by bundle and effect name, and the read counter shows when a request was served from that
 * cache.
 */
#include "data/settings/GameSetting.h"
#include "render/FXRenderer.h"
#include "render/ObjectLocations.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/render/Material.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/ParticleSystem.h"
#include "stage/render/ParticleSystemRenderer.h"
#include "stage/render/Shader.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Game::Renderers::FXRenderer;
using Brannock::Game::Renderers::ObjectLocations;

// Every request is made in both forms: at once, and by routines over later frames.
class EffectFactoryTest : public RenderTests::LoadFormTest
{
protected:
    void SetUp() override { LoadFormTest::SetUp(); }

    // The suite's parameter: false makes instances at once, true makes them by routine.
    bool Async() const { return GetParam(); }

    // Runs a request and steps frames until its callback came (or a few frames went by).
    std::optional<Stage::SceneObject*> Request(const std::function<void(FXRenderer::FxCallback)>& request)
    {
        // Keeps three outcomes apart: no value means that no callback came, a null pointer that it
        // came without an effect, and a pointer that it came with one.
        std::optional<Stage::SceneObject*> result;
        request([&result](Stage::SceneObject* container) { result = container; });
        // In the form at once the callback has already run, so no frame is stepped. Otherwise up
        // to six frames of 0.1 s are given to the routine.
        for (int frame = 0; frame < 6 && !result; ++frame)
        {
            Step(0.1);
        }
        return result;
    }

    static int Layer(const char* name) { return Stage::Layers::NameToLayer(name); }
    static std::string ShaderOf(const Stage::Renderer& renderer)
    {
        const auto& material = renderer.SharedMaterial();
        // A renderer without a material or shader yields an empty name, so a comparison fails with
        // a readable message instead of a crash.
        return material && material->Shader() ? material->Shader()->Name() : "";
    }
};

TEST_P(EffectFactoryTest, SkillEffectsAreReshadedAndScaled)
{
    const auto plain = Request([this](auto done) { m_Fx->LoadSkillFx("Fx_Slash", done); });
    // Checks both that the callback came and that it brought an object, before anything is
    // dereferenced.
    ASSERT_TRUE(plain && *plain);
    Stage::SceneObject& container = **plain;
    EXPECT_EQ(container.Name(), "Fx_Slash");
    EXPECT_EQ(container.GetTransform().LocalScale(), Stage::Vector3::One());
    // The container takes the effect's name and scale, and the effect itself is its only child.
    // Layer and renderers are therefore checked on the child.
    ASSERT_EQ(container.ChildObjectCount(), 1u);
    Stage::SceneObject& instance = container.ChildObject(0);
    EXPECT_TRUE(instance.ActiveSelf());
    EXPECT_EQ(instance.Layer(), Layer("Skill Fx"));
    const auto renderers = instance.GetComponentsInChildren<Stage::ParticleSystemRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    // The burst's own material moved onto the transparent blend shader (the record is not additive);
    // the sheet-animated flare without a material takes the transparent material itself.
    EXPECT_EQ(ShaderOf(*renderers[0]), "Brannock/Fx Transparent");
    EXPECT_EQ(renderers[0]->SharedMaterial()->GetColor("_BlendColor"),
              Stage::Color(1.0f, 224.0f / 255, 160.0f / 255, 1));
    // Compares with the material loaded from the built-in path, so a copy of it would not pass.
    EXPECT_EQ(renderers[1]->SharedMaterial(),
              Stage::BuiltinResources::Load<Stage::Material>(FXRenderer::TransparentMaterialPath));
    EXPECT_TRUE(renderers[0]->EnableGpuInstancing());
    EXPECT_EQ(renderers[0]->GetComponent<Stage::ParticleSystem>()->EmitterVelocityMode(),
              Stage::ParticleSystemEmitterVelocityMode::Transform);

    // A mesh effect of 500 ms over a 1 s clip plays at speed 2, once, with its colour and alpha,
    // and its container takes the mesh effect's scale times the world scale.
    const auto mesh = Request([this](auto done) { m_Fx->LoadSkillFx("Fx_MeshHit", done); });
    // As above, the callback must have come and brought an object before the container is read.
    ASSERT_TRUE(mesh && *mesh);
    EXPECT_EQ((*mesh)->GetTransform().LocalScale(), Stage::Vector3::One() * 100.0f);
    Stage::SceneObject& meshInstance = (*mesh)->ChildObject(0);
    auto* player = meshInstance.GetComponent<Stage::ClipPlayer>();
    ASSERT_NE(player, nullptr);
    // States are looked up by clip name. The speed follows from 1 s of clip squeezed into 0.5 s.
    const Stage::ClipState* state = (*player)[player->Clip()->Name()];
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->Speed(), 2.0f);
    EXPECT_EQ(state->WrapMode(), Stage::WrapMode::Once);
    auto* skin = meshInstance.GetComponentInChildren<Stage::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(ShaderOf(*skin), "Brannock/Mesh Fx");
    EXPECT_FLOAT_EQ(skin->EffectiveFloat("_Alpha"), 0.75f);
    EXPECT_EQ(skin->EffectiveColor("_BlendColor"), Stage::Color(1.0f, 128.0f / 255, 0.0f, 1.0f));
    EXPECT_EQ(skin->GetSceneObject().Layer(), Layer("Skill Fx"));
    // Covers both effects requested in this test; the console text is printed if an error was
    // logged.
    EXPECT_EQ(CountOf(Stage::LogType::Error), 0u) << ConsoleText();
}

TEST_P(EffectFactoryTest, TemplatesAreReadOnceIncludingMissingOnes)
{
    const auto first = Request([this](auto done) { m_Fx->LoadObjectFx("Fx_SwordGlow", false, done); });
    const auto second = Request([this](auto done) { m_Fx->LoadObjectFx("Fx_SwordGlow", false, done); });
    ASSERT_TRUE(first && *first && second && *second);
    // A shared template still gives each request its own container.
    EXPECT_NE(*first, *second);
    EXPECT_EQ((*first)->ChildObject(0).Layer(), Layer("Object Fx"));
    EXPECT_TRUE(m_Fx->HasTemplate("ObjectFx", "Fx_SwordGlow"));
    // Two requests, one read: the second instance came from the cached template.
    EXPECT_EQ(m_Fx->TemplateReads(), 1);

    // Missing: cached as missing and read once; the synchronous form says so, the routine form ends
    // silently without a callback.
    for (int i = 0; i < 2; ++i)
    {
        // Asked twice on purpose, so that the second request meets the entry already cached as
        // missing.
        const auto missing = Request([this](auto done) { m_Fx->LoadMonsterFx("Fx_Nothing", true, done); });
        if (Async())
        {
            EXPECT_FALSE(missing.has_value());
        }
        else
        {
            ASSERT_TRUE(missing.has_value());
            EXPECT_EQ(*missing, nullptr);
        }
    }
    EXPECT_TRUE(m_Fx->HasTemplate("MonsterFx", "Fx_Nothing"));
    // A null template alone does not say whether the effect was ever looked for; only together
    // with HasTemplate does it mean known to be missing.
    EXPECT_EQ(m_Fx->GetTemplate("MonsterFx", "Fx_Nothing"), nullptr);
    // One read for the sword glow and one for the missing effect, although each was requested
    // twice.
    EXPECT_EQ(m_Fx->TemplateReads(), 2);
    // The error belongs to the request, not to the read: at once, both requests log it even though
    // the second reads nothing.
    EXPECT_EQ(Errors("Fx Fx_Nothing not found!"), Async() ? 0u : 2u) << ConsoleText();

    // A skill effect without a record gives nothing and logs nothing.
    const auto unknown = Request([this](auto done) { m_Fx->LoadSkillFx("Fx_Unknown", done); });
    // As with a missing template, the callback comes only in the form at once.
    EXPECT_EQ(unknown.has_value(), !Async());
    EXPECT_EQ(Errors("Fx_Unknown"), 0u);
}

TEST_P(EffectFactoryTest, ARequestBeforeTheBundlesAreOpenDoesNotPoisonTheCache)
{
    // Takes the bundle out of the cache so that the next request finds no place to read from.
    AssetBundleUtils::RemoveFromCache("ObjectFx", false, false);
    const auto early = Request([this](auto done) { m_Fx->LoadObjectFx("Fx_HorseGlow", true, done); });
    // Holds for both forms: no callback at all, or a callback with null.
    EXPECT_FALSE(early && *early);
    // A closed bundle is not the same as a missing effect. Were the failure cached here, the
    // request after the bundles return would stay empty for good.
    EXPECT_FALSE(m_Fx->HasTemplate("ObjectFx", "Fx_HorseGlow"));

    KeepEffectBundles();
    const auto later = Request([this](auto done) { m_Fx->LoadObjectFx("Fx_HorseGlow", true, done); });
    ASSERT_TRUE(later && *later);
    EXPECT_EQ(ShaderOf(*(*later)->GetComponentInChildren<Stage::ParticleSystemRenderer>()), "Brannock/Fx Additive");
}

TEST_P(EffectFactoryTest, MapEffectsAreNestedOnTheMapLayer)
{
    // Returns the object directly, without a callback, so both runs of the suite expect the same.
    Stage::SceneObject* outer = m_Fx->LoadMapFx("Fx_Waterfall");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->Name(), "Fx_Waterfall");
    ASSERT_EQ(outer->ChildObjectCount(), 1u);
    // There are three levels: an outer object, an inner one of the same name, and the effect's
    // instance below that.
    Stage::SceneObject& inner = outer->ChildObject(0);
    EXPECT_EQ(inner.Name(), "Fx_Waterfall");
    Stage::SceneObject& effect = inner.ChildObject(0);
    EXPECT_EQ(inner.Layer(), Layer("Map Fx"));
    EXPECT_EQ(effect.Layer(), Layer("Map Fx"));
    EXPECT_EQ(effect.GetTransform().Find("Spray")->GetSceneObject().Layer(), Layer("Map Fx"));
    // Inactive parts keep their layer.
    EXPECT_EQ(effect.GetTransform().Find("Splash")->GetSceneObject().Layer(), 0);

    // Unlike the routine form of the other loaders, a missing map effect is logged in both runs.
    EXPECT_EQ(m_Fx->LoadMapFx("Fx_NoSuchWaterfall"), nullptr);
    EXPECT_EQ(Errors("Fx Fx_NoSuchWaterfall not found!"), 1u);
}

// An owner with a few bones: Owner/Body/Bone_Head, Owner/Bone_Tail, and an inactive Owner/Bone_Hidden.
Stage::SceneObject& MakeOwner(const std::string& name)
{
    Stage::SceneObject& owner = Stage::Scene::CreateObject(name);
    // Attached effects are later compared with their owner's layer, so it is set to a named one
    // here.
    owner.SetLayer(Stage::Layers::NameToLayer("NPC"));
    Stage::SceneObject& body = Stage::Scene::CreateObject("Body");
    body.GetTransform().SetParent(&owner.GetTransform(), false);
    Stage::SceneObject& head = Stage::Scene::CreateObject("Bone_Head");
    head.GetTransform().SetParent(&body.GetTransform(), false);
    Stage::SceneObject& tail = Stage::Scene::CreateObject("Bone_Tail");
    // The owner ends up with two direct children, Body and Bone_Tail; the check that a model
    // without effects gets nothing counts on this.
    tail.GetTransform().SetParent(&owner.GetTransform(), false);
    return owner;
}

TEST_P(EffectFactoryTest, AttachedEffectsFindTheirBones)
{
    Stage::SceneObject& sword = MakeOwner("Sword");
    ObjectLocations::LoadEquipFx(sword, "Weapon_Sword01");
    Stage::SceneObject& wolf = MakeOwner("Wolf");
    ObjectLocations::LoadFxs(wolf, "Wolf");
    // Gives the routines time to attach their effects; at once they are already in place.
    StepFrames(6, 0.1);

    // An empty bone name is the equipment itself.
    Stage::Transform* glow = sword.GetTransform().Find("Fx_SwordGlow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->LocalPosition(), Stage::Vector3(0, 10, 0));
    // Euler angles are compared with a tolerance because they are derived from the stored
    // rotation.
    EXPECT_TRUE(Stage::Vector3::Approximately(glow->LocalEulerAngles(), Stage::Vector3(0, 0, 90)));
    auto* system = glow->GetSceneObject().GetComponentInChildren<Stage::ParticleSystem>();
    EXPECT_EQ(system->ScalingMode(), Stage::ParticleSystemScalingMode::Local);
    EXPECT_EQ(system->GetTransform().LocalScale(), Stage::Vector3::One() * 2.0f);
    // The effect takes the layer of its owner, not a layer of its own.
    EXPECT_EQ(system->GetSceneObject().Layer(), sword.Layer());

    // A creature body: an empty bone name is no bone; a missing effect is said in the synchronous form.
    Stage::Transform* eyes = wolf.GetTransform().Find("Body/Bone_Head/Fx_WolfEyes");
    // The bone lies below Body, so the search goes deeper than the owner's direct children.
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(eyes->LocalPosition(), Stage::Vector3(0, 5, 0));
    EXPECT_EQ(Logs("Bone not found => "), 1u) << ConsoleText();
    EXPECT_EQ(wolf.GetTransform().Find("Fx_WolfAura"), nullptr);
    EXPECT_EQ(Errors("MonsterFx Fx_WolfMissing not found."), Async() ? 0u : 1u) << ConsoleText();

    // A model without listed effects gets nothing.
    Stage::SceneObject& plain = MakeOwner("Plain");
    ObjectLocations::LoadMountFxs(plain, "Unknown_Mount");
    StepFrames(3, 0.1);
    // Just the two children that MakeOwner gave it.
    EXPECT_EQ(plain.GetTransform().ChildCount(), 2);
}

TEST_P(EffectFactoryTest, OwnersGoneBeforeTheirEffectsLeaveNothingBehind)
{
    Stage::SceneObject& wolf = MakeOwner("Wolf");
    ObjectLocations::LoadFxs(wolf, "Wolf");
    Stage::SceneObject& walker = MakeOwner("Walker");
    m_Fx->MakeShadow(walker);
    // At once the shadow already hangs under its owner, so there is no pending work to test: its
    // height is checked and the test ends.
    if (!Async())
    {
        Stage::Transform* shadow = walker.GetTransform().Find("Shadow(Clone)");
        ASSERT_NE(shadow, nullptr);
        EXPECT_FLOAT_EQ(shadow->Position().y, 1.0f);
        return;
    }
    // No frame has run since the requests, so the routines wake to find their owners gone.
    Stage::Destroy(wolf);
    Stage::Destroy(walker);
    StepFrames(6, 0.1);
    for (const char* name : {"Fx_WolfEyes", "Fx_WolfAura", "Shadow(Clone)"})
    {
        // Looks among root objects and then in the whole scene, so an effect is found whether it
        // was left loose or under something else.
        EXPECT_EQ(Stage::Scene::FindRootObject(name), nullptr) << name;
        EXPECT_EQ(Stage::Scene::FindObject(name), nullptr) << name;
    }
}

TEST_P(EffectFactoryTest, CollectGarbagesEmptiesTheTemporaryTemplatesOnly)
{
    // Stands in for whatever has gathered under the temporary object.
    Stage::Scene::CreateObject("Leftover").GetTransform().SetParent(&m_Temporary->GetTransform(), false);
    ASSERT_TRUE(Request([this](auto done) { m_Fx->LoadSkillFx("Fx_Slash", done); }));
    m_Fx->CollectGarbages();
    // The children are counted only after a frame, which lets their removal take effect.
    Step(0.1);
    EXPECT_EQ(m_Temporary->ChildObjectCount(), 0u);
    EXPECT_NE(m_Fx->GetTemplate("SkillFx", "Fx_Slash"), nullptr);
    const auto again = Request([this](auto done) { m_Fx->LoadSkillFx("Fx_Slash", done); });
    EXPECT_TRUE(again && *again);
    // Still the first read: the skill template survived the collection and served the second
    // request.
    EXPECT_EQ(m_Fx->TemplateReads(), 1);
}

// Names the two runs after their form instead of by index.
INSTANTIATE_TEST_SUITE_P(LoadForms, EffectFactoryTest, ::testing::Values(false, true), &EffectFactoryTest::FormName);

} // namespace
