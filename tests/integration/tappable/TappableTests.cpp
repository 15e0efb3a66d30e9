// Every object the local world sends on entering each map, spawned by the real client, is where the headless
// player's eyes say: the game camera turned on it, a ray from the point that Player.ScreenPointOf gives hits
// the object first and a tap there selects it; an object without a hit volume is reported as one no tap can
// reach.

#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "main/PlayerHost.h"
#include "render/input/ViewSeams.h"
#include "stage/core/World.h"
#include "stage/input/InputDriver.h"
#include "stage/physics/Collider.h"
#include "stage/physics/Physics.h"
#include "stage/physics/RaycastHit.h"
#include "stage/render/Camera.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "tools/localworld/LocalMaps.h"
#include "world/camera/MainCamera.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/objects/GStaticObject.h"
#include "world/scene/LayerMasks.h"

#include <fmt/format.h>

#include <algorithm>

#include <string>
#include <vector>

namespace Brannock::App::Testing
{
namespace
{
using Client::PlayerHost;
using Game::Logic::ObjectManager;
using Game::Objects::GScene;
using Game::Objects::IObject;

class TappableTest : public IntegrationTesting::LocalWorldFixture
{
protected:
    // The world objects the client holds, but the leader.
    static std::vector<std::shared_ptr<IObject>> ObjectsInView()
    {
        std::vector<std::shared_ptr<IObject>> objects;
        const auto leader = Leader();
        for (const auto& sprite : ObjectManager::FindSprites([](const auto&) { return true; }))
        {
            if (sprite != leader)
            {
                objects.push_back(sprite);
            }
        }
        for (const auto& fixed : ObjectManager::FindStaticObjects([](const auto&) { return true; }))
        {
            objects.push_back(fixed);
        }
        return objects;
    }

    // The object a tap's ray through the screen point meets first, as the client casts it.
    static std::shared_ptr<IObject> FirstHitAt(Stage::Vector2 at)
    {
        using Engine::Logic::Global;
        const Stage::Camera* camera = Game::Renderers::ViewSeams::GameCamera();
        Stage::RaycastHit hit;
        const int layers =
            Game::Objects::LayerMaskOf({Global::SceneNodeLayer(), Global::LeaderLayer(), Global::PetLayer(),
                                        Global::OtherRolesLayer(), Global::ShadowLayer(), Global::NPCLayer()});
        if (camera == nullptr ||
            !Stage::Physics::Raycast(camera->ScreenPointToRay(at), &hit, Stage::Mathf::Infinity, layers) ||
            hit.Transform.Get() == nullptr)
        {
            return nullptr;
        }
        return GScene::FindObjectOf(&hit.Transform.Get()->GetSceneObject());
    }

    // A finger's tap at the point, through the engine's input.
    void TapAt(Stage::Vector2 at)
    {
        auto& input = Stage::World::Current().InputDriver();
        input.TouchDown(0, at);
        Step();
        input.TouchUp(0);
        StepFrames(3);
    }

    // Checks one object: the camera follows it, then its point is checked, then tapped.
    void CheckObject(const std::shared_ptr<IObject>& object)
    {
        const std::string name = fmt::format("{} ({})", object->Name(), object->RoleID());
        Stage::SceneObject* model = object->Object3D().Get();
        ASSERT_NE(model, nullptr) << name << " has no model";
        auto* camera = Game::Components::MainCamera::Instance();
        ASSERT_NE(camera, nullptr);
        camera->SetFollowTarget(model);
        StepFrames(3);
        const auto seen = PlayerHost::ScreenPointOf(object->RoleID());
        ASSERT_TRUE(seen.has_value()) << name << " is not on the screen with the camera on it";
        if (model->GetComponentInChildren<Stage::Collider>() == nullptr)
        {
            EXPECT_EQ(seen->Blocked, PlayerHost::NoHitVolume) << name << " has no hit volume";
            return;
        }
        ASSERT_EQ(seen->Blocked, "") << name << " at (" << seen->At.x << ", " << seen->At.y << ")";
        EXPECT_EQ(FirstHitAt(seen->At), object)
            << name << ": the ray through (" << seen->At.x << ", " << seen->At.y << ") meets something else first";
        TapAt(seen->At);
        const auto scene = GScene::Current();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->SelectedTarget(), object) << name << ": a tap at its point does not select it";
    }
};

// Each map the local world has data of, entered as a player does (the second through the portal): every
// object it sends there, as the client spawned it.
TEST_F(TappableTest, EveryObjectOfEachMapIsTappableWhereThePlayerSeesIt)
{
    using LocalWorld::MapObject;
    EnterTheGame();
    std::vector<int> entered;
    for (const LocalWorld::LocalMap& map : LocalWorld::Maps())
    {
        if (!map.HasData)
        {
            continue;
        }
        SCOPED_TRACE(map.Name);
        if (!entered.empty())
        {
            const auto portal = std::find_if(LocalWorld::PortalEdges().begin(), LocalWorld::PortalEdges().end(),
                                             [&](const LocalWorld::PortalEdge& edge)
                                             { return edge.FromMapID == entered.back() && edge.ToMapID == map.ID; });
            ASSERT_NE(portal, LocalWorld::PortalEdges().end()) << "no portal leads to " << map.Name;
            Game::Logic::LeaderMovingManager::MoveTo(Stage::Vector2Int(portal->FromX, portal->FromY), nullptr, nullptr,
                                                     false);
        }
        ASSERT_TRUE(Play(
            [&]
            {
                const auto scene = GScene::Current();
                return scene != nullptr && scene->IsReady() &&
                       Engine::Logic::SessionData::RoleData()->MapID == map.ID &&
                       std::all_of(map.Objects.begin(), map.Objects.end(),
                                   [](const MapObject& object) { return ObjectManager::Find(object.ID) != nullptr; });
            }))
            << "the objects the world sends on entering " << map.Name;
        entered.push_back(map.ID);
        const auto objects = ObjectsInView();
        ASSERT_GE(objects.size(), map.Objects.size());
        for (const auto& object : objects)
        {
            SCOPED_TRACE(object->Name());
            CheckObject(object);
        }
    }
    EXPECT_EQ(entered.size(), 2u) << "the city and the bamboo forest";
}
} // namespace
} // namespace Brannock::App::Testing
