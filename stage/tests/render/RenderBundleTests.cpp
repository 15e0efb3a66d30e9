/*
 * Loads shaders, materials, meshes, clips and prefabs from bundles and checks that their values
 * and the references between them arrive intact. Two tests read a prebuilt bundle that the fixture
 * opens anew for each test; the other two assemble their own from inline XML descriptors. Assets
 * are compared by pointer, since loading the same name and type again must give the same object.
 * Prefabs go one step further: they are instantiated, and the clone's components are put to work
 * in the world by stepping and raycasting.
 */
#include "stage/anim/AnimationClip.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/asset/Prefab.h"
#include "stage/audio/AudioClip.h"
#include "stage/audio/AudioSource.h"
#include "stage/bundle/Bundle.h"
#include "stage/physics/BoxCollider.h"
#include "stage/physics/MeshCollider.h"
#include "stage/physics/Physics.h"
#include "stage/render/Camera.h"
#include "stage/render/Cubemap.h"
#include "stage/render/LineRenderer.h"
#include "stage/render/Material.h"
#include "stage/render/Mesh.h"
#include "stage/render/MeshRenderer.h"
#include "stage/render/ParticleSystem.h"
#include "stage/render/ParticleSystemRenderer.h"
#include "stage/render/Shader.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/BundleBuilder.h"
#include "testsupport/stage/WorldFixture.h"

#include <cstring>

using namespace Stage;

namespace
{
class RenderBundleTest : public Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        m_Bundle = Bundle::LoadFromFile(STAGE_TEST_BUNDLE_RENDER);
        // The assert is fatal, so GoogleTest skips the test body when the bundle fails to load.
        ASSERT_NE(m_Bundle, nullptr) << ConsoleText();
    }
    std::shared_ptr<Bundle> m_Bundle;
};

TEST_F(RenderBundleTest, PackedKindsReadBackWithTheirValues)
{
    auto shader = m_Bundle->LoadAsset<Shader>("Role");
    ASSERT_NE(shader, nullptr) << ConsoleText();
    EXPECT_EQ(shader->Name(), "Custom/Role");
    ASSERT_NE(shader->FindProperty("_Glow"), nullptr);
    EXPECT_FLOAT_EQ(shader->FindProperty("_Glow")->Default.x, 0.25f);

    // Body names both a material and a mesh in this bundle; the requested type decides which one
    // comes back.
    auto material = m_Bundle->LoadAsset<Material>("Body");
    ASSERT_NE(material, nullptr) << ConsoleText();
    EXPECT_EQ(material->Shader(), shader);
    EXPECT_EQ(material->Color(), Color::Red());
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 0.25f); // the shader's default
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.5f);
    ASSERT_NE(material->MainTexture(), nullptr);
    EXPECT_EQ(material->MainTexture(), m_Bundle->LoadAsset<Texture2D>("Skin"));

    // A material whose shader cannot be found still loads: it gets a placeholder that keeps the
    // wanted name, its own values stay readable, and one warning is logged.
    auto odd = m_Bundle->LoadAsset<Material>("Odd");
    ASSERT_NE(odd, nullptr);
    ASSERT_NE(odd->Shader(), nullptr);
    EXPECT_TRUE(odd->Shader()->IsPlaceholder());
    EXPECT_EQ(odd->Shader()->Name(), "Missing/Shader");
    EXPECT_EQ(odd->GetVector("_Offset"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(CountContaining(LogType::Warning, "Missing/Shader"), 1u);

    auto mesh = m_Bundle->LoadAsset<Mesh>("Body");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
    EXPECT_TRUE(Vector3::Approximately(mesh->Bounds().Max(), {0.5f, 2, 0}));

    auto clip = m_Bundle->LoadAsset<AnimationClip>("Wave");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    EXPECT_EQ(clip->WrapMode(), WrapMode::Loop);
    EXPECT_EQ(clip->Curves().size(), 2u);

    auto beep = m_Bundle->LoadAsset<AudioClip>("Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_FLOAT_EQ(beep->Length(), 0.5f);
    // Filled with ones so that the zeros checked below must have been written by GetData.
    std::vector<float> samples(8, 1.0f);
    EXPECT_TRUE(beep->GetData(samples, 0));
    EXPECT_EQ(samples, std::vector<float>(8, 0.0f));

    // A released payload comes back into the same object on the next load.
    BuiltinResources::UnloadAsset(mesh);
    // The caller's pointer stays valid after the unload and simply shows an empty mesh.
    EXPECT_EQ(mesh->VertexCount(), 0);
    EXPECT_EQ(m_Bundle->LoadAsset<Mesh>("Body"), mesh);
    EXPECT_EQ(mesh->VertexCount(), 4);
}

TEST_F(RenderBundleTest, AnInstantiatedTemplateHasItsBonesRemappedAndItsComponentsWorking)
{
    auto prefab = m_Bundle->LoadAsset<Prefab>("Hero");
    ASSERT_NE(prefab, nullptr) << ConsoleText();
    SceneObject& hero = Instantiate(*prefab->Root());
    EXPECT_EQ(hero.Name(), "Hero(Clone)");

    auto* skin = hero.GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    Transform* skeleton = hero.GetTransform().Find("Skeleton");
    Transform* arm = hero.GetTransform().Find("Skeleton/Arm");
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(arm, nullptr);
    ASSERT_EQ(skin->Bones().size(), 2u);
    // The expected transforms are looked up by path under the clone, so a bone still pointing into
    // the template would fail here.
    EXPECT_EQ(skin->Bones()[0].Get(), skeleton);
    EXPECT_EQ(skin->Bones()[1].Get(), arm);
    EXPECT_EQ(skin->RootBone().Get(), skeleton);
    EXPECT_EQ(skin->Quality(), SkinQuality::Bone2);
    // Unlike the bones, meshes and materials are not copied: the clone refers to the bundle's own
    // objects.
    EXPECT_EQ(skin->SharedMesh(), m_Bundle->LoadAsset<Mesh>("Body"));
    EXPECT_EQ(skin->SharedMaterial(), m_Bundle->LoadAsset<Material>("Body"));
    // The template's own bones stay on the template.
    auto* original = prefab->Root()->GetComponentInChildren<SkinnedMeshRenderer>(true);
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->Bones()[1].Get()->GetSceneObject().IsAsset());

    auto* player = hero.GetComponent<ClipPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->IsPlaying()); // playAutomatically="false"
    ASSERT_TRUE(player->Play());
    StepFrames(10, 0.1); // 1 s into the looping clip
    EXPECT_NEAR(arm->LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(skeleton->LocalPosition().y, 0.5f, 1e-5f);

    auto* source = hero.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_TRUE(source->Loop());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, -5}, Vector3::Forward(), 100.0f, Physics::AllLayers, &hit));
    EXPECT_EQ(hit.Collider.Get(), hero.GetComponentInChildren<BoxCollider>());
    // Starting at z = -5, a distance of 4.5 puts the hit face at z = -0.5.
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-5f);

    auto* particles = hero.GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->Loop());
    EXPECT_FLOAT_EQ(particles->Duration(), 1.0f);
    auto* particleRenderer = particles->GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(particleRenderer, nullptr);
    EXPECT_TRUE(particleRenderer->EnableGpuInstancing());
    EXPECT_EQ(particleRenderer->SharedMaterial(), m_Bundle->LoadAsset<Material>("Body"));
}

