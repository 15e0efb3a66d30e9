#pragma once

#include "stage/math/Color.h"
#include "stage/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

// A scene object of a map ("StaticObject" or "DynamicObject" of the map's "Scene" document).
struct SceneObjectData
{
    std::string Name; // the object template in the map-object bundle
    bool Reachable = false;
    Stage::Vector3 Position;
    Stage::Vector3 Rotation; // degrees
    // ScaleP in percent; an empty ScaleP is 100 % (the object as its template is).
    Stage::Vector3 Scale{1, 1, 1};
    // The parts that take part in the ground ray casts; empty means all of them.
    std::vector<std::string> ReachableParts;

    static SceneObjectData Parse(const pugi::xml_node& element);
};

struct StaticObjectData : SceneObjectData
{
};

struct DynamicObjectData : SceneObjectData
{
};

// A particle or effect object of a map ("Particle" or "Effect").
struct FxData
{
    std::string Name;
    Stage::Vector3 Position;
    Stage::Vector3 Rotation;
    Stage::Vector3 Scale{1, 1, 1}; // as SceneObjectData::Scale

    static FxData Parse(const pugi::xml_node& element);
};

struct PlaneData
{
    std::int32_t PosX = 0;
    std::int32_t PosY = 0;
    std::int32_t Vertical = 0;
    std::int32_t Horizontal = 0;
    std::int32_t Height = 0;

    static PlaneData Parse(const pugi::xml_node& element);
};

// The map's water ("Waters").
struct WaterData
{
    struct LocationData
    {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        bool FoamColorNoAffectedByLight = false;
        float FoamColorMultiple = 2.5f;
        Stage::Vector3 Position;
        Stage::Color Color{0, 0, 0, 0};
        Stage::Color FoamColor{0, 0, 0, 0};

        static LocationData Parse(const pugi::xml_node& element);
    };

    std::vector<LocationData> Locations;

    static WaterData Parse(const pugi::xml_node& element);
};

// The terrain's size, from the first "Base" child.
struct GTerrainData
{
    std::int32_t MapWidth = 0;
    std::int32_t MapHeight = 0;

    static GTerrainData Parse(const pugi::xml_node& root);
};

// The "Scene" document of a map's data bundle.
struct SceneData
{
    std::vector<StaticObjectData> StaticObjects;
    std::vector<DynamicObjectData> DynamicObjects;
    std::vector<FxData> Fxs; // every "Particle", then every "Effect"
    std::vector<PlaneData> Planes;
    WaterData Water; // the first "Waters", which must be present

    static SceneData Parse(const pugi::xml_node& root);
};

} // namespace Brannock::Engine::Templates
