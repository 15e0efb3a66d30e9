/*
 * Makes the glows of gems on weapons, clothes and fashion items and checks their number, place,
 * colour, alpha and material against the configuration. That configuration is read in SetUp before
 * any glow is requested. Each fixture test runs with glows made at once and by routine, so the
 * tests step a dozen frames before they look at the scene. Bones are passed as an ordered table of
 * names and objects, and glows become children of the bones they match. The last test needs no
 * scene and checks the choice of alpha by gem level alone.
 */
#include "data/items/ItemManager.h"
#include "data/settings/GameSetting.h"
#include "render/FXRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/render/ParticleSystem.h"
#include "stage/render/ParticleSystemRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <gtest/gtest.h>

namespace
{

using Brannock::Engine::Logic::GameSetting;
using Brannock::Game::Entities::Sex;
using Brannock::Game::Renderers::FXRenderer;
using Brannock::Game::Renderers::RoleRenderer;

// Every case runs with instances made at once and by routines.
class GemEffectTest : public RenderTests::LoadFormTest
{
protected:
    void SetUp() override
    {
        LoadFormTest::SetUp();
        const auto config = Config();
        // All three readers fill data through class-level calls from one configuration, before a
        // test can ask for a glow.
        Brannock::Engine::Managers::ItemManager::ReadData(config);
        FXRenderer::ReadData(config);
        RoleRenderer::ReadData(config);
        m_Weapon = &Stage::Scene::CreateObject("Weapon_LongBlade_1");
    }

    // Glows made under the object (by routine a few frames later).
    std::vector<Stage::ParticleSystem*> GlowsUnder(Stage::SceneObject& object)
    {
        // Stepped in both forms, which keeps the tests alike; only the routines need the time.
        StepFrames(12, 0.1);
        return object.GetComponentsInChildren<Stage::ParticleSystem>();
    }

    // The order of the names is kept, and it matters: a glow without a bone of its own goes on the
    // first entry.
    FXRenderer::BoneTable Bones(std::initializer_list<const char*> names)
    {
        FXRenderer::BoneTable bones;
        for (const char* name : names)
        {
            // The bones are separate root objects without a skeleton above them, so glows can find
            // them only through the table.
            Stage::SceneObject& bone = Stage::Scene::CreateObject(name);
            bones.emplace_back(name, Stage::Ref<Stage::SceneObject>::From(bone));
        }
        return bones;
    }

