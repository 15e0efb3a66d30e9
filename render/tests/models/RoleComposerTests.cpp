/*
 * Builds roles, head previews, attachments and mounts through RoleRenderer and checks the scene
 * trees, materials and callbacks that come out. The data tables and action sets are read in SetUp,
 * before a build asks for an id. Build turns a callback into a return value by stepping frames
 * until it has come, so one test body serves both the direct and the routine form. A finished
 * model has the skeleton as its first child and Body, with the skinned parts, as its second;
 * weapons, wings and souls hang on bones inside the skeleton. The weapon trail is also driven
 * frame by frame on its own.
 */
#include "data/items/ItemManager.h"
#include "render/AnimationPlayer.h"
#include "render/FXRenderer.h"
#include "render/lines/WeaponTrailRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "render/tests/support/RenderFixture.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/Mesh.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using Brannock::Engine::Templates::WeaponType;
using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Game::Entities::Sex;
using Brannock::Game::Renderers::RoleRenderer;
using Brannock::Game::Renderers::WeaponTrailRenderer;

// Every case runs with building at once and by routines over later frames.
class RoleComposerTest : public RenderTests::LoadFormTest
{
protected:
    void SetUp() override
    {
        LoadFormTest::SetUp();
        const auto config = Config();
        Brannock::Engine::Managers::ItemManager::ReadData(config);
        Brannock::Game::Renderers::FXRenderer::ReadData(config);
        RoleRenderer::ReadData(config);
        RoleRenderer::ReadActionSets(AssetBundleUtils::LoadWithCrypto("Roles/Actions/ActionConfig.native3d"));
        m_Roles = &Stage::Scene::CreateObject("RoleRenderer").AddComponent<RoleRenderer>();
    }

    // Runs a build that calls back once and steps frames until it did.
    template <class Start> Stage::SceneObject* Build(Start start)
    {
        // The optional tells a callback that has not come from one that came with null. Both make
        // Build return null, but only the first also fails the expectation on StepUntil. The Ref
        // is resolved at the end, so a model destroyed in the meantime also reads as null.
        std::optional<Stage::Ref<Stage::SceneObject>> result;
        start([&result](Stage::SceneObject* model) { result = Stage::Ref<Stage::SceneObject>(model); });
        EXPECT_TRUE(StepUntil([&result] { return result.has_value(); }, 200, 0.05));
        return result ? result->Get() : nullptr;
    }

    // The standard role of these tests: a man with face 1, hair 1 and cloth 1001, where -1 leaves
    // a slot unused. The hair colour and the hat can be varied.
    Stage::SceneObject* Gears(const std::string& hairColor = "#FF0000", int hatID = -1)
    {
        return Build([&](auto done)
                     { m_Roles->LoadRoleWithGears(Sex::Man, false, 1, 1, hairColor, hatID, 1001, -1, -1, -1, done); });
    }

    // A missing child gives a text instead of an access out of range, so the comparison fails with
    // a readable message.
    static std::string Child(const Stage::SceneObject& object, std::size_t index)
    {
        return index < object.ChildObjectCount() ? object.ChildObject(index).Name() : std::string("<none>");
    }

    static Stage::SceneObject* Find(Stage::SceneObject& root, std::string_view name)
    {
        Stage::Transform* found = root.GetTransform().Find(name);
        return found != nullptr ? &found->GetSceneObject() : nullptr;
    }

    RoleRenderer* m_Roles = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Forms, RoleComposerTest, ::testing::Bool(), RoleComposerTest::FormName);

