/*
 * Checks how RoleRenderer loads role assets from bundles and caches them, by counting reads and
 * looking into its static caches after the loads. Each load is given as a pair, a plain call and a
 * routine, and the test parameter picks which one runs; the expected results are the same for
 * both. A load first needs the bundle under its path, then the template, texture or clip under
 * path and name. Because the read counts are exact, the static caches and counters have to be
 * fresh when a case starts.
 */
#include "data/settings/GameSetting.h"
#include "foundation/runtime/MainThread.h"
#include "render/roles/RoleRenderer.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/render/Renderer.h"
#include "stage/render/Shader.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace
{

using Brannock::Engine::Logic::GameSetting;
using Brannock::Game::Entities::Sex;
using Brannock::Game::Renderers::RoleRenderer;

// Every case runs with loading at once and with loading by routines.
class RoleAssetTest : public RenderTests::LoadFormTest
{
protected:
    void SetUp() override
    {
        LoadFormTest::SetUp();
        m_Roles = &Stage::Scene::CreateObject("RoleRenderer").AddComponent<RoleRenderer>();
    }

    // Runs the loads, each at once or as a routine of the renderer started in the same frame, and steps
    // until every routine ended.
    void Load(const std::vector<std::pair<std::function<void()>, std::function<Stage::Routine()>>>& loads)
    {
        std::vector<Stage::RoutineHandle> handles;
        for (const auto& [sync, async] : loads)
        {
            // True starts routines, false calls directly. The loop starts all routines before any
            // frame is stepped, so two requests for one key can overlap and the sharing of a read
            // is really put to the test.
            if (GetParam())
            {
                handles.push_back(m_Roles->StartRoutine(async(), "load"));
            }
            else
            {
                sync();
            }
        }
        // Without handles none_of is true at once, so the plain form has nothing to wait for.
        // ASSERT_TRUE returns only from Load: after a timeout the calling test still goes on with
        // its own checks.
        ASSERT_TRUE(StepUntil(
            [&handles]
            {
                return std::none_of(handles.begin(), handles.end(),
                                    [](const Stage::RoutineHandle& handle) { return handle.IsRunning(); });
            },
            60, 0.1));
    }
    void LoadFace(const std::string& name, int times = 1)
    {
        std::vector<std::pair<std::function<void()>, std::function<Stage::Routine()>>> loads;
        for (int i = 0; i < times; ++i)
        {
            loads.emplace_back([this, name] { m_Roles->InternalLoadFaceSync(name); },
                               [this, name] { return m_Roles->InternalLoadFaceAsync(name); });
        }
        Load(loads);
    }

    RoleRenderer* m_Roles = nullptr;
};

TEST_P(RoleAssetTest, OneReadPerKeyForTwoRequestsInOneFrame)
{
    LoadFace("Face_Man_1", 2);
    // In the plain form the second request finds the first one's result in the cache. In the
    // routine form the read may still be under way, and the second request has to join it.
    EXPECT_EQ(RoleRenderer::Bundles().Reads(), 1);
    EXPECT_EQ(RoleRenderer::TemplateCache().Reads(), 1);
    EXPECT_EQ(RoleRenderer::TemplateCache().RequestCount(), 0u);
    const std::string path = "Roles/Faces/Face_Man_1.native3d";
    ASSERT_NE(RoleRenderer::GetAssetBundle(path), nullptr);
    EXPECT_EQ(RoleRenderer::GetAssetBundle(path)->Name(), path);
    Stage::SceneObject* face = RoleRenderer::GetTemplate(path, "Face_Man_1");
    ASSERT_NE(face, nullptr);
    // Re-shaded on the shared material itself.
    const auto* renderer = face->GetComponent<Stage::Renderer>();
    EXPECT_EQ(renderer->SharedMaterial()->Shader(), m_Roles->Material()->Shader());
    EXPECT_EQ(renderer->SharedMaterial()->Shader()->Name(), "Brannock/Object");
}

TEST_P(RoleAssetTest, MissesAreCachedUntilCollectGarbages)
{
    // A template the bundle lacks: cached as missing, not read again.
    LoadFace("Face_Man_1");
    Load({{[this] { m_Roles->InternalLoadTemplateSync("Roles/Faces/Face_Man_1.native3d", "Nope", false); },
           [this] { return m_Roles->InternalLoadTemplateAsync("Roles/Faces/Face_Man_1.native3d", "Nope", false); }}});
    Load({{[this] { m_Roles->InternalLoadTemplateSync("Roles/Faces/Face_Man_1.native3d", "Nope", false); },
           [this] { return m_Roles->InternalLoadTemplateAsync("Roles/Faces/Face_Man_1.native3d", "Nope", false); }}});
    // Has and Get together tell a cached miss from a key never asked for: Get is null for both,
    // but only the miss has an entry.
    EXPECT_TRUE(RoleRenderer::HasTemplate("Roles/Faces/Face_Man_1.native3d", "Nope"));
    EXPECT_EQ(RoleRenderer::GetTemplate("Roles/Faces/Face_Man_1.native3d", "Nope"), nullptr);
    // The face is the first read and the first Nope the second; the repeated Nope is answered from
    // the cache and adds none.
    EXPECT_EQ(RoleRenderer::TemplateCache().Reads(), 2);

    // A bundle that cannot be loaded: an empty entry; later reads by path end at once.
    LoadFace("Face_Nobody", 2);
    LoadFace("Face_Nobody");
    // One read for Face_Man_1 and one for Face_Nobody, whose three requests share a single failed
    // attempt.
    EXPECT_EQ(RoleRenderer::Bundles().Reads(), 2);
    EXPECT_TRUE(RoleRenderer::Bundles().Has("Roles/Faces/Face_Nobody.native3d"));
    EXPECT_EQ(RoleRenderer::GetAssetBundle("Roles/Faces/Face_Nobody.native3d"), nullptr);
    // The failure is kept at bundle level only. No template entry is made, unlike Nope, whose
    // bundle did load.
    EXPECT_FALSE(RoleRenderer::HasTemplate("Roles/Faces/Face_Nobody.native3d", "Face_Nobody"));

    // After the release every key is gone and the next request reads the bundle from disk again.
    const Stage::Ref<Stage::SceneObject> face = Stage::Ref<Stage::SceneObject>::From(
        *RoleRenderer::GetTemplate("Roles/Faces/Face_Man_1.native3d", "Face_Man_1"));
    // The reference was taken while the template existed, so it can show below that the object
    // itself is gone and not just its key.
    m_Roles->CollectGarbages();
    EXPECT_FALSE(RoleRenderer::HasTemplate("Roles/Faces/Face_Man_1.native3d", "Face_Man_1"));
    EXPECT_FALSE(RoleRenderer::HasTemplate("Roles/Faces/Face_Man_1.native3d", "Nope"));
    EXPECT_FALSE(RoleRenderer::Bundles().Has("Roles/Faces/Face_Nobody.native3d"));
    EXPECT_EQ(face.Get(), nullptr);
    LoadFace("Face_Man_1");
    // The counter runs on over the release: 2 before it plus 1 for the new read.
    EXPECT_EQ(RoleRenderer::Bundles().Reads(), 3);
    EXPECT_NE(RoleRenderer::GetTemplate("Roles/Faces/Face_Man_1.native3d", "Face_Man_1"), nullptr);
}

TEST_P(RoleAssetTest, PartsComeFromTheirBundlePaths)
{
    // In the routine form all six start together, so the gear and the texture in its bundle are
    // wanted at the same time. The clip for a man lies in a folder named after his skeleton.
    Load(
        {{[this] { m_Roles->InternalLoadSkeletonSync(Sex::Man); },
          [this] { return m_Roles->InternalLoadSkeletonAsync(Sex::Man); }},
         {[this] { m_Roles->InternalLoadSkeletonSync(Sex::Invalid); },
          [this] { return m_Roles->InternalLoadSkeletonAsync(Sex::Invalid); }},
         {[this] { m_Roles->InternalLoadHairSync("Hair_Man_1"); },
          [this] { return m_Roles->InternalLoadHairAsync("Hair_Man_1"); }},
         {[this] { m_Roles->InternalLoadGearSync("Gear_Man_1001"); },
          [this] { return m_Roles->InternalLoadGearAsync("Gear_Man_1001"); }},
         {[this] { m_Roles->InternalLoadGearTextureSync("Roles/Gears/Gear_Man_1001.native3d", "Tex_Man_1001"); }, [this]
          { return m_Roles->InternalLoadGearTextureAsync("Roles/Gears/Gear_Man_1001.native3d", "Tex_Man_1001"); }},
         {[this] { m_Roles->InternalLoadRoleAnimationSync("Attack_LongBlade", Sex::Man); },
          [this] { return m_Roles->InternalLoadRoleAnimationAsync("Attack_LongBlade", Sex::Man); }}});

    EXPECT_NE(RoleRenderer::GetTemplate("Roles/Actions/Skeletons/NanZhuJiao.native3d", "NanZhuJiao"), nullptr);
    // Any sex but a man takes the woman's skeleton.
    EXPECT_NE(RoleRenderer::GetTemplate("Roles/Actions/Skeletons/NuZhuJiao.native3d", "NuZhuJiao"), nullptr);
    EXPECT_NE(RoleRenderer::GetTemplate("Roles/Hairs/Hair_Man_1.native3d", "Hair_Man_1"), nullptr);
    EXPECT_NE(RoleRenderer::GetTemplate("Roles/Gears/Gear_Man_1001.native3d", "Gear_Man_1001"), nullptr);
    ASSERT_NE(RoleRenderer::GetTexture("Roles/Gears/Gear_Man_1001.native3d", "Tex_Man_1001"), nullptr);
    EXPECT_EQ(RoleRenderer::GetTexture("Roles/Gears/Gear_Man_1001.native3d", "Tex_Man_1001")->Width(), 256);
    const auto clip =
        RoleRenderer::GetAnimation("Roles/Actions/NanZhuJiao/Attack_LongBlade.native3d", "Attack_LongBlade");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 0.8f);
    // The gear and its texture share one bundle.
    EXPECT_EQ(RoleRenderer::Bundles().Reads(), 5);
    EXPECT_EQ(CountOf(Stage::LogType::Error), 0u) << ConsoleText();
}

