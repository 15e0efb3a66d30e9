/*
 * Builds previews of mounts, souls, wings, roles and heads over the sample content and checks
 * where they stand, what their cameras are set to and what remains once they are destroyed. A
 * finished preview is handed to a callback, possibly some frames after the request, so the tests
 * step frames until it arrives. Each kind has its own row along y and its previews stand 1000
 * apart along x, which keeps models and cameras of different previews from meeting. The renderers,
 * their data and the preview camera have to be in place before the first request. Later tests take
 * the same path through the builders offered to the GUI and through the role previewer widget.
 */
#include "data/items/ItemManager.h"
#include "data/records/RoleData.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "gui/base/UIObject.h"
#include "gui/widgets/ModelPreviews.h"
#include "gui/widgets/UIPreviewers.h"
#include "render/FXRenderer.h"
#include "render/ObjectLocations.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "stage/canvas/RawImage.h"
#include "stage/render/Camera.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "world/previews/ModelPreview.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace
{

using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Logic::Global;
using Brannock::Engine::Utilities::AssetBundleUtils;
using Brannock::Game::Components::ModelPreview;
using Brannock::Game::Components::ModelPreviewBuilders;
using Brannock::Game::Components::MountPreview;
using Brannock::Game::Components::RoleHeadPreview;
using Brannock::Game::Components::RolePreview;
using Brannock::Game::Components::SoulPreview;
using Brannock::Game::Components::WingPreview;
using Brannock::Game::Entities::Sex;
using Brannock::Game::Renderers::RoleRenderer;

// The renderers over the sample content and the start scene's preview camera under "Camera Group".
class ModelPreviewTest : public WorldTesting::WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Stage::Layers::Install(WorldTesting::ProjectLayers);
        const auto config = AssetBundleUtils::LoadWithCrypto("Config.native3d");
        // One config bundle feeds the four readers, and they run before the renderers are added
        // and before a preview is asked for, so models, bone locations and camera entries can be
        // found by then.
        Brannock::Game::Renderers::ObjectRenderer::ReadData(config);
        Brannock::Game::Renderers::ObjectLocations::ReadData(config);
        RoleRenderer::ReadData(config);
        Brannock::Game::Renderers::MonsterRenderer::ReadData(config);
        Stage::Scene::CreateObject("Temporary Templates");
        Stage::SceneObject& group = Stage::Scene::CreateObject("Camera Group");
        Stage::SceneObject& camera = Stage::Scene::CreateObject("Preview Camera");
        camera.GetTransform().SetParent(&group.GetTransform(), false);
        camera.AddComponent<Stage::Camera>();
        // This camera is a pattern and stays switched off. A preview gets its own active clone
        // under the same group, which is why the last test expects the group to be back to one
        // child.
        camera.SetActive(false);
        group.AddComponent<Brannock::Game::Renderers::FXRenderer>();
        group.AddComponent<RoleRenderer>();
        group.AddComponent<Brannock::Game::Renderers::MonsterRenderer>();
        ModelPreview::SetPreviewCamera(camera.GetComponent<Stage::Camera>());
        m_Group = &group;
    }

    // Calls a creator with a callback that notes the preview, then steps up to 30 frames until it
    // has come. It returns null if nothing arrived, so callers assert on the result before using
    // it.
    template <class Create> ModelPreview* Make(Create create)
    {
        ModelPreview* made = nullptr;
        create([&made](ModelPreview& preview) { made = &preview; });
        StepUntil([&made] { return made != nullptr; }, 30);
        return made;
    }

    static Stage::Vector3 At(const ModelPreview& preview) { return preview.GetTransform().LocalPosition(); }

    // The object that carries the renderers and holds the camera pattern as its only child. One
    // test also borrows it as a pointer that is known not to be null.
    Stage::SceneObject* m_Group = nullptr;
};