TEST_P(RoleComposerTest, GearsBuildTheDocumentedShape)
{
    Stage::SceneObject* model = Gears();
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->GetTransform().LocalPosition().z, -1e8f);
    EXPECT_NE(model->GetComponent<Brannock::Game::Components::AnimationPlayer>(), nullptr);
    // Asserted because the children are taken by index below.
    ASSERT_EQ(model->ChildObjectCount(), 2u);
    // The skeleton is the template's first child, without the copy suffix.
    EXPECT_EQ(Child(*model, 0), "Bip01");
    Stage::SceneObject& body = model->ChildObject(1);
    EXPECT_EQ(body.Name(), "Body");
    ASSERT_EQ(body.ChildObjectCount(), 3u);
    EXPECT_EQ(Child(body, 0), "Face_Man_1(Clone)");
    EXPECT_EQ(Child(body, 1), "Hair_Man_1(Clone)");
    EXPECT_EQ(Child(body, 2), "Gear_Man_1001(Clone)");

    // Every skinned mesh has the skeleton's bones, the skeleton first.
    Stage::Transform& skeleton = model->ChildObject(0).GetTransform();
    for (auto* renderer : body.GetComponentsInChildren<Stage::SkinnedMeshRenderer>(true))
    {
        // Bones are compared by address. The parts come from templates of their own, so this shows
        // that they were bound to the skeleton of this very model; otherwise they would not follow
        // its animation.
        ASSERT_EQ(renderer->Bones().size(), 6u) << renderer->Name();
        EXPECT_EQ(renderer->Bones().front().Get(), &skeleton);
    }
    // Only the hair renderer is tinted.
    auto* face = body.ChildObject(0).GetComponent<Stage::SkinnedMeshRenderer>();
    auto* hair = body.ChildObject(1).GetComponent<Stage::SkinnedMeshRenderer>();
    // The tint lives in a property block of the one renderer and not in its material, so the
    // absence of a block proves that the face was left alone. For the hair, #FF0000 becomes (1, 0,
    // 0, 1).
    EXPECT_FALSE(face->HasPropertyBlock());
    Stage::MaterialPropertyBlock block;
    hair->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_BlendColor"), Stage::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(block.GetFloat("_ActivateBlendColor"), 1.0f);
    // The cloth takes a new role material with its base texture.
    auto* cloth = body.ChildObject(2).GetComponent<Stage::SkinnedMeshRenderer>();
    ASSERT_NE(cloth->SharedMaterial(), nullptr);
    EXPECT_EQ(cloth->SharedMaterial()->Shader(), m_Roles->Material()->Shader());
    // The texture is the object cached for the gear's bundle, stored under the texture's name with
    // baseTexture_ in front.
    EXPECT_EQ(cloth->SharedMaterial()->MainTexture(),
              RoleRenderer::GetTexture("Roles/Gears/Gear_Man_1001.native3d", "baseTexture_Tex_Man_1001"));
}

TEST_P(RoleComposerTest, BadHairColourKeepsTheDefaultAndMissingPartsAreLeftOut)
{
    // A hat id that is no costume and a face-less, hair-less role still build.
    Stage::SceneObject* model = Gears("no colour", 4242);
    ASSERT_NE(model, nullptr);
    Stage::SceneObject& body = model->ChildObject(1);
    // Still face, hair and gear: hat 4242 adds no fourth child. The text that is no colour leaves
    // the hair without a property block, so it is drawn with its material's own colour.
    ASSERT_EQ(body.ChildObjectCount(), 3u);
    EXPECT_FALSE(body.ChildObject(1).GetComponent<Stage::SkinnedMeshRenderer>()->HasPropertyBlock());

    Stage::SceneObject* bare =
        Build([&](auto done) { m_Roles->LoadRoleWithFashion(Sex::Man, false, 99, 99, "", 77, 5, -1, -1, -1, done); });
    // None of the ids 99, 99, 77 and 5 yields a part, yet the callback gets a model with a
    // skeleton and an empty Body instead of null.
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->ChildObject(1).ChildObjectCount(), 0u);
}

TEST_P(RoleComposerTest, WithoutCallbackOnlyTheRoutineBuilds)
{
    // The renderer's own object is already a root, so only the difference counts what the call
    // added.
    const std::size_t before = Stage::Scene::GetRootObjects().size();
    m_Roles->LoadRoleWithGears(Sex::Man, false, 1, 1, "#FFFFFF", -1, 1001, -1, -1, -1, nullptr);
    // With no callback there is nothing to wait for, so a fixed number of frames gives the routine
    // time to finish.
    StepFrames(100, 0.05);
    const std::size_t built = Stage::Scene::GetRootObjects().size() - before;
    EXPECT_EQ(built, GetParam() ? 1u : 0u);
}

TEST_P(RoleComposerTest, HeadPreviewHasHairThenFace)
{
    Stage::SceneObject* head = Build([&](auto done) { m_Roles->LoadHeadForPreview(Sex::Man, 1, 1, "#00FF00", done); });
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Name(), "Model");
    Stage::SceneObject& body = head->ChildObject(1);
    // The order is the reverse of a full role, where the face comes first. The hair object is
    // renamed here while the face keeps its copy suffix, so look-ups by name must treat the two
    // differently.
    ASSERT_EQ(body.ChildObjectCount(), 2u);
    EXPECT_EQ(Child(body, 0), "Hair");
    EXPECT_EQ(Child(body, 1), "Face_Man_1(Clone)");
}