TEST_F(RenderBundleTest, TemplateFieldsOfCamerasLinesAndMeshCollidersSurviveInstantiation)
{
    // Named before the prefab loads, because the XML refers to this layer by name and not by its
    // number.
    Layers::SetLayerName(8, "Terrain Objects");
    // The @ references name assets in the same bundle without their extension. The MeshCollider
    // gives no mesh of its own, so it has to take the one on the MeshFilter beside it, and the
    // layer list includes one name, Nowhere, that is never registered here.
    constexpr const char* Xml = R"(<Prefab>
  <Object name="Rig">
    <Component type="Camera" fieldOfView="40" orthographic="true" orthographicSize="12" rect="0,0,0.5,1"
               cullingLayers="Default, Terrain Objects, Nowhere" clearFlags="SolidColor" backgroundColor="#00FF00"
               depth="2"/>
    <Object name="Ground" layer="Terrain Objects">
      <Component type="MeshFilter" mesh="@Floor"/>
      <Component type="MeshRenderer" material="@Paint"/>
      <Component type="MeshCollider"/>
      <Component type="LineRenderer" useWorldSpace="false" startWidth="0.5">
        <positions><Item value="0,0,0"/><Item value="0,3,0"/></positions>
      </Component>
    </Object>
  </Object>
</Prefab>)";
    // Each entry is a path, a type, a descriptor and, where the asset needs one, a binary payload.
    // Floor.mesh has three vertices and three indices; triangles counts indices, so this is one
    // face.
    auto bundle =
        Testing::BundleBuilder("rig")
            .Prefab("Rig.prefab", Xml)
            .Described("Floor.mesh", AssetType::Mesh, R"(<Mesh vertices="3" triangles="3"/>)",
                       []
                       {
                           // (-10, 0, -10), (10, 0, -10), (0, 0, 10), then indices 0 1 2.
                           const float v[] = {-10, 0, -10, 10, 0, -10, 0, 0, 10};
                           const std::int32_t t[] = {0, 1, 2};
                           // The indices follow the positions with no gap: 9 floats and 3 integers
                           // of 4 bytes each, 36 + 12 = 48 bytes.
                           std::vector<std::uint8_t> blob(sizeof v + sizeof t);
                           std::memcpy(blob.data(), v, sizeof v);
                           std::memcpy(blob.data() + sizeof v, t, sizeof t);
                           return blob;
                       }())
            .Described("Paint.mat", AssetType::Material, R"(<Material><Float name="_Mode" value="8"/></Material>)")
            .Load();
    auto prefab = bundle->LoadAsset<Prefab>("Rig");
    ASSERT_NE(prefab, nullptr) << ConsoleText();
    SceneObject& rig = Instantiate(*prefab->Root());
    auto* camera = rig.GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12.0f);
    // The rect covers half the width, so 640 pixels corresponds to a screen 1280 pixels wide.
    EXPECT_EQ(camera->PixelWidth(), 640);
    // Bit 0 for Default and bit 8 for Terrain Objects give 257; the unknown name Nowhere adds no
    // bit.
    EXPECT_EQ(camera->CullingMask(), (1 << 0) | (1 << 8));
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->BackgroundColor(), Color::Green());
    EXPECT_FLOAT_EQ(camera->Depth(), 2.0f);

    Transform* ground = rig.GetTransform().Find("Ground");
    ASSERT_NE(ground, nullptr);
    auto* line = ground->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 3, 0));
    EXPECT_FLOAT_EQ(line->StartWidth(), 0.5f);
    EXPECT_FLOAT_EQ(ground->GetComponent<MeshRenderer>()->EffectiveFloat("_Mode"), 8.0f);
    // The collider took the filter's mesh.
    RaycastHit hit;
    // The ray drops from y = 50 onto the floor at y = 0, hence the distance of 50. At z = 0 the
    // triangle reaches from x = -5 to x = 5, so x = 1 is well inside it, and as the mesh's one
    // face it has index 0.
    ASSERT_TRUE(Physics::Raycast({1, 50, 0}, Vector3::Down(), 100.0f, LayerMask::GetMask("Terrain Objects"), &hit));
    EXPECT_EQ(hit.Collider.Get(), ground->GetComponent<MeshCollider>());
    EXPECT_NEAR(hit.Distance, 50.0f, 1e-4f);
    EXPECT_EQ(hit.TriangleIndex, 0);
}

