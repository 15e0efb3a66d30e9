#include "data/settings/GameSetting.h"
#include "foundation/runtime/MainThread.h"
#include "render/FXRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/physics/BoxCollider.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using Brannock::Engine::Logic::GameSetting;
using Brannock::Game::Entities::MonsterAction;
using Brannock::Game::Renderers::MonsterRenderer;

// Every case runs with loading at once and with loading by routines.
class MonsterModelTest : public RenderTests::LoadFormTest
{
protected:
    void SetUp() override
    {
        LoadFormTest::SetUp();
        m_Monsters = &Stage::Scene::CreateObject("MonsterRenderer").AddComponent<MonsterRenderer>();
        MonsterRenderer::ReadData(Config());
        // A pack leader on the wolf's model, larger than the sample's wolves (the tables are not
        // emptied by a read).
        MonsterRenderer::ReadData(ConfigWith(
            {{"Monsters", R"(<Monsters><Monster ID="2003" ResName="Wolf" Name="Sói đầu đàn" Avarta="Monster_Wolf"
                                                Scale="120"/></Monsters>)"},
             {"NPCs", "<NPCs/>"},
             {"Pets", "<Pets/>"}}));
    }

    // Asks for the models and steps until each callback came (or a few frames went by).
    std::vector<std::optional<Stage::SceneObject*>>
    Load(const std::vector<std::function<void(MonsterRenderer::ModelCallback)>>& loads)
    {
        std::vector<std::optional<Stage::SceneObject*>> models(loads.size());
        for (std::size_t i = 0; i < loads.size(); ++i)
        {
            loads[i]([&models, i](Stage::SceneObject* model) { models[i] = model; });
        }
        StepUntil([&models]
                  { return std::all_of(models.begin(), models.end(), [](const auto& m) { return m.has_value(); }); },
                  30, 0.1);
        return models;
    }

    MonsterRenderer* m_Monsters = nullptr;
};

TEST_P(MonsterModelTest, TwoMonstersOfOneKindReadTheirBundleOnce)
{
    EXPECT_FLOAT_EQ(MonsterRenderer::GetMonsterAnimationTime(2001, MonsterAction::Run), 0.0f);
    const auto models = Load({[this](auto done) { m_Monsters->LoadMonster(2001, done); },
                              [this](auto done) { m_Monsters->LoadMonster(2003, done); }});
    ASSERT_TRUE(models[0] && *models[0] && models[1] && *models[1]);
    EXPECT_NE(*models[0], *models[1]);
    EXPECT_EQ(MonsterRenderer::Bundles().Reads(), 1);
    EXPECT_EQ(MonsterRenderer::TemplateCache().Reads(), 1);
    EXPECT_EQ(MonsterRenderer::Animations().Reads(), 1);

    // Scale 100 or 120 times the model's own 50 %.
    EXPECT_EQ((*models[0])->GetTransform().LocalScale(), Stage::Vector3::One() * 0.5f);
    Stage::SceneObject& leader = **models[1];
    EXPECT_TRUE(Stage::Vector3::Approximately(leader.GetTransform().LocalScale(), Stage::Vector3::One() * 0.6f));

    // A box from the mesh bounds.
    auto* collider = leader.GetComponent<Stage::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->Size(), Stage::Vector3(40, 80, 130));
    EXPECT_EQ(collider->Center(), Stage::Vector3(0, 40, -5));

    // Every clip of the bundle; standing and running loop, the others play once.
    auto* player = leader.GetComponent<Stage::ClipPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->ClipCount(), 5);
    EXPECT_EQ(player->GetClip("Action_NormalStand")->WrapMode(), Stage::WrapMode::Loop);
    EXPECT_EQ(player->GetClip("Action_Run")->WrapMode(), Stage::WrapMode::Loop);
    EXPECT_EQ(player->GetClip("Action_Die")->WrapMode(), Stage::WrapMode::Once);
    EXPECT_EQ(player->GetClip("Action_Mele_Attack")->WrapMode(), Stage::WrapMode::Once);

    // The effects its model lists, on their bones (by routine a few frames later).
    StepFrames(5, 0.1);
    EXPECT_NE(leader.GetTransform().Find("Bone_Root/Bone_Head/Fx_WolfEyes"), nullptr);

    // Clip lengths outlive the map change; the caches do not.
    EXPECT_FLOAT_EQ(MonsterRenderer::GetMonsterAnimationTime(2001, MonsterAction::Run), 0.8f);
    m_Monsters->CollectGarbages();
    EXPECT_FALSE(MonsterRenderer::HasTemplate(MonsterRenderer::BundlePath("Wolf"), "Wolf"));
    EXPECT_FALSE(MonsterRenderer::HasAnimation(MonsterRenderer::BundlePath("Wolf")));
    EXPECT_FLOAT_EQ(MonsterRenderer::GetMonsterAnimationTime(2003, MonsterAction::Run), 0.8f);
    EXPECT_FLOAT_EQ(MonsterRenderer::GetMonsterAnimationTime(2003, MonsterAction::Magic), 0.0f);
    EXPECT_EQ(MonsterRenderer::GetModelName(2003), "Wolf");
}

TEST_P(MonsterModelTest, NPCsAreScaledByTheirModelParametersAloneAndMissingModelsGiveNothing)
{
    const auto models = Load({[this](auto done) { m_Monsters->LoadNPC(5001, done); },
                              [this](auto done) { m_Monsters->LoadMonster(9999, done); },
                              [this](auto done) { m_Monsters->LoadNPC(5002, done); }});
    ASSERT_TRUE(models[0] && *models[0]);
    EXPECT_TRUE(Stage::Vector3::Approximately((*models[0])->GetTransform().LocalScale(), Stage::Vector3::One() * 0.9f));
    // No skinned mesh on the root: no collider.
    EXPECT_EQ((*models[0])->GetComponent<Stage::BoxCollider>(), nullptr);
    EXPECT_FLOAT_EQ(MonsterRenderer::GetNPCAnimationTime(5001, MonsterAction::Stand), 3.0f);
    // An unknown template and a missing bundle: null at once, no call by routine.
    for (std::size_t i : {1u, 2u})
    {
        if (GetParam())
        {
            EXPECT_FALSE(models[i].has_value()) << i;
        }
        else
        {
            ASSERT_TRUE(models[i].has_value()) << i;
            EXPECT_EQ(*models[i], nullptr) << i;
        }
    }
    EXPECT_TRUE(MonsterRenderer::Bundles().Has(MonsterRenderer::BundlePath("NPC_Smith")));
}

INSTANTIATE_TEST_SUITE_P(LoadForms, MonsterModelTest, ::testing::Values(false, true), &MonsterModelTest::FormName);

TEST(MonsterClipNames, ActionsNameTheirClips)
{
    EXPECT_EQ(MonsterRenderer::GetAnimationName(MonsterAction::Attack), "Action_Mele_Attack");
    EXPECT_EQ(MonsterRenderer::GetAnimationName(MonsterAction::Magic), "Action_Range_Attack");
    EXPECT_EQ(MonsterRenderer::GetAnimationName(static_cast<MonsterAction>(8)), "");
    EXPECT_EQ(MonsterRenderer::GetAnimationName(static_cast<MonsterAction>(-1)), "");
}

} // namespace
