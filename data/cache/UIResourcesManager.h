#pragma once

#include "stage/render/Sprite.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Stage
{
class CloneContext;
class FieldReader;
} // namespace Stage

namespace Brannock::Engine::Managers
{

// The sprites of the interface's own sprite bundles ("Interface/{0}"). Each bundle is counted by its
// users; once it has had no user for at least 10 seconds the collector (a routine of the start-scene
// component, every 10 seconds) releases it. The bundles live in a client-state store; the component
// only hosts the collector. Main thread only.
class UIResourcesManager : public Stage::Component
{
public:
    // Milliseconds a bundle must stay unused before it is released.
    static constexpr std::int64_t ReleaseAfterTicks = 10000;
    // Seconds between two collector passes.
    static constexpr float CollectInterval = 10.0f;

    struct SpriteBundle
    {
        std::string Name;
        std::int32_t ReferenceCount = 0;
        // "{asset name in lower case}_{sprite name}".
        std::map<std::string, Stage::AssetPtr<Stage::Sprite>, std::less<>> Sprites;
        // DateTimeUtils::NowTicks of the last release by a user; 0 until the first.
        std::int64_t LastUsedTicks = 0;
    };

    [[nodiscard]] static UIResourcesManager* Instance();

    // Loads the bundle at the path (or counts one more user of a loaded one).
    static void LoadBundle(const std::string& bundleDir);
    [[nodiscard]] static Stage::AssetPtr<Stage::Sprite>
    GetSprite(const std::string& bundleDir, std::string_view atlasName, std::string_view spriteName);
    // One user fewer. A release without a matching load is logged and leaves the count at 0.
    static void UnloadAssetBundle(const std::string& bundleDir);

    // One collector pass: releases every bundle unused for at least 10 seconds.
    static void CollectUnused();

    [[nodiscard]] static const SpriteBundle* GetBundle(std::string_view bundleDir);
    [[nodiscard]] static std::vector<std::string> LoadedBundles();

    // Registers the component type under its name, for the start scene.
    static void RegisterType();
    // The component has no start-scene fields.
    void Deserialize(const Stage::FieldReader& reader) { (void)reader; }
    void CloneFrom(const UIResourcesManager& original, Stage::CloneContext& context)
    {
        (void)original;
        (void)context;
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Stage::Routine Collector();
};

} // namespace Brannock::Engine::Managers
