#pragma once

#include "world/scene/WorldSeams.h"

namespace Brannock::Game::Objects
{

// The world's map seam over the map scene builder (the start scene's MapRenderer); without the builder
// it knows no map and builds nothing.
class MapRendererSeam : public IMapRenderer
{
public:
    [[nodiscard]] const Engine::Templates::MapData* GetMap(std::int32_t mapID) const override;
    [[nodiscard]] std::string GetMapName(std::int32_t mapID) const override;
    LoadedMap Load(std::int32_t mapID, const Engine::Utilities::AssetBundlePtr& bundle) override;
    [[nodiscard]] float GetMinHeight(float x, float z) const override;
    [[nodiscard]] std::vector<AnimatedObject> SceneAnimatedObjects() const override;
    void CollectGarbages() override;

    // Fills the world's map seam with this and lends the builder the current scene's ground height, the
    // game camera's rig (placed by the login scenery) and the sky box; the double-tap reader gets the
    // current scene's ground under a screen point.
    static void Install();
};

} // namespace Brannock::Game::Objects