INSTANTIATE_TEST_SUITE_P(LoadForms, RoleAssetTest, ::testing::Values(false, true), &RoleAssetTest::FormName);

class RoleBundleTest : public RenderTests::RenderFixture
{
};

TEST_F(RoleBundleTest, TextureNamesOfACachedBundleCompareExtensionsExactly)
{
    auto& roles = Stage::Scene::CreateObject("RoleRenderer").AddComponent<RoleRenderer>();
    (void)roles;
    Stage::Testing::BundleBuilder builder("Roles/Gears/Gear_Test.native3d");
    builder.Texture("Textures/Tex_A.png", 4, 4)
        .Texture("Tex_B.jpg", 4, 4)
        .Text("Notes.txt", "")
        .Texture("Tex_C.tex", 4, 4);
    RoleRenderer::Bundles().Set("Roles/Gears/Gear_Test.native3d", builder.Load());
    // Two of the four entries remain. Textures/Tex_A.png becomes tex_a, in lower case and without
    // folder or extension. Tex_C.tex is dropped although it was added as a texture, so the
    // extension decides and not the kind of asset.
    EXPECT_EQ(RoleRenderer::GetAllTexturesName("Roles/Gears/Gear_Test.native3d"),
              (std::vector<std::string>{"tex_a", "tex_b"}));
    EXPECT_TRUE(RoleRenderer::GetAllTexturesName("Roles/Gears/Nothing.native3d").empty());
}

} // namespace