TEST_F(RenderBundleTest, MalformedDescriptorsGiveNullAndOneErrorLine)
{
    struct Case
    {
        const char* Path;
        AssetType Type;
        const char* Descriptor;
    };
    // Some descriptors fail on their contents: a curve on colour.r, a negative length, an
    // unreadable colour, a Matrix property, a zero frequency. E.mesh, G.clip and H.cubemap instead
    // describe data that is never supplied; the 4 mono pcm16 frames of G.clip, for example, would
    // take 8 bytes.
    const Case cases[] = {
        {"A.anim", AssetType::AnimationClip,
         R"(<AnimationClip length="1"><Curve path="" property="colour.r"/></AnimationClip>)"},
        {"B.anim", AssetType::AnimationClip, R"(<AnimationClip length="-1"/>)"},
        {"C.mat", AssetType::Material, R"(<Material><Color name="_Color" value="red-ish"/></Material>)"},
        {"D.shader", AssetType::Shader, R"(<Shader name="X"><Property name="_A" type="Matrix"/></Shader>)"},
        {"E.mesh", AssetType::Mesh, R"(<Mesh vertices="3" triangles="3"/>)"},
        {"F.clip", AssetType::AudioClip, R"(<AudioClip frequency="0" channels="1" frames="1"/>)"},
        {"G.clip", AssetType::AudioClip, R"(<AudioClip frequency="8000" channels="1" frames="4" encoding="pcm16"/>)"},
        {"H.cubemap", AssetType::Cubemap, R"(<Cubemap size="4" encoding="rgba8"/>)"},
    };
    Testing::BundleBuilder builder("broken");
    for (const Case& c : cases)
    {
        builder.Described(c.Path, c.Type, c.Descriptor);
    }
    // The bundle itself loads: a bad descriptor surfaces only when its asset is asked for.
    auto bundle = builder.Load();
    ASSERT_NE(bundle, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Path);
        // Counting from here separates one asset's errors from those of the cases before it.
        const std::size_t before = CountOf(LogType::Error);
        EXPECT_EQ(bundle->LoadAsset(c.Path, c.Type), nullptr);
        EXPECT_EQ(CountOf(LogType::Error), before + 1);
    }
}
} // namespace
