#pragma once

#include "foundation/reflection/EnumInfo.h"
#include "stage/math/Color.h"
#include "stage/math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

// One world map (element "Map" of "Maps").
struct MapData
{
    enum class MapType : std::int32_t
    {
        City = 0,
        Faction = 1,
        Wild = 2,
    };

    std::int32_t ID = 0;
    std::string Name;
    // Selects "Maps/{0}/Data.native3d", "Maps/{0}/Terrain.native3d" and "Maps/{0}/Minimap.native3d".
    std::string ResName;
    std::string Music; // selects "Musics/{0}.native3d"
    std::int32_t Level = 0;
    MapType Type = MapType::City;
    Stage::Color DayColor;
    Stage::Color NightColor;

    static MapData Parse(const pugi::xml_node& element);
};

// The login scenery: the root element of "LoginMaps" itself.
struct LoginMapData
{
    // One login scene.
    struct MapData
    {
        std::string ResName;
        Stage::Vector3 Position;
        Stage::Vector3 Rotation; // degrees
        Stage::Vector3 CameraPosition;
        Stage::Vector3 CameraRotation; // degrees
        Stage::Color DayColor;
        Stage::Color NightColor;

        static MapData Parse(const pugi::xml_node& element);
    };

    std::string Music; // the login music's name
    MapData LoginMap;
    MapData SelectRoleMap;
    MapData CreateRoleMap;

    static LoginMapData Parse(const pugi::xml_node& root);
};

} // namespace Brannock::Engine::Templates

template <> struct Brannock::Engine::Reflection::EnumTraits<Brannock::Engine::Templates::MapData::MapType>
{
    static constexpr std::string_view Name = "MapType";
    static constexpr std::array<EnumValue, 3> Values{{{"City", 0}, {"Faction", 1}, {"Wild", 2}}};
};