TEST_P(RoleComposerTest, AttachmentsHangOnTheirBones)
{
    Stage::SceneObject* model = Gears();
    ASSERT_NE(model, nullptr);
    // A set optional means that the callback ran; either hand inside it may still be null. It has
    // to outlive the builds below, because in the routine form their frames can be the ones in
    // which the weapons arrive.
    std::optional<std::pair<Stage::Ref<Stage::SceneObject>, Stage::Ref<Stage::SceneObject>>> weapons;
    m_Roles->SetWeapon(*model, Sex::Man, 1004, -1,
                       [&](Stage::SceneObject* left, Stage::SceneObject* right) {
                           weapons.emplace(Stage::Ref<Stage::SceneObject>(left), Stage::Ref<Stage::SceneObject>(right));
                       });
    Stage::SceneObject* soul = Build([&](auto done) { m_Roles->SetSoul(*model, Sex::Man, 1, done); });
    Stage::SceneObject* wing = Build([&](auto done) { m_Roles->SetWing(*model, Sex::Man, 1, done); });
    Stage::SceneObject* subWing = Build([&](auto done) { m_Roles->SetSubWing(*model, Sex::Man, 2, done); });
    ASSERT_TRUE(StepUntil([&] { return weapons.has_value(); }, 100, 0.05));

    Stage::SceneObject* left = weapons->first.Get();
    Stage::SceneObject* right = weapons->second.Get();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->Name(), "LeftWeapon");
    EXPECT_EQ(left->ParentObject()->Name(), "Bip01 L Hand");
    EXPECT_EQ(right->ParentObject()->Name(), "Bip01 R Hand");
    // Trail anchors from the effect data, else the built-in ones.
    auto* rightTrail = right->GetComponent<WeaponTrailRenderer>();
    auto* leftTrail = left->GetComponent<WeaponTrailRenderer>();
    ASSERT_NE(rightTrail, nullptr);
    ASSERT_NE(leftTrail, nullptr);
    EXPECT_EQ(rightTrail->FrameLength, 4);
    EXPECT_EQ(rightTrail->UpperPosition(), Stage::Vector3(0.0f, 1.2f, 0.0f));
    // The same weapon model data does not serve both hands: this trail runs from 20 to 100 along
    // y, while the right one ends at 1.2.
    EXPECT_EQ(leftTrail->LowerPosition(), Stage::Vector3(0.0f, 20.0f, 0.0f));
    EXPECT_EQ(leftTrail->UpperPosition(), Stage::Vector3(0.0f, 100.0f, 0.0f));
    EXPECT_EQ(rightTrail->Material(), m_Roles->WeaponTrailMaterial());

    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->Name(), "Soul");
    EXPECT_EQ(soul->ParentObject()->Name(), "Bip01");
    ASSERT_NE(wing, nullptr);
    EXPECT_EQ(wing->ParentObject()->Name(), "Bip01 Spine2");
    EXPECT_EQ(wing->GetTransform().LocalPosition(), Stage::Vector3(0.0f, 15.0f, -13.0f));
    ASSERT_NE(subWing, nullptr);
    EXPECT_EQ(subWing->Name(), "SubWing");
    EXPECT_EQ(subWing->GetTransform().LocalScale(), Stage::Vector3(1.2f, 1.2f, 1.1f));
    Stage::MaterialPropertyBlock block;
    subWing->GetComponent<Stage::SkinnedMeshRenderer>()->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Alpha"), 0.8f);

    // Hidden weapons keep their trail switch; shown ones take the new one.
    RoleRenderer::SetWeaponVisible(*model, Sex::Man, false, true);
    EXPECT_FALSE(right->ActiveSelf());
    // True was passed for the trail in this call too, but it is not applied while the weapon is
    // hidden. The next call passes the same trail value with the weapon shown, and only then is it
    // switched on.
    EXPECT_FALSE(rightTrail->Enabled);
    RoleRenderer::SetWeaponVisible(*model, Sex::Man, true, true);
    EXPECT_TRUE(right->ActiveSelf());
    EXPECT_TRUE(rightTrail->Enabled);

    // An unknown wing removes the old one; a weapon with no left model clears both hands.
    bool called = false;
    m_Roles->SetWing(*model, Sex::Man, 99, [&](Stage::SceneObject* none) { called = none == nullptr; });
    StepFrames(2, 0.05);
    // The forms differ here: the direct one calls back with null, the routine one removes the wing
    // and does not call back. That is why Build, which waits for a callback, is not used for this
    // step.
    EXPECT_EQ(called, !GetParam());
    EXPECT_EQ(Find(*model, "Bip01/Bip01 Spine1/Bip01 Spine2/Wing"), nullptr);
    // The inner lambda fits the callback with two weapons to Build, which takes one, by passing on
    // the right hand only.
    Build([&](auto done) { m_Roles->SetWeapon(*model, Sex::Man, 1001, -1, [done](auto*, auto* r) { done(r); }); });
    StepFrames(2, 0.05);
    EXPECT_EQ(Find(*model, "Bip01/Bip01 Spine1/Bip01 Spine2/Bip01 L Hand")->ChildObjectCount(), 0u);
    // One child and not two: the new right weapon took the place of 1004's. The left hand went
    // from one child to none.
    EXPECT_EQ(Find(*model, "Bip01/Bip01 Spine1/Bip01 Spine2/Bip01 R Hand")->ChildObjectCount(), 1u);
}

