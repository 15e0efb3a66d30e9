/*
 * Builds the records of a map's scene document (placed objects, effects, planes and water) and,
 * through a Parse of its own, the terrain's size. SceneData::Parse checks the root, then goes over
 * its children once per element name, and ReadAll appends a record for each match. The small
 * helpers decide what an empty vector text means.
 */
#include "data/maps/SceneData.h"

#include "data/templates/TemplateReader.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;

// Positions and rotations go through here so that an empty text gives a default vector instead of
// reaching ParseVector3.
Stage::Vector3 Triple(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::ReadMayBeEmpty(element, name, &TemplateReader::ParseVector3, Stage::Vector3());
}

// Percent triple; an empty text is 100 %.
Stage::Vector3 PercentScale(const pugi::xml_node& element)
{
    return TemplateReader::ReadMayBeEmpty(element, "ScaleP", &TemplateReader::ParsePercentVector3,
                                          Stage::Vector3(1, 1, 1));
}

// Appends without clearing, so several element names can feed one vector. With no matching child
// the vector stays as it was.
template <class Record> void ReadAll(const pugi::xml_node& root, const char* name, std::vector<Record>& records)
{
    for (const pugi::xml_node& child : root.children(name))
    {
        // The braces are needed for StaticObjectData and DynamicObjectData: their inherited Parse
        // returns the base SceneObjectData, and aggregate initialization wraps it into the derived
        // record.
        records.push_back(Record{Record::Parse(child)});
    }
}

} // namespace

SceneObjectData SceneObjectData::Parse(const pugi::xml_node& element)
{
    SceneObjectData object;
    object.Name = TemplateReader::Text(element, "Name");
    object.Reachable = TemplateReader::Boolean(element, "Reachable");
    object.Position = Triple(element, "Position");
    object.Rotation = Triple(element, "Rotation");
    object.Scale = PercentScale(element);
    // Kept in a named local because Split yields views into this text, which must outlive the
    // loop.
    const std::string parts = TemplateReader::Text(element, "ReachableParts", "");
    for (const std::string_view part : TemplateReader::Split(parts, ';', true))
    {
        object.ReachableParts.emplace_back(part);
    }
    return object;
}

FxData FxData::Parse(const pugi::xml_node& element)
{
    FxData fx;
    fx.Name = TemplateReader::Text(element, "Name");
    fx.Position = Triple(element, "Position");
    fx.Rotation = Triple(element, "Rotation");
    fx.Scale = PercentScale(element);
    return fx;
}

PlaneData PlaneData::Parse(const pugi::xml_node& element)
{
    PlaneData plane;
    plane.PosX = TemplateReader::Int(element, "PosX");
    plane.PosY = TemplateReader::Int(element, "PosY");
    plane.Vertical = TemplateReader::Int(element, "Vertical");
    plane.Horizontal = TemplateReader::Int(element, "Horizontal");
    plane.Height = TemplateReader::Int(element, "Height");
    return plane;
}

WaterData::LocationData WaterData::LocationData::Parse(const pugi::xml_node& element)
{
    LocationData location;
    location.Width = TemplateReader::Int(element, "Width");
    location.Height = TemplateReader::Int(element, "Height");
    // The fallbacks here repeat the member initializers of LocationData; change both together.
    location.FoamColorNoAffectedByLight = TemplateReader::Boolean(element, "FoamColorNoAffectedByLight", false);
    location.FoamColorMultiple = TemplateReader::Float(element, "FoamColorMultiple", 2.5f);
    location.Position = Triple(element, "Position");
    // The member is its own fallback: without a "Color" it keeps its initializer (0, 0, 0, 0).
    location.Color = TemplateReader::ReadOptional(element, "Color", &TemplateReader::ParseColor, location.Color);
    location.FoamColor =
        TemplateReader::ReadOptional(element, "FoamColor", &TemplateReader::ParseColor, location.FoamColor);
    return location;
}

WaterData WaterData::Parse(const pugi::xml_node& element)
{
    WaterData water;
    ReadAll(element, "Location", water.Locations);
    return water;
}

GTerrainData GTerrainData::Parse(const pugi::xml_node& root)
{
    const pugi::xml_node base = TemplateReader::RequiredChild(root, "Base");
    // Filled by position: "Width" lands in MapWidth and "Height" in MapHeight, so reordering the
    // struct's members would swap them.
    return {TemplateReader::Int(base, "Width"), TemplateReader::Int(base, "Height")};
}

SceneData SceneData::Parse(const pugi::xml_node& root)
{
    TemplateReader::RequireDocument(root, "Scene");
    SceneData scene;
    ReadAll(root, "StaticObject", scene.StaticObjects);
    ReadAll(root, "DynamicObject", scene.DynamicObjects);
    // Both names append to Fxs, so the order of these two lines decides the stored order: Effect,
    // Particle, Effect in the document becomes Particle, Effect, Effect.
    ReadAll(root, "Particle", scene.Fxs);
    ReadAll(root, "Effect", scene.Fxs);
    ReadAll(root, "Plane", scene.Planes);
    // An empty "Waters" is fine and gives no locations.
    scene.Water = WaterData::Parse(TemplateReader::RequiredChild(root, "Waters"));
    return scene;
}

} // namespace Brannock::Engine::Templates