    Stage::SceneObject* m_Weapon = nullptr;
};

TEST_P(GemEffectTest, WeaponGlowsTakeColoursAndAlphaFromTheGem)
{
    // Gem 301: level 1, a series gem with additive colours: each normal glow doubled by a series glow.
    m_Fx->MakeWeaponGemFx(*m_Weapon, "Weapon_LongBlade_1", 301);
    const auto glows = GlowsUnder(*m_Weapon);
    // Two normal glows, each followed by its series glow: 0 and 1 are one pair, 2 and 3 the other.
    ASSERT_EQ(glows.size(), 4u);
    EXPECT_EQ(glows[0]->StartColor(), Stage::Color(1, 0, 0, 64.0f / 255));
    EXPECT_EQ(glows[1]->StartColor(), Stage::Color(1, 128.0f / 255, 0, 32.0f / 255));
    // The series glow sits exactly where its normal glow does.
    EXPECT_EQ(glows[0]->GetTransform().LocalPosition(), glows[1]->GetTransform().LocalPosition());
    EXPECT_FLOAT_EQ(glows[2]->StartLifetime(), 1.0f);
    EXPECT_FLOAT_EQ(glows[2]->Shape().RandomPositionAmount, 0.2f);
    EXPECT_EQ(glows[0]->GetComponent<Stage::ParticleSystemRenderer>()->SharedMaterial(),
              Stage::BuiltinResources::Load<Stage::Material>("Components/Objects/Materials/Fx Additive"));

    // Gem 302: level 3, bright and not additive: the transparent material on the normal glows only.
    Stage::SceneObject& other = Stage::Scene::CreateObject("Weapon_LongBlade_1");
    m_Fx->MakeWeaponGemFx(other, "Weapon_LongBlade_1", 302);
    const auto bright = GlowsUnder(other);
    // Two normal glows and a bright one at index 2; this gem has no series, so nothing is doubled.
    ASSERT_EQ(bright.size(), 3u);
    const auto transparent = Stage::BuiltinResources::Load<Stage::Material>(FXRenderer::WeaponTransparentMaterialPath);
    EXPECT_EQ(bright[0]->GetComponent<Stage::ParticleSystemRenderer>()->SharedMaterial(), transparent);
    // The bright glow keeps a different material even though the gem is not additive.
    EXPECT_NE(bright[2]->GetComponent<Stage::ParticleSystemRenderer>()->SharedMaterial(), transparent);
    EXPECT_EQ(bright[2]->StartColor(), Stage::Color(128.0f / 255, 192.0f / 255, 1, 1));

    // No glow for what is no gem, a gem without a colour or a weapon without an entry.
    for (auto [model, gem] : {std::pair{"Weapon_LongBlade_1", 1}, std::pair{"Weapon_Unknown", 301}})
    {
        Stage::SceneObject& none = Stage::Scene::CreateObject(model);
        m_Fx->MakeWeaponGemFx(none, model, gem);
        EXPECT_TRUE(GlowsUnder(none).empty()) << model;
    }
}

TEST_P(GemEffectTest, DestroyingTheWeaponMeanwhileLeavesNoGlow)
{
    m_Fx->MakeWeaponGemFx(*m_Weapon, "Weapon_LongBlade_1", 301);
    // Destroyed before a frame has run, so in the routine form the request is still open.
    Stage::Destroy(*m_Weapon);
    StepFrames(12, 0.1);
    for (const char* templateName : {"Weapon Fx Normal(Clone)", "Weapon Fx Series(Clone)"})
    {
        // A clone that lost its weapon would be left as a root object, which is why only those are
        // searched.
        EXPECT_EQ(Stage::Scene::FindRootObject(templateName), nullptr) << templateName;
    }
}

TEST_P(GemEffectTest, WeaponVisualsAndTrails)
{
    EXPECT_TRUE(FXRenderer::IsWeaponVisual("Weapon_LongBlade_1"));
    EXPECT_FALSE(FXRenderer::IsWeaponVisual("Weapon_Swords_R"));
    m_Fx->MakeWeaponVisualGemFx(*m_Weapon, "Weapon_LongBlade_1", 301);
    StepFrames(12, 0.1);
    // The weapon was created without children, so this holder comes from the call above.
    Stage::Transform* holder = m_Weapon->GetTransform().Find("Glow");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->ChildCount(), 1);
    Stage::SceneObject& glow = holder->GetChild(0).GetSceneObject();
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_EQ(glow.Layer(), Stage::Layers::NameToLayer("Equip Fx"));
    EXPECT_EQ(glow.GetTransform().LocalPosition(), Stage::Vector3(0, 0.5f, 0));
    EXPECT_EQ(glow.GetComponentInChildren<Stage::ParticleSystem>()->GetTransform().LocalScale(),
              Stage::Vector3::One() * 1.5f);

    // Logged during the call itself: no frame is stepped before the check, in either form.
    m_Fx->MakeWeaponVisualGemFx(*m_Weapon, "Weapon_LongBlade_1", 999);
    EXPECT_EQ(Errors("WeaponVisualFx Res: Weapon_LongBlade_1, GemID: 999 not found!"), 1u);

    // Starts away from zero, so the zeros expected after the failing call prove that both vectors
    // were written and not merely left alone.
    Stage::Vector3 lower{1, 1, 1};
    Stage::Vector3 upper{1, 1, 1};
    EXPECT_TRUE(FXRenderer::MakeWeaponTrailLocation("Weapon_Swords_R", lower, upper));
    EXPECT_EQ(upper, Stage::Vector3(0, 1.2f, 0));
    EXPECT_FALSE(FXRenderer::MakeWeaponTrailLocation("Weapon_LongBlade_1", lower, upper));
    EXPECT_EQ(lower, Stage::Vector3());
    EXPECT_EQ(upper, Stage::Vector3());
}