TEST_P(RoleComposerTest, MountIsHiddenWithASeatAndAFailedMountCallsBack)
{
    Stage::SceneObject& role = Stage::Scene::CreateObject("Role (ID: 1)");
    Stage::SceneObject* mount = Build([&](auto done) { m_Roles->SetMount(role, 1, done); });
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->Name(), "Mount");
    EXPECT_EQ(mount->ParentObject(), &role);
    // The mount is handed over inactive, so the caller has to show it.
    EXPECT_FALSE(mount->ActiveSelf());
    Stage::SceneObject* seat = Find(*mount, "Bone_Root/Bone_Saddle/Rider Container");
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->GetTransform().LocalPosition(), Stage::Vector3(0.0f, 80.0f, -5.0f));
    // The hidden mount still got the effect its locations list on the saddle.
    EXPECT_TRUE(StepUntil([&] { return Find(*mount, "Bone_Root/Bone_Saddle/Fx_HorseGlow") != nullptr; }, 50, 0.05));
    EXPECT_EQ(Logs("Bone not found"), 0u);

    bool failed = false;
    // Unlike an unknown wing, a failed mount reports null in both forms. The flag is set only by a
    // null result, so a mount that did load would let the wait run out.
    m_Roles->SetMount(role, 2, [&](Stage::SceneObject* none) { failed = none == nullptr; });
    EXPECT_TRUE(StepUntil([&] { return failed; }, 50, 0.05));
}

