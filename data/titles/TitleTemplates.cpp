/*
 * Turns XML elements into title, ally and reputation records. Each Parse starts from a default
 * record and fills it attribute by attribute through TemplateReader, with small helpers that fix
 * the type read. The attributes are required, so a missing or unreadable one throws and no
 * half-filled record gets out. Records with several frames also collect the names of their
 * <Sprite> children.
 */
#include "data/titles/TitleTemplates.h"

#include "data/templates/TemplateReader.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;

// No default is passed on, which makes the attribute required; the same goes for Int and Short.
std::string Text(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::Text(element, name);
}

std::int32_t Int(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::Int(element, name);
}

// Reads at the width of the field, so 32768 is refused rather than stored as -32768.
std::int16_t Short(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::Integer<std::int16_t>(element, name);
}

// The Name of every <Sprite> child, in document order.
std::vector<std::string> SpriteNames(const pugi::xml_node& element)
{
    std::vector<std::string> sprites;
    // Visits direct children of that name only. An element without any gives an empty list, not an
    // error.
    for (const pugi::xml_node& child : element.children("Sprite"))
    {
        sprites.push_back(Text(child, "Name"));
    }
    return sprites;
}

} // namespace

AnimatedTitle AnimatedTitle::Parse(const pugi::xml_node& element)
{
    AnimatedTitle title;
    title.ID = Int(element, "ID");
    title.Name = Text(element, "Name");
    title.Description = Text(element, "Description");
    title.Bundle = Text(element, "Bundle");
    title.Atlas = Text(element, "Atlas");
    title.Duration = Int(element, "Duration");
    title.Scale = Int(element, "Scale");
    title.ExpireHours = Int(element, "ExpireHours");
    // Frames come from child elements, and their order in the document is their order in the list.
    title.Sprites = SpriteNames(element);
    return title;
}

PetAnimatedTitleData PetAnimatedTitleData::Parse(const pugi::xml_node& element)
{
    PetAnimatedTitleData title;
    title.Savvy = Int(element, "Savvy");
    title.Bundle = Text(element, "Bundle");
    title.Atlas = Text(element, "Atlas");
    title.Duration = Int(element, "Duration");
    title.Scale = Int(element, "Scale");
    title.Sprites = SpriteNames(element);
    return title;
}

AllyIconData AllyIconData::Parse(const pugi::xml_node& element)
{
    AllyIconData icon;
    icon.ID = Int(element, "ID");
    icon.AssetBundle = Text(element, "AssetBundle");
    icon.Atlas = Text(element, "Atlas");
    // An icon has one picture, named by an attribute, whereas a border lists its frames as
    // children.
    icon.Sprite = Text(element, "Sprite");
    icon.Level = Int(element, "Level");
    icon.Cost = Int(element, "Cost");
    // Takes "True" or "False" in any case; "1" and "0" are refused.
    icon.Visible = TemplateReader::Boolean(element, "Visible");
    return icon;
}

AllyIconBorderData AllyIconBorderData::Parse(const pugi::xml_node& element)
{
    AllyIconBorderData border;
    border.ID = Int(element, "ID");
    border.AssetBundle = Text(element, "AssetBundle");
    border.Atlas = Text(element, "Atlas");
    border.AnimationDuration = Int(element, "AnimationDuration");
    border.Level = Int(element, "Level");
    border.Cost = Int(element, "Cost");
    border.Sprites = SpriteNames(element);
    return border;
}

PetTitleData PetTitleData::Parse(const pugi::xml_node& element)
{
    PetTitleData title;
    title.ID = Short(element, "ID");
    title.Title = Text(element, "Title");
    // The attribute itself must be there, but its text may be empty, which gives transparent
    // black.
    title.Color = TemplateReader::ReadMayBeEmpty(element, "Color", &TemplateReader::ParseColor,
                                                 Stage::Color{0.0f, 0.0f, 0.0f, 0.0f});
    return title;
}

ReputeData ReputeData::Parse(const pugi::xml_node& element)
{
    ReputeData repute;
    repute.ID = Short(element, "ID");
    repute.Name = Text(element, "Name");
    repute.MaxPoints = Int(element, "MaxPoints");
    return repute;
}

TitleData TitleData::Parse(const pugi::xml_node& element)
{
    TitleData title;
    title.ID = Short(element, "ID");
    title.GroupID = Short(element, "GroupID");
    // Same width as ReputeData::ID, the number it is matched with.
    title.ReputeID = Short(element, "ReputeID");
    title.Points = Int(element, "Points");
    // The reader checks the 8-bit range, so 128 throws instead of turning into -128.
    title.Sex = TemplateReader::Integer<std::int8_t>(element, "Sex");
    title.Name = Text(element, "Name");
    title.Description = Text(element, "Description");
    // Sixteen bits hold at most 32767 hours, about 1365 days.
    title.DurationHours = Short(element, "DurationHours");
    return title;
}

} // namespace Brannock::Engine::Templates