TEST_F(ModelPreviewTest, PreviewsOfAKindStandApartAndReuseFreedIds)
{
    ModelPreview* first = Make([](auto done) { MountPreview::Create(1, done); });
    ModelPreview* second = Make([](auto done) { MountPreview::Create(1, done); });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Places are numbered from 1 and stand 1000 apart, so the first two mounts have x 1000 and
    // 2000. Both share y 30000, the row of the mounts.
    EXPECT_EQ(At(*first), (Stage::Vector3{1000, 30000, 0}));
    EXPECT_EQ(At(*second), (Stage::Vector3{2000, 30000, 0}));
    EXPECT_EQ(first->Node()->Name(), "Preview res");

    // The camera by the mount's entry of the model parameters, beside its container.
    Stage::Camera* camera = first->PreviewCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->GetSceneObject().ActiveSelf());
    EXPECT_EQ(camera->GetTransform().Parent()->GetSceneObject().Name(), "Camera Group");
    // The container's position plus the mount's entry: 1000 + 0, 30000 + 150 and 0 - 600.
    EXPECT_EQ(camera->GetTransform().LocalPosition(), (Stage::Vector3{1000, 30150, -600}));
    EXPECT_NEAR(camera->GetTransform().LocalEulerAngles().y, 20.0f, 1e-3);
    ASSERT_NE(first->PreviewTexture(), nullptr);
    const auto texture = std::dynamic_pointer_cast<Stage::RenderTexture>(first->PreviewTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 1024);
    EXPECT_EQ(texture->Height(), 1024);
    EXPECT_EQ(texture->Depth(), 16);
    EXPECT_EQ(camera->TargetTexture(), texture);
    for (const Stage::Renderer* renderer : first->Node()->GetComponentsInChildren<Stage::Renderer>())
    {
        EXPECT_EQ(renderer->GetSceneObject().Layer(), Global::ModelPreviewLayer());
    }

    // Both handles are kept across the destruction on purpose. The reference reads null once the
    // camera's object is gone, and the shared pointer keeps the texture object itself so that it
    // can still be asked whether it has been released.
    const Stage::Ref<Stage::SceneObject> cameraObject(&camera->GetSceneObject());
    Stage::Destroy(*first->Node());
    // Destruction is carried out when a frame runs, so the camera, the texture and the freed place
    // can only be checked after this step.
    StepFrames(1);
    EXPECT_EQ(cameraObject.Get(), nullptr);
    EXPECT_FALSE(texture->IsCreated());
    ModelPreview* third = Make([](auto done) { MountPreview::Create(1, done); });
    ASSERT_NE(third, nullptr);
    // The second mount still stands at 2000. The third takes the first one's free place at 1000
    // and not the next one at 3000.
    EXPECT_EQ(At(*third), (Stage::Vector3{1000, 30000, 0}));
}

TEST_F(ModelPreviewTest, SoulsAndWingsHaveRowsOfTheirOwn)
{
    ModelPreview* soul = Make([](auto done) { SoulPreview::Create(1, done); });
    ModelPreview* wing = Make([](auto done) { WingPreview::Create(2, done); });
    ASSERT_NE(soul, nullptr);
    ASSERT_NE(wing, nullptr);
    // Both are the first of their kind, so both have x 1000 and differ only by row: kinds count
    // their places separately.
    EXPECT_EQ(At(*soul), (Stage::Vector3{1000, 40000, 0}));
    EXPECT_EQ(At(*wing), (Stage::Vector3{1000, 50000, 0}));
    // The wing at 0.39 whatever its template's own scale (120 %).
    EXPECT_FLOAT_EQ(wing->GetTransform().GetChild(0).LocalScale().x, 0.39f);
    EXPECT_EQ(wing->GetTransform().GetChild(0).GetSceneObject().Name(), "Wing");
}

TEST_F(ModelPreviewTest, RolePreviewsAreOnThePreviewLayerFromTheirFirstFrame)
{
    Brannock::Game::Network::Data::RoleData role;
    role.RoleID = 7;
    role.Sex = static_cast<int>(Sex::Man);
    role.FaceID = 1;
    role.HairID = 1;
    ModelPreview* first = Make([&role](auto done) { RolePreview::Create(role, -1, done); });
    ASSERT_NE(first, nullptr);
    Stage::SceneObject& model = first->GetTransform().GetChild(0).GetSceneObject();
    EXPECT_FLOAT_EQ(model.GetTransform().LocalScale().x, 0.39f);
    // Checked as the preview arrives, with no further frame stepped. A model moved to the layer a
    // frame later would be seen by the wrong camera for that frame, and would fail here.
    EXPECT_EQ(model.Layer(), Global::ModelPreviewLayer());
    for (const Stage::Renderer* renderer : model.GetComponentsInChildren<Stage::Renderer>())
    {
        EXPECT_EQ(renderer->GetSceneObject().Layer(), Global::ModelPreviewLayer()) << renderer->GetSceneObject().Name();
    }
    ModelPreview* second = Make([&role](auto done) { RolePreview::Create(role, -1, done); });
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(At(*first), (Stage::Vector3{1000, 0, 0}));
    EXPECT_EQ(At(*second), (Stage::Vector3{2000, 0, 0}));
    ASSERT_NE(first->PreviewCamera(), nullptr);
    // The container at (1000, 0, 0) with the offset (0, 120, -450) added.
    EXPECT_EQ(first->PreviewCamera()->GetTransform().LocalPosition(), (Stage::Vector3{1000, 120, -450}));
}

