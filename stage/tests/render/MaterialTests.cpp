/*
 * These tests cover how a renderer finds the value of a material property, when it gets a material
 * of its own, how its bounds follow mesh and transform, and how colours move between textures,
 * render targets and the screen. A value is looked for in the renderer's property block, then in
 * its material, then in the shader's defaults. The drawing test depends on the active render
 * target, shared state that decides where clears go and where pixels are read from, so its steps
 * must stay in order.
 */
#include "stage/render/Camera.h"
#include "stage/render/Graphics.h"
#include "stage/render/Material.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/Mesh.h"
#include "stage/render/MeshFilter.h"
#include "stage/render/MeshRenderer.h"
#include "stage/render/RenderTexture.h"
#include "stage/render/Shader.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/WorldFixture.h"

using namespace Stage;

namespace
{
class MaterialTest : public Testing::WorldFixture
{
protected:
    // Neither _Tint nor _Cutoff is declared here, which lets the tests show that a material can
    // hold properties its shader does not know. A float default sits in the first of the four
    // components.
    AssetPtr<Shader> MakeShader()
    {
        return Shader::Create("Custom/Role", {{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}},
                                              {"_Glow", ShaderPropertyType::Float, {0.25f, 0, 0, 0}},
                                              {"_MainTex", ShaderPropertyType::Texture, {}}});
    }
};

TEST_F(MaterialTest, EffectiveValuesComeFromTheBlockThenTheMaterialThenTheShader)
{
    auto texture = std::make_shared<Texture2D>(2, 2);
    auto other = std::make_shared<Texture2D>(4, 4);
    auto material = Material::Create(MakeShader());
    material->SetColor("_Tint", Color::Red());
    material->SetFloat("_Cutoff", 0.5f);
    material->SetMainTexture(texture);
    MeshRenderer& renderer = Scene::CreateObject("Model").AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(material);

    MaterialPropertyBlock block;
    block.SetColor("_Tint", Color::Blue());
    // The material does not set _Glow, so without the block the shader's 0.25 is used and with it
    // 2.0. The block leaves _Color and _Cutoff alone, and these must still come from the shader
    // and the material.
    block.SetFloat("_Glow", 2.0f);
    block.SetTexture("_MainTex", other);
    struct Case
    {
        const char* Name;
        bool WithBlock;
        Color Tint;
        Color Base;
        float Glow;
        float Cutoff;
        float Unset;
        AssetPtr<Texture2D> Main;
    };
    // The case without a block has to come first, because a block stays on the renderer once it is
    // set. A property found nowhere reads as 0.
    const Case cases[] = {
        {"material and shader defaults", false, Color::Red(), Color::White(), 0.25f, 0.5f, 0.0f, texture},
        {"block over the material", true, Color::Blue(), Color::White(), 2.0f, 0.5f, 0.0f, other},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        if (c.WithBlock)
        {
            renderer.SetPropertyBlock(block);
        }
        EXPECT_EQ(renderer.HasPropertyBlock(), c.WithBlock);
        EXPECT_EQ(renderer.EffectiveColor("_Tint"), c.Tint);
        EXPECT_EQ(renderer.EffectiveColor("_Color"), c.Base);
        EXPECT_FLOAT_EQ(renderer.EffectiveFloat("_Glow"), c.Glow);
        EXPECT_FLOAT_EQ(renderer.EffectiveFloat("_Cutoff"), c.Cutoff);
        EXPECT_FLOAT_EQ(renderer.EffectiveFloat("_Unset"), c.Unset);
        EXPECT_EQ(renderer.EffectiveTexture("_MainTex"), c.Main);
    }
    // The block is a copy: later changes to the caller's block do not show.
    block.SetFloat("_Glow", 9.0f);
    EXPECT_FLOAT_EQ(renderer.EffectiveFloat("_Glow"), 2.0f);
    MaterialPropertyBlock read;
    renderer.GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Tint"), Color::Blue());
    // Setting an empty block removes the override, so HasPropertyBlock goes back to false.
    renderer.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(renderer.HasPropertyBlock());

    EXPECT_TRUE(material->HasProperty("_Glow"));   // declared by the shader
    EXPECT_TRUE(material->HasProperty("_Cutoff")); // set on the material
    EXPECT_FALSE(material->HasProperty("_Nothing"));
    material->SetInt("_Mode", 8);
    EXPECT_EQ(material->GetInt("_Mode"), 8);
    // An integer property can be read as a float under the same name, so the two types do not keep
    // separate values.
    EXPECT_FLOAT_EQ(material->GetFloat("_Mode"), 8.0f);
}

