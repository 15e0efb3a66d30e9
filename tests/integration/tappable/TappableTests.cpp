// Every object the local world sends on entering each map, spawned by the real client, is where the headless
// player's eyes say: the game camera turned on it, a ray from the point that Player.ScreenPointOf gives hits
// the object first and a tap there selects it; a portal, which has no hit volume, is reported as one no tap
// can reach.

#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "main/PlayerHost.h"
#include "render/input/DoubleTouchHandler.h"
#include "render/input/ViewSeams.h"
#include "stage/core/World.h"
#include "stage/input/InputDriver.h"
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

    // A finger's tap at the point, through the engine's input, then a pause past the double-tap time: the
    // objects' points lie near the screen's middle, and a next tap within it would make the leader blink there.
    void TapAt(Stage::Vector2 at)
    {
        using Game::Renderers::DoubleTouchHandler;
        auto& input = Stage::World::Current().InputDriver();
        input.TouchDown(0, at);
        Step();
        input.TouchUp(0);
        StepFrames(static_cast<int>(DoubleTouchHandler::TouchMaxDelay * 60 / 1000) + 1);
    }

    // Checks one object: the camera follows it, then its point is checked and, when it has a hit volume, tapped.
    void CheckObject(const std::shared_ptr<IObject>& object, bool hitVolume)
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
        if (!hitVolume)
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
        for (const MapObject& sent : map.Objects)
        {
            EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),
                                    [&](const auto& object) { return object->RoleID() == sent.ID; }))
                << sent.Name << " is not among the world objects the client holds";
        }
        for (const auto& object : objects)
        {
            const auto sent = std::find_if(map.Objects.begin(), map.Objects.end(),
                                           [&](const MapObject& listed) { return listed.ID == object->RoleID(); });
            CheckObject(object, sent == map.Objects.end() || sent->ObjectKind != MapObject::Kind::Portal);
        }
    }
    EXPECT_EQ(entered.size(), 2u) << "the city and the bamboo forest";
}
} // namespace
} // namespace Brannock::App::Testing
