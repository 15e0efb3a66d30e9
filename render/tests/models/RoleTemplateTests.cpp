/*
 * Looks up role data by id, sex and name over the sample tables and checks what comes back for
 * known and unknown keys. SetUp reads the tables and action sets into RoleRenderer's static data,
 * apart from the bundle and template caches. The second test releases those caches and shows that
 * the tables stay usable for loading the same face again.
 */
#include "render/roles/RoleRenderer.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace
{

using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Game::Entities::Sex;
using Brannock::Game::Renderers::RoleRenderer;

class RoleTemplateTest : public RenderTests::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        m_Roles = &Stage::Scene::CreateObject("RoleRenderer").AddComponent<RoleRenderer>();
        RoleRenderer::ReadData(Config());
        RoleRenderer::ReadActionSets(AssetBundleUtils::LoadWithCrypto("Roles/Actions/ActionConfig.native3d"));
    }

    RoleRenderer* m_Roles = nullptr;
};

TEST_F(RoleTemplateTest, LookUpsOverTheSampleTemplates)
{
    EXPECT_EQ(RoleRenderer::GetAvartaIcon(2), "Avarta_Man_2");
    // Unknown ids give an empty string from the name look-ups and null from those that return a
    // pointer.
    EXPECT_EQ(RoleRenderer::GetAvartaIcon(99), "");
    EXPECT_EQ(RoleRenderer::GetAvartas(Sex::Woman),
              (std::map<std::int32_t, std::string>{{11, "Avarta_Woman_1"}, {12, "Avarta_Woman_2"}}));
    // An invalid sex gives an empty map here; it does not fall back to the woman's entries as the
    // costume look-up does.
    EXPECT_TRUE(RoleRenderer::GetAvartas(Sex::Invalid).empty());
    EXPECT_EQ(RoleRenderer::GetFaces(Sex::Man), (std::map<std::int32_t, std::string>{{1, "Face_Man_1"}}));
    EXPECT_EQ(RoleRenderer::GetHairs(Sex::Man).size(), 2u);

    // Any sex but a man wears the woman's costume; the man's skeleton answers for any sex but a woman.
    EXPECT_EQ(RoleRenderer::GetClothResName(1001, Sex::Man), "Gear_Man_1001");
    EXPECT_EQ(RoleRenderer::GetClothResName(1001, Sex::Invalid), "Gear_Woman_1001");
    EXPECT_EQ(RoleRenderer::GetClothResName(9, Sex::Man), "");
    ASSERT_NE(RoleRenderer::GetBoneLocation(Sex::Invalid, "LeftHand"), nullptr);
    EXPECT_EQ(RoleRenderer::GetBoneLocation(Sex::Invalid, "LeftHand")->BoneName, "Bip01 L Hand");
    // The woman's skeleton lacks this location, and the man's is not searched in its place.
    EXPECT_EQ(RoleRenderer::GetBoneLocation(Sex::Woman, "LeftHand"), nullptr);

    EXPECT_EQ(RoleRenderer::GetMountResName(2), "Mount_Crane");
    EXPECT_EQ(RoleRenderer::GetMountResName(7), "");
    ASSERT_NE(RoleRenderer::GetFashionGemData(402), nullptr);
    EXPECT_EQ(RoleRenderer::GetFashionGemData(402)->ResName, "FashionFx_Halo");
    EXPECT_EQ(RoleRenderer::GetFashionGemData(403), nullptr);

    // A wing with an empty ScaleP is drawn at 100 %.
    ASSERT_NE(RoleRenderer::GetWingData(1), nullptr);
    EXPECT_EQ(RoleRenderer::GetWingData(1)->ScaleP, Stage::Vector3(100, 100, 100));
    EXPECT_EQ(RoleRenderer::GetWingData(70000), nullptr);
    EXPECT_EQ(RoleRenderer::GetAllWings().size(), 2u);
    // The predicate is run over the wings, and one of the two samples passes it.
    EXPECT_EQ(RoleRenderer::FindWings([](const auto& wing) { return wing.UseAdditiveShader; }).size(), 1u);
    EXPECT_NE(RoleRenderer::Templates().GetActionSet("Mount_Horse"), nullptr);
}

TEST_F(RoleTemplateTest, TheAssetReleaseKeepsTheTemplates)
{
    // The name comes from the table, and at() throws if id 1 is missing, so the test cannot go on
    // with an empty name.
    const std::string face = RoleRenderer::GetFaces(Sex::Man).at(1);
    m_Roles->InternalLoadFaceSync(face);
    ASSERT_TRUE(RoleRenderer::HasTemplate("Roles/Faces/" + face + ".native3d", face));
    m_Roles->CollectGarbages();
    EXPECT_FALSE(RoleRenderer::HasTemplate("Roles/Faces/" + face + ".native3d", face));
    // The face can still be looked up by id although its loaded template is gone.
    EXPECT_EQ(RoleRenderer::GetFaces(Sex::Man).size(), 1u);
    EXPECT_NE(RoleRenderer::Templates().GetActionSet("Man_Default"), nullptr);
    m_Roles->InternalLoadFaceSync(face);
    EXPECT_NE(RoleRenderer::GetTemplate("Roles/Faces/" + face + ".native3d", face), nullptr);
    // One read before the release and one after it; a bundle that had survived would leave the
    // count at 1.
    EXPECT_EQ(RoleRenderer::Bundles().Reads(), 2);
}

} // namespace