TEST_P(RoleComposerTest, ClipsComeThroughTheMountSetElseTheSkeletons)
{
    // One call of GetAnimation with the clip names it should report. The two optionals keep no
    // callback, no mount clip and an empty name apart.
    struct Case
    {
        int Action;
        WeaponType Weapon;
        int Mount;
        std::optional<std::string> Clip; // nullopt: no callback
        // nullopt: no mount clip at all (not a mount), as opposed to a mount action without a clip ("").
        std::optional<std::string> MountClip;
    };
    // Mount 77 is no mount, so its row gives the same as -1. The row without a weapon on mount 1
    // does call back, with a null clip, recorded as an empty name, and with the mount's action
    // name. Action 55 is unknown and brings no callback.
    const Case cases[] = {
        {0, WeaponType::LongBlade, -1, "Idle_LongBlade", std::nullopt},
        {0, WeaponType::LongBlade, 77, "Idle_LongBlade", std::nullopt},
        // The mount's set lacks this variant: no fall-back to the skeleton's.
        {0, WeaponType::LongBlade, 1, std::nullopt, std::nullopt},
        {0, WeaponType::None, 1, "", "BASE_ACTION_N_IDLE"},
        {55, WeaponType::LongBlade, -1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        std::optional<std::pair<std::string, std::optional<std::string>>> got;
        m_Roles->GetAnimation(
            c.Action, Sex::Man, c.Weapon, c.Mount,
            [&](Stage::AssetPtr<Stage::AnimationClip> clip, const std::optional<std::string>& mountClip, bool)
            { got.emplace(clip ? clip->Name() : std::string(), mountClip); });
        // Some rows expect silence, which waiting for a callback could not show, so every row gets
        // the same fixed number of frames.
        StepFrames(20, 0.05);
        // Asserted because a callback in a row that expects none would make the code below read an
        // empty optional.
        ASSERT_EQ(got.has_value(), c.Clip.has_value()) << c.Action << " " << c.Mount;
        if (got)
        {
            EXPECT_EQ(got->first, *c.Clip);
            EXPECT_EQ(got->second, c.MountClip);
        }
    }
    EXPECT_FLOAT_EQ(RoleRenderer::GetAnimationTime(0, Sex::Man, WeaponType::LongBlade, -1), 2.0f);
    // An unknown action has length 0 here, while GetAnimation stays silent for it.
    EXPECT_FLOAT_EQ(RoleRenderer::GetAnimationTime(55, Sex::Man, WeaponType::LongBlade, -1), 0.0f);
    EXPECT_EQ(RoleRenderer::GetMountActionName(2), "");
    EXPECT_EQ(RoleRenderer::GetMountActionName(9), "BASE_ACTION_N_JUMP_N");
    ASSERT_NE(RoleRenderer::GetActionSetSounds(Sex::Man, WeaponType::LongBlade, 10, -1), nullptr);
    // An action without sounds gives null and not an empty list, so callers have to test the
    // pointer.
    EXPECT_EQ(RoleRenderer::GetActionSetSounds(Sex::Man, WeaponType::LongBlade, 0, -1), nullptr);
}

TEST_P(RoleComposerTest, AWeaponsEffectsComeAfterItsTrail)
{
    // The weapon's effects are attached once its trail anchors exist: one on the weapon itself comes
    // after them, one on an anchor finds it.
    Brannock::Game::Renderers::ObjectLocations::ReadData(ConfigWith({{"Locations", R"(<Locations>
  <Object Name="Weapon_LongBlade_1">
    <Fx BoneName="" FxName="Fx_SwordGlow" Scale="1" Additive="false" Position="" Rotation="" />
    <Fx BoneName="Upper" FxName="Fx_HorseGlow" Scale="1" Additive="false" Position="" Rotation="" />
  </Object>
</Locations>)"}}));
    Stage::SceneObject* model = Gears();
    ASSERT_NE(model, nullptr);
    Stage::SceneObject* weapon =
        Build([&](auto done) { m_Roles->SetWeapon(*model, Sex::Man, 1001, -1, [done](auto*, auto* r) { done(r); }); });
    ASSERT_NE(weapon, nullptr);
    // The weapon may be handed over before its effects have loaded, so they are awaited
    // separately.
    ASSERT_TRUE(StepUntil([&] { return Find(*weapon, "Upper/Fx_HorseGlow") != nullptr; }, 50, 0.05));
    // Being the last child shows that the glow was attached after the trail's objects. Had the
    // effects come first, the one on Upper would have found no such bone and logged it.
    EXPECT_EQ(Child(*weapon, weapon->ChildObjectCount() - 1), "Fx_SwordGlow");
    EXPECT_NE(Find(*weapon, "Trail"), nullptr);
    EXPECT_EQ(Logs("Bone not found"), 0u);
}

using WeaponTrailTest = RenderTests::RenderFixture;

TEST_F(WeaponTrailTest, RingOfFourFramesClearedOnDisableRestartedOnEnable)
{
    Stage::SceneObject& weapon = Stage::Scene::CreateObject("Weapon");
    auto& trail = weapon.AddComponent<WeaponTrailRenderer>();
    trail.SetLowerPosition(Stage::Vector3(0, 20, 0));
    trail.SetUpperPosition(Stage::Vector3(0, 100, 0));
    StepFrames(1);
    trail.Enabled = true;
    // Each frame adds 12 vertices and the ring holds four frames, so 48 is full. The fifth frame
    // starts over at 12 instead of growing to 60.
    const int counts[] = {12, 24, 36, 48, 12, 24};
    for (const int expected : counts)
    {
        weapon.GetTransform().SetLocalPosition(weapon.GetTransform().LocalPosition() + Stage::Vector3(10, 0, 0));
        StepFrames(1);
        EXPECT_EQ(trail.FrameCount(), expected);
        // The mesh keeps its full size however many vertices are in use, so FrameCount and not the
        // vertex count tells how far the ring is filled.
        EXPECT_EQ(trail.TrailMesh()->VertexCount(), 48);
    }
    trail.Enabled = false;
    // Switching off takes effect with the next frame, which empties both the count and the mesh.
    StepFrames(1);
    EXPECT_EQ(trail.FrameCount(), 0);
    EXPECT_EQ(trail.TrailMesh()->VertexCount(), 0);
    // On again: the first quad is degenerate at the current anchors (points in the trail's own space).
    trail.Enabled = true;
    StepFrames(1);
    ASSERT_EQ(trail.FrameCount(), 12);
    const auto& points = trail.TrailMesh()->Vertices();
    // The six moves have shifted the weapon by 60 along x, yet x is 0 here. Points 0 and 8
    // coincide at the lower anchor, so no stripe is drawn from the place where the trail was
    // switched off.
    EXPECT_EQ(points[0], Stage::Vector3(0, 20, 0));
    EXPECT_EQ(points[2], Stage::Vector3(0, 100, 0));
    EXPECT_EQ(points[8], Stage::Vector3(0, 20, 0));
}

} // namespace