TEST_F(ModelPreviewTest, TheHeadPreviewStandsOnItsRowAndTheSeamBuildsThroughTheWorld)
{
    ModelPreview* head = Make([](auto done) { RoleHeadPreview::Create(Sex::Woman, 1, 1, "#FF0000", done); });
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(At(*head), (Stage::Vector3{1000, 10000, 0}));

    // Puts the world's builders behind the GUI's interface. Builders is read after this, as the
    // GUI side reaches the previews only through that pointer.
    ModelPreviewBuilders::Install();
    auto* builders = Brannock::LuaSystem::GUI::ModelPreviews::Builders();
    ASSERT_NE(builders, nullptr);
    Brannock::LuaSystem::GUI::IModelPreview* arrived = nullptr;
    builders->CreateSoul(1, [&arrived](Brannock::LuaSystem::GUI::IModelPreview& preview) { arrived = &preview; });
    ASSERT_TRUE(StepUntil([&arrived] { return arrived != nullptr; }, 30));
    EXPECT_EQ(arrived->Node()->GetTransform().LocalPosition(), (Stage::Vector3{1000, 40000, 0}));
    const Stage::Quaternion before = arrived->Node()->GetTransform().LocalRotation();
    arrived->RotateModel(90.0f);
    // The angle is taken between the rotations before and after, on the preview's node itself, so
    // the check does not depend on how the node was turned at first. It gives the size of the
    // turn, not its direction.
    EXPECT_NEAR(Stage::Quaternion::Angle(before, arrived->Node()->GetTransform().LocalRotation()), 90.0f, 1e-2);
}

// The role previewer widget over the world's own role previews: of two loads in flight the last
// arrival stays on the widget, the other is destroyed, and the shown one goes with the widget.
TEST_F(ModelPreviewTest, ARolePreviewerShowsTheLastOfTheWorldsRolePreviews)
{
    ModelPreviewBuilders::Install();
    auto role = std::make_shared<Brannock::Game::Network::Data::RoleData>();
    role->RoleID = 7;
    role->Sex = static_cast<int>(Sex::Man);
    role->FaceID = 1;
    role->HairID = 1;
    // The previewer is only given the id 7 below, so the role's data has to be in the session
    // before Load.
    Brannock::Engine::Logic::SessionData::SetRoleData(role);
    const auto livePreviews = []
    {
        std::vector<ModelPreview*> live;
        // Walks all root objects, inactive children included, and leaves out previews already
        // marked for destruction, as those can still be found until the frame that removes them.
        for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
        {
            for (ModelPreview* preview : root->GetComponentsInChildren<ModelPreview>(true))
            {
                if (!preview->GetSceneObject().IsPendingDestroy())
                {
                    live.push_back(preview);
                }
            }
        }
        return live;
    };

    auto previewer = Brannock::LuaSystem::Base::UIObject::New<Brannock::LuaSystem::GUI::UIRolePreviewer>();
    previewer->Load(7);
    previewer->Load(7);
    ASSERT_TRUE(StepUntil([&previewer] { return previewer->NativePreview() != nullptr; }, 60));
    // The wait above ends as soon as the widget has a preview, which may be the first of the two
    // loads. These frames let the other one arrive and the replaced one be destroyed.
    Stepper().Frames(30);
    const auto live = livePreviews();
    ASSERT_EQ(live.size(), 1u) << "the earlier arrival is destroyed";
    EXPECT_EQ(previewer->NativePreview()->Node(), &live.front()->GetSceneObject());
    // The place tells which load is showing: the first took x 1000 and the second 2000, as both
    // were under way together.
    EXPECT_EQ(At(*live.front()), (Stage::Vector3{2000, 0, 0})) << "the second load's preview stays";
    ASSERT_NE(previewer->RawImage(), nullptr);
    EXPECT_EQ(previewer->RawImage()->Texture(), previewer->NativePreview()->PreviewTexture());

    previewer->Destroy();
    Stepper().Frame();
    EXPECT_TRUE(livePreviews().empty());
    // The role data is shared by the whole session, so it is taken out again before another test
    // runs.
    Brannock::Engine::Logic::SessionData::SetRoleData(nullptr);
}

