/*
 * Connects the game world and the map builder in both directions. The world reaches the builder
 * through the IMapRenderer methods, which forward to the MapRenderer and, where they need its
 * instance, fall back to an empty result when there is none. The builder and the input code reach
 * the world through the callbacks set by Install, which look up the current scene, camera and sky
 * at each call.
 */
#include "world/map/MapRendererSeam.h"

#include "render/input/ViewSeams.h"
#include "render/map/MapRenderer.h"
#include "stage/physics/MeshCollider.h"
#include "stage/scene/Transform.h"
#include "world/camera/MainCamera.h"
#include "world/scene/GScene.h"
#include "world/sky/SkyBoxManager.h"

namespace Brannock::Game::Objects
{
namespace
{
using Renderers::MapRenderer;
} // namespace

const Engine::Templates::MapData* MapRendererSeam::GetMap(std::int32_t mapID) const
{
    return MapRenderer::GetMap(mapID);
}

std::string MapRendererSeam::GetMapName(std::int32_t mapID) const
{
    return MapRenderer::GetMapName(mapID);
}

IMapRenderer::LoadedMap MapRendererSeam::Load(std::int32_t mapID, const Engine::Utilities::AssetBundlePtr& bundle)
{
    MapRenderer* renderer = MapRenderer::Instance();
    if (renderer == nullptr)
    {
        return {};
    }
    Stage::SceneObject* terrain = nullptr;
    Stage::SceneObject* root = renderer->Load(mapID, bundle, terrain);
    // The terrain can be null even after a load, and the collider reference is then null too.
    Stage::Collider* collider = terrain != nullptr ? terrain->GetComponent<Stage::MeshCollider>() : nullptr;
    return {Stage::Ref<Stage::SceneObject>(root), Stage::Ref<Stage::Collider>(collider)};
}

float MapRendererSeam::GetMinHeight(float x, float z) const
{
    const MapRenderer* renderer = MapRenderer::Instance();
    // The casts cut toward zero, so x = 12.9 asks for 12 and x = -0.5 asks for 0. Without a
    // builder the answer is NoPlaneHeight, as a float.
    return static_cast<float>(renderer != nullptr
                                  ? renderer->GetMinHeight(static_cast<std::int32_t>(x), static_cast<std::int32_t>(z))
                                  : MapRenderer::NoPlaneHeight);
}

std::vector<IMapRenderer::AnimatedObject> MapRendererSeam::SceneAnimatedObjects() const
{
    std::vector<AnimatedObject> objects;
    if (const MapRenderer* renderer = MapRenderer::Instance())
    {
        for (const MapRenderer::SceneAnimatedObject& animated : renderer->SceneAnimatedObjects())
        {
            objects.push_back({animated.Object, Stage::Ref<Stage::Component>(animated.Animation.Get())});
        }
    }
    return objects;
}

void MapRendererSeam::CollectGarbages()
{
    if (MapRenderer* renderer = MapRenderer::Instance())
    {
        renderer->CollectGarbages();
    }
}

void MapRendererSeam::Install()
{
    WorldSeams::Get().MapRenderer = std::make_shared<MapRendererSeam>();
    MapRenderer::WorldHooks hooks;
    hooks.GroundHeight = [](Stage::Vector3 point)
    {
        // Looked up per call and not captured, so the hook follows scene changes. With no current
        // scene the point's own height comes back, leaving the object where it was.
        const std::shared_ptr<GScene> scene = GScene::Current();
        return scene != nullptr ? scene->GetGroundHeight(point) : point.y;
    };
    hooks.PlaceCamera = [](Stage::Vector3 position, Stage::Vector3 rotation)
    {
        if (Components::MainCamera* rig = Components::MainCamera::Instance())
        {
            // Position and rotation are local to the rig's parent, and the rotation arrives as
            // Euler angles.
            rig->GetTransform().SetLocalPosition(position);
            rig->GetTransform().SetLocalRotation(Stage::Quaternion::Euler(rotation));
        }
    };
    hooks.SetSkyColors = [](Stage::Color day, Stage::Color night)
    {
        if (Components::SkyBoxManager* sky = Components::SkyBoxManager::Instance())
        {
            sky->SetMapColors(day, night);
        }
    };
    MapRenderer::SetWorldHooks(std::move(hooks));
    Renderers::ViewSeams::SetScreenToGround(
        [](Stage::Vector2 screenPoint)
        {
            const std::shared_ptr<GScene> scene = GScene::Current();
            // Without a current scene the result is the zero vector, which looks the same as a hit
            // on the origin.
            return scene != nullptr ? scene->ScreenToPosition(screenPoint) : Stage::Vector3::Zero();
        });
}

} // namespace Brannock::Game::Objects
