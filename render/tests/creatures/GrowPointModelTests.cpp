/*
 * Checks how GrowPointRenderer turns a template id into a scene model: its scale, its box
 * collider, the shader put on the cached template, and what stays cached. The fixture creates the
 * renderer on a scene object and fills its static tables, then each case asks for models through
 * Load, which steps frames until the callback comes. Cases then read the model itself or the
 * renderer's static caches, so a load must come before the cache checks that depend on it.
 */
#include "render/creatures/GrowPointRenderer.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/physics/BoxCollider.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using Brannock::Game::Renderers::GrowPointRenderer;

// Every case runs with loading at once and with loading by routines.
class GrowPointModelTest : public RenderTests::LoadFormTest
{
protected:
    void SetUp() override
    {
        LoadFormTest::SetUp();
        m_Points = &Stage::Scene::CreateObject("GrowPointRenderer").AddComponent<GrowPointRenderer>();
        GrowPointRenderer::ReadData(Config());
        // A template without a bundle; the read does not empty the table.
        GrowPointRenderer::ReadData(
            ConfigWith({{"GrowPoints", R"(<GrowPoints><GrowPoint ID="7009" Name="Giếng cạn" ResName="Nowhere"/>
                                          </GrowPoints>)"}}));
    }

    // Keeps two outcomes apart: an empty optional means the callback never came, while an optional
    // holding null means it came without a model.
    std::optional<Stage::SceneObject*> Load(std::int32_t id)
    {
        std::optional<Stage::SceneObject*> model;
        m_Points->Load(id, [&model](Stage::SceneObject* made) { model = made; });
        // A load that never calls back uses up the whole step limit, then returns the empty
        // optional.
        StepUntil([&model] { return model.has_value(); }, 30, 0.1);
        return model;
    }

    static const Stage::Shader* ObjectShader()
    {
        const auto material = Stage::BuiltinResources::Load<Stage::Material>(GrowPointRenderer::MaterialPath);
        return material ? material->Shader().get() : nullptr;
    }

    // Null stands for a missing renderer, material or shader alike, so a caller comparing for
    // equality must first know the expected shader is not null.
    static const Stage::Shader* ShaderOf(const Stage::SceneObject& object)
    {
        const auto* renderer = object.GetComponent<Stage::Renderer>();
        return renderer != nullptr && renderer->SharedMaterial() ? renderer->SharedMaterial()->Shader().get() : nullptr;
    }

    // Set anew by SetUp; the scene object holds the component.
    GrowPointRenderer* m_Points = nullptr;
};

TEST_P(GrowPointModelTest, TheColliderFitsTheLastRendererWithAMeshAndTheModelIsScaled)
{
    const auto model = Load(7001);
    ASSERT_TRUE(model && *model);
    // The herb's model parameters: 80 %.
    EXPECT_TRUE(Stage::Vector3::Approximately((*model)->GetTransform().LocalScale(), Stage::Vector3::One() * 0.8f));
    // A skinned stem first, a static clump after it: the clump's bounds decide.
    const auto* collider = (*model)->GetComponent<Stage::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->Size(), Stage::Vector3(30, 30, 20));
    // Half the height of 30, so the box spans 0 to 30 in y and stands on the model's origin.
    EXPECT_EQ(collider->Center(), Stage::Vector3(0, 15, 0));
    EXPECT_EQ(GrowPointRenderer::GetName(7001), "Cây thuốc");
}

TEST_P(GrowPointModelTest, ReShadingStopsAtTheFirstRendererWithoutMaterialAndNoMeshKeepsTheDefaultBox)
{
    const auto model = Load(7002);
    ASSERT_TRUE(model && *model);
    const auto* collider = (*model)->GetComponent<Stage::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->Size(), Stage::Vector3::One());
    EXPECT_EQ(collider->Center(), Stage::Vector3::Zero());

    const std::string path = GrowPointRenderer::BundlePath("Ore_1");
    // Looks at the cached template, not the instance, since that is where re-shading is checked.
    Stage::SceneObject* templateRoot = GrowPointRenderer::GetTemplate(path, "Ore_1");
    ASSERT_NE(templateRoot, nullptr);
    // Without this, two nulls would compare equal on the next line.
    ASSERT_NE(ObjectShader(), nullptr);
    EXPECT_EQ(ShaderOf(*templateRoot), ObjectShader());
    // Find may give null, so a missing child fails the assertion below instead of being
    // dereferenced.
    Stage::SceneObject* crystal = templateRoot->GetTransform().Find("Crystal") != nullptr
                                      ? &templateRoot->GetTransform().Find("Crystal")->GetSceneObject()
                                      : nullptr;
    ASSERT_NE(crystal, nullptr);
    EXPECT_NE(ShaderOf(*crystal), ObjectShader());
}

TEST_P(GrowPointModelTest, MissingTemplatesAndBundlesGiveNoModelAndTheCachesGoAtAMapChange)
{
    // 7999 has no record at all; 7009 has one, but its bundle is missing.
    for (const std::int32_t id : {7999, 7009})
    {
        const auto model = Load(id);
        if (GetParam())
        {
            EXPECT_FALSE(model.has_value()) << id;
        }
        else
        {
            ASSERT_TRUE(model.has_value()) << id;
            EXPECT_EQ(*model, nullptr) << id;
        }
    }
    EXPECT_EQ(GrowPointRenderer::GetName(7999), "");
    // The failed read still leaves its key in the bundle cache.
    EXPECT_TRUE(GrowPointRenderer::Bundles().Has(GrowPointRenderer::BundlePath("Nowhere")));
    // Fills the caches, so that finding them empty below proves the collection; value_or folds "no
    // call" and "null model" into one failure.
    ASSERT_TRUE(Load(7001).value_or(nullptr) != nullptr);

    m_Points->CollectGarbages();
    EXPECT_TRUE(GrowPointRenderer::Bundles().Values().empty());
    EXPECT_FALSE(GrowPointRenderer::HasTemplate(GrowPointRenderer::BundlePath("Herb_1"), "Herb_1"));
    // Names come from the template table, which outlives the collection.
    EXPECT_EQ(GrowPointRenderer::GetName(7009), "Giếng cạn");
    // Loaded again from its bundle.
    ASSERT_TRUE(Load(7001).value_or(nullptr) != nullptr);
    EXPECT_TRUE(GrowPointRenderer::HasTemplate(GrowPointRenderer::BundlePath("Herb_1"), "Herb_1"));
}

// False loads at once, true by routines.
INSTANTIATE_TEST_SUITE_P(LoadForms, GrowPointModelTest, ::testing::Values(false, true), &GrowPointModelTest::FormName);

} // namespace