TEST_F(MaterialTest, RendererMaterialIsAPerRendererCopyMadeOnce)
{
    auto shared = Material::Create(MakeShader());
    shared->SetColor(Color::Green());
    MeshRenderer& a = Scene::CreateObject("A").AddComponent<MeshRenderer>();
    MeshRenderer& b = Scene::CreateObject("B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // This has to be asked before Material is called, since that call is what creates the copy.
    EXPECT_FALSE(a.HasInstanceMaterial());
    AssetPtr<Material> own = a.Material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_TRUE(a.HasInstanceMaterial());
    EXPECT_EQ(a.Material(), own);
    // Once the copy exists it takes the place of the shared material on this renderer, so
    // SharedMaterial returns it as well. Other renderers keep the original.
    EXPECT_EQ(a.SharedMaterial(), own);
    // The copy duplicates the property values but still points to the same shader.
    EXPECT_EQ(own->Shader(), shared->Shader());
    own->SetColor(Color::Red());
    EXPECT_EQ(a.EffectiveColor("_Color"), Color::Red());
    EXPECT_EQ(b.EffectiveColor("_Color"), Color::Green());
    EXPECT_EQ(shared->Color(), Color::Green());
}

TEST_F(MaterialTest, RendererBoundsFollowTheMeshAndTheObject)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}});
    mesh->SetTriangles({0, 1, 2});
    mesh->RecalculateNormals();
    EXPECT_TRUE(Vector3::Approximately(mesh->Normals()[0], Vector3::Forward()));
    SceneObject& object = Scene::CreateObject("Model");
    object.GetTransform().SetPosition({10, 0, 0});
    object.GetTransform().SetLocalScale({2, 2, 2});
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    EXPECT_TRUE(Vector3::Approximately(renderer.Bounds().Min(), {10, 0, 0}));
    // The far corner of the mesh is (1, 2, 0). Scaled by 2 and moved by 10 in x, it becomes (12,
    // 4, 0).
    EXPECT_TRUE(Vector3::Approximately(renderer.Bounds().Max(), {12, 4, 0}));

    // The layer question only.
    Camera& camera = Scene::CreateObject("Eye").AddComponent<Camera>();
    object.SetLayer(3);
    // The object lies at depth 0 beside the camera, outside its view, yet counts as seen because
    // its layer is in the culling mask. The next mask clears bit 3 alone.
    EXPECT_TRUE(renderer.IsSeenBy(camera));
    camera.SetCullingMask(~(1 << 3));
    EXPECT_FALSE(renderer.IsSeenBy(camera));
    // Index 7 does not exist in a mesh of three vertices. This is reported as one logged error,
    // not an exception, and the mesh still has three indices.
    mesh->SetTriangles({0, 1, 7});
    EXPECT_EQ(mesh->Triangles().size(), 3u);
    EXPECT_EQ(CountOf(LogType::Error), 1u);
}

TEST_F(MaterialTest, ClearBlitAndReadPixelsMoveColoursBetweenTargets)
{
    auto target = std::make_shared<RenderTexture>(4, 2);
    // The target stays active until it is set to null below; ClearActive and ReadPixels work on it
    // without being given it.
    RenderTexture::SetActive(target);
    Graphics::ClearActive(true, true, Color::Red());
    EXPECT_EQ(target->GetPixel(3, 1), Color::Red());
    EXPECT_TRUE(target->IsUniform());

    auto picture = std::make_shared<Texture2D>(2, 1);
    picture->SetPixel(0, 0, Color::Blue());
    picture->SetPixel(1, 0, Color::Green());
    // Two pixels are stretched over four columns and one row over two, so columns 0 and 1 are blue
    // and columns 2 and 3 green in both rows.
    Graphics::Blit(picture, target);
    // Nearest sampling: the left half comes from pixel 0, the right from pixel 1.
    EXPECT_EQ(target->GetPixel(0, 0), Color::Blue());
    EXPECT_EQ(target->GetPixel(1, 1), Color::Blue());
    EXPECT_EQ(target->GetPixel(2, 0), Color::Green());
    EXPECT_EQ(target->GetPixel(3, 1), Color::Green());

    Texture2D read(3, 3);
    // Copies the 2 x 2 area starting at (1, 0) of the active target to (1, 1) of this texture.
    // Source (1, 0) is blue and lands on (1, 1), source (2, 1) is green and lands on (2, 2), and
    // pixels outside the area keep their clear colour.
    read.ReadPixels({1, 0, 2, 2}, 1, 1);
    EXPECT_EQ(read.GetPixel(0, 0), Color::Clear());
    EXPECT_EQ(read.GetPixel(1, 1), Color::Blue());
    EXPECT_EQ(read.GetPixel(2, 2), Color::Green());

    // With no active target the clear goes to the screen, and the old target keeps its picture.
    RenderTexture::SetActive(nullptr);
    Graphics::ClearActive(false, true, Color::White());
    EXPECT_EQ(Graphics::ScreenColor(), Color::White());
    EXPECT_EQ(target->GetPixel(0, 0), Color::Blue());

    auto temporary = RenderTexture::GetTemporary(4, 2);
    EXPECT_TRUE(temporary->IsCreated());
    RenderTexture::ReleaseTemporary(temporary);
    // A released texture is handed out again for the same size. This request takes it back into
    // use, so the next one must return a different texture.
    EXPECT_EQ(RenderTexture::GetTemporary(4, 2), temporary);
    EXPECT_NE(RenderTexture::GetTemporary(4, 2), temporary);
}
} // namespace