TEST_P(GemEffectTest, ClothGlowsFindTheirBones)
{
    // Gem 302 is bright: the normal glow has no bone of its own and goes on the first bone; the bright
    // one finds its head.
    FXRenderer::BoneTable bones = Bones({"Bip01", "Bip01 Head"});
    m_Fx->CreateClothGemFx(Sex::Man, bones, "Gear_Man_1001", 302);
    StepFrames(12, 0.1);
    ASSERT_EQ(bones[0].second.Get()->GetTransform().ChildCount(), 1);
    ASSERT_EQ(bones[1].second.Get()->GetTransform().ChildCount(), 1);
    EXPECT_EQ(bones[1].second.Get()->GetTransform().GetChild(0).LocalPosition(), Stage::Vector3(0, 1.5f, 0));

    // A costume without an entry takes "Default"; a skeleton without bones gets nothing.
    FXRenderer::BoneTable others = Bones({"Bip01 Pelvis"});
    m_Fx->CreateClothGemFx(Sex::Woman, others, "Gear_Woman_9", 301);
    // An empty table must be accepted quietly, since there is not even a first bone to fall back
    // on.
    m_Fx->CreateClothGemFx(Sex::Woman, {}, "Gear_Woman_9", 301);
    StepFrames(12, 0.1);
    ASSERT_EQ(others[0].second.Get()->GetTransform().ChildCount(), 1);
    EXPECT_EQ(others[0].second.Get()->GetTransform().GetChild(0).LocalPosition(), Stage::Vector3(0, 1, 0));
}

TEST_P(GemEffectTest, FashionGemsGoOnTheirBones)
{
    FXRenderer::BoneTable bones = Bones({"Bip01", "Bip01 Head", "Bip01 Spine1"});
    // Three gem slots, with -1 for an empty one; only the middle slot is filled here.
    m_Fx->CreateFashionGemsFx(Sex::Woman, bones, -1, 402, -1);
    StepFrames(12, 0.1);
    Stage::Transform& head = bones[1].second.Get()->GetTransform();
    ASSERT_EQ(head.ChildCount(), 1);
    Stage::SceneObject& halo = head.GetChild(0).GetSceneObject();
    EXPECT_EQ(halo.GetTransform().LocalPosition(), Stage::Vector3(0, 20, 0));
    EXPECT_EQ(halo.Layer(), Stage::Layers::NameToLayer("Equip Fx"));
    EXPECT_EQ(halo.GetComponent<Stage::ParticleSystem>()->GetTransform().LocalScale(), Stage::Vector3::One() * 1.5f);

    // Gem 401's effect is not in its bundle: at once the gem stops at its first bone; by routine each
    // bone asks in turn, and the empty bone name is not found.
    m_Fx->CreateFashionGemsFx(Sex::Woman, bones, 401, -1, -1);
    StepFrames(12, 0.1);
    // The two forms stop at different points, so each logs what the other does not: by routine one
    // bone message and no error, at once one error and no bone message.
    EXPECT_EQ(Logs("Bone not found => "), GetParam() ? 1u : 0u) << ConsoleText();
    EXPECT_EQ(Errors("ObjectFx FashionFx_Glow not found."), GetParam() ? 0u : 1u) << ConsoleText();
    // Still just the halo from gem 402.
    EXPECT_EQ(head.ChildCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(LoadForms, GemEffectTest, ::testing::Values(false, true), &GemEffectTest::FormName);

TEST(GemAlpha, ThresholdsByLevel)
{
    const std::vector<std::int32_t> thresholds{60, 120, 180};
    // Level n takes entry n - 1, so level 1 gives 60 and level 3 gives 180. Levels outside the
    // list, whether 7, 0 or -1, take the last entry.
    const std::pair<int, int> cases[] = {{1, 60}, {3, 180}, {7, 180}, {0, 180}, {-1, 180}};
    for (const auto& [level, threshold] : cases)
    {
        // Thresholds are on a scale of 0 to 255 and come back as a fraction: 60 gives about 0.235.
        EXPECT_FLOAT_EQ(FXRenderer::GemAlpha(thresholds, level), threshold / 255.0f) << level;
    }
    // Without thresholds there is no last entry to take, and the glow is fully transparent.
    EXPECT_FLOAT_EQ(FXRenderer::GemAlpha({}, 1), 0.0f);
}

} // namespace
