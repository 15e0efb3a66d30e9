/*
 * Turns template XML into plain records: one world map, or the login scenery with its music and
 * three scenes. Each Parse fills a fresh record value by value through TemplateReader and returns
 * it, so nothing is shared between calls. For the login document the root is checked first, then
 * its children are fetched by name and handed to the nested scene parser.
 */
#include "data/maps/MapData.h"

#include "data/templates/TemplateEnums.h"
#include "data/templates/TemplateReader.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{

using Utilities::TemplateReader;

MapData MapData::Parse(const pugi::xml_node& element)
{
    MapData map;
    map.ID = TemplateReader::Int(element, "ID");
    map.Name = TemplateReader::Text(element, "Name");
    map.ResName = TemplateReader::Text(element, "ResName");
    map.Music = TemplateReader::Text(element, "Music");
    map.Level = TemplateReader::Int(element, "Level");
    map.Type = Utilities::ReadTemplateEnum<MapType>(element, "Type");
    map.DayColor = TemplateReader::Color(element, "DayColor");
    map.NightColor = TemplateReader::Color(element, "NightColor");
    return map;
}

LoginMapData::MapData LoginMapData::MapData::Parse(const pugi::xml_node& element)
{
    MapData scene;
    scene.ResName = TemplateReader::Text(element, "ResName");
    scene.Position = TemplateReader::Vector3(element, "Position");
    scene.Rotation = TemplateReader::Vector3(element, "Rotation");
    scene.CameraPosition = TemplateReader::Vector3(element, "CameraPosition");
    scene.CameraRotation = TemplateReader::Vector3(element, "CameraRotation");
    scene.DayColor = TemplateReader::Color(element, "DayColor");
    scene.NightColor = TemplateReader::Color(element, "NightColor");
    return scene;
}

LoginMapData LoginMapData::Parse(const pugi::xml_node& root)
{
    TemplateReader::RequireDocument(root, "LoginMaps");
    LoginMapData login;
    // The music's name is a value of the "Music" child, not of the root.
    login.Music = TemplateReader::Text(TemplateReader::RequiredChild(root, "Music"), "Name");
    // Class scope hides the world-map type here: these three calls reach the nested
    // LoginMapData::MapData::Parse, which reads placement and camera but no ID, Level or Type.
    login.LoginMap = MapData::Parse(TemplateReader::RequiredChild(root, "LoginMap"));
    login.SelectRoleMap = MapData::Parse(TemplateReader::RequiredChild(root, "SelectRoleMap"));
    login.CreateRoleMap = MapData::Parse(TemplateReader::RequiredChild(root, "CreateRoleMap"));
    return login;
}

} // namespace Brannock::Engine::Templates
