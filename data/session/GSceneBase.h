#pragma once

#include "stage/math/Vector2.h"
#include "stage/math/Vector2Int.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brannock::Game::Components
{
class Map;
}

namespace Brannock::Game::Objects
{

// One area sound of a map, read from the map bundle.
struct AreaSoundData
{
    // Map position (X and Z of the world).
    Stage::Vector2Int Position;
    float Radius = 0.0f;
    std::string SoundName;
    // Milliseconds between plays.
    std::int32_t Interval = 0;
    // Milliseconds before a play repeats.
    std::int32_t DelayLoop = 0;
};

struct AreaSoundsData
{
    std::vector<AreaSoundData> Areas;
};

// What the data layer reads of the current map scene. The world's scene class (GScene) implements it
// and is held in SessionData::Scene while a map is loaded.
class GSceneBase
{
public:
    virtual ~GSceneBase() = default;

    // The leader's 2D map position (X and Z of the world), or nothing when the scene has no leader.
    [[nodiscard]] virtual std::optional<Stage::Vector2> LeaderPosition() const = 0;
    // The map's area sounds, or null.
    [[nodiscard]] virtual const AreaSoundsData* AreaSounds() const = 0;
    // The map component of the loaded map's scene object, or null.
    [[nodiscard]] virtual Components::Map* Map3DObject() const = 0;
};

} // namespace Brannock::Game::Objects