TEST_F(ModelPreviewTest, PreviewModelsByForm)
{
    for (const bool async : {false, true})
    {
        SCOPED_TRACE(async ? "routine" : "at once");
        GameSetting::SetUseAsyncLoad(async);
        // An unknown soul: null at once, no callback by routine.
        int calls = 0;
        // Starts as an object that is not null, so that a null handed to the callback can be told
        // from a callback that did not come.
        Stage::SceneObject* unknown = m_Group;
        RoleRenderer::Instance()->LoadSoulForPreview(99,
                                                     [&calls, &unknown](Stage::SceneObject* model)
                                                     {
                                                         ++calls;
                                                         unknown = model;
                                                     });
        StepFrames(10);
        EXPECT_EQ(calls, async ? 0 : 1);
        if (!async)
        {
            EXPECT_EQ(unknown, nullptr);
        }
        // A wing without its own man offset sits exactly at the man's "Wing" location.
        std::optional<Stage::SceneObject*> wing;
        RoleRenderer::Instance()->LoadWingForPreview(2, [&wing](Stage::SceneObject* model) { wing = model; });
        ASSERT_TRUE(StepUntil([&wing] { return wing.has_value(); }, 30));
        ASSERT_NE(*wing, nullptr);
        const auto* location = RoleRenderer::GetBoneLocation(Sex::Man, "Wing");
        ASSERT_NE(location, nullptr);
        EXPECT_EQ((*wing)->GetTransform().LocalPosition(), location->Position);
        EXPECT_EQ((*wing)->Name(), "Wing");
        // The loader keeps the template's own 120 %, hence 1.2. The fixed 0.39 checked in the test
        // of souls and wings belongs to the finished wing preview.
        EXPECT_FLOAT_EQ((*wing)->GetTransform().LocalScale().x, 1.2f);
        // The loaded model is not inside a preview that would take it along, so it is destroyed
        // here before the next round loads another. The first star opens the optional, the second
        // the pointer.
        Stage::Destroy(**wing);
    }
}

} // namespace

namespace
{
TEST_F(ModelPreviewTest, ARiddenRolePreviewSeatsItsRiderInsideTheContainerAndGoesWhole)
{
    // The mount is given by item number, so the items must be read first. The effects bundle is
    // cached under its name before loading, since the mount's glow is expected to come from it.
    Brannock::Engine::Managers::ItemManager::ReadData(AssetBundleUtils::LoadWithCrypto("Config.native3d"));
    AssetBundleUtils::AddToCache("ObjectFx", AssetBundleUtils::LoadWithCrypto("ObjectFX.native3d"));
    for (const bool async : {false, true})
    {
        SCOPED_TRACE(async ? "routine" : "at once");
        GameSetting::SetUseAsyncLoad(async);
        // Taken anew for each loading mode, before the preview exists, so that whatever is left at
        // the end can be told from what was there before.
        const auto roots = Stage::Scene::GetRootObjects();
        Brannock::Game::Network::Data::RoleData role;
        role.RoleID = 7;
        role.Sex = static_cast<int>(Sex::Man);
        role.FaceID = 1;
        role.HairID = 1;
        role.IsRiding = true;
        // Item 107 is the horse (mount 1).
        ModelPreview* preview = Make([&role](auto done) { RolePreview::Create(role, 107, done); });
        ASSERT_NE(preview, nullptr);
        Stage::Transform& container = preview->GetTransform();
        EXPECT_EQ(preview->GetSceneObject().Name(), "Preview res");
        ASSERT_EQ(container.ChildCount(), 1u);
        Stage::SceneObject& mount = container.GetChild(0).GetSceneObject();
        EXPECT_EQ(mount.Name(), "Mount");
        EXPECT_TRUE(mount.ActiveSelf());
        // The path runs from the container through the mount's bones to the seat and the rider's
        // model. Since the rider hangs under the mount, destroying the container takes both along.
        Stage::Transform* rider = container.Find("Mount/Bone_Root/Bone_Saddle/Rider Container/Model");
        ASSERT_NE(rider, nullptr) << "the rider sits in the seat under the ride bone";
        EXPECT_EQ(rider->LocalPosition(), Stage::Vector3());
        EXPECT_EQ(rider->LocalScale(), Stage::Vector3(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(rider->GetSceneObject().Layer(), Global::ModelPreviewLayer());
        EXPECT_TRUE(
            StepUntil([&] { return container.Find("Mount/Bone_Root/Bone_Saddle/Fx_HorseGlow") != nullptr; }, 30))
            << "the mount carries its effect";
        // Placed by the mount's preview camera entry.
        EXPECT_EQ(preview->PreviewCamera()->GetTransform().LocalPosition(),
                  Brannock::Game::Renderers::ObjectRenderer::GetModelPreviewCameraPosition("Mount_Horse") +
                      container.LocalPosition());

        Stage::Destroy(preview->GetSceneObject());
        StepFrames(1);
        std::vector<std::string> left;
        for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
        {
            // Roots are compared by pointer; the names are gathered only to make a failure
            // readable. A rider or an effect left outside the container would turn up here.
            if (std::find(roots.begin(), roots.end(), root) == roots.end())
            {
                left.push_back(root->Name());
            }
        }
        EXPECT_TRUE(left.empty()) << testing::PrintToString(left);
        // The one child left is the switched-off camera pattern from SetUp.
        EXPECT_EQ(m_Group->GetTransform().ChildCount(), 1u) << "the preview's camera clone went too";
    }
}
} // namespace
