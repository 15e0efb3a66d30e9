/*
 * Turns one action-set XML document into a tree of actions, weapon variants and timed sounds.
 * Parsing runs top down: each level hands its child elements to the next level's Parse, then files
 * the result under a key read from that child. Nothing is caught here, so an exception at any
 * depth abandons the whole set and the caller never sees a partly filled one.
 */
#include "data/appearance/CharActionSet.h"

#include "data/templates/TemplateException.h"
#include "data/templates/TemplateReader.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;

// "delay,name;delay,name": each group's piece 0 is the delay, piece 1 the sound; further pieces are ignored.
std::vector<CharActionSet::ActionWeapon::ActionSound> ParseSounds(std::string_view text)
{
    std::vector<CharActionSet::ActionWeapon::ActionSound> sounds;
    for (const std::string_view group : TemplateReader::Split(text, ';', true))
    {
        const std::vector<std::string_view> pieces = TemplateReader::Split(group, ',');
        // Guards pieces[1] below: "0.5" alone is one piece and throws, while "0.5,swing" gives the
        // delay 0.5 and the name "swing".
        if (pieces.size() < 2)
        {
            throw Utilities::TemplateException("Sound group '" + std::string(group) +
                                               "' is not a delay and a sound name joined by ','");
        }
        sounds.push_back({TemplateReader::ParseFloat(pieces[0]), std::string(pieces[1])});
    }
    return sounds;
}

} // namespace

CharActionSet::ActionWeapon CharActionSet::ActionWeapon::Parse(const pugi::xml_node& element)
{
    ActionWeapon weapon;
    weapon.WeaponType = static_cast<Templates::WeaponType>(TemplateReader::Int(element, "WeaponType"));
    weapon.ActionName = TemplateReader::Text(element, "Name");
    // Sounds is optional: without it the variant keeps its empty list.
    if (TemplateReader::Has(element, "Sounds"))
    {
        weapon.Sounds = TemplateReader::Read(element, "Sounds", &ParseSounds);
    }
    return weapon;
}

CharActionSet::ActionSet CharActionSet::ActionSet::Parse(const pugi::xml_node& element)
{
    ActionSet action;
    action.ID = TemplateReader::Int(element, "ID");
    action.HideWeapon = TemplateReader::Boolean(element, "HideWeapon");
    for (const pugi::xml_node& child : element.children())
    {
        // pugixml also lists comments and text as children, and these must not be parsed as weapon
        // variants.
        if (child.type() == pugi::node_element)
        {
            ActionWeapon weapon = ActionWeapon::Parse(child);
            // The key is copied first so that it does not depend on the object being moved. If two
            // variants share a weapon type, the later one replaces the earlier.
            const Templates::WeaponType type = weapon.WeaponType;
            action.Actions[type] = std::move(weapon);
        }
    }
    return action;
}

CharActionSet CharActionSet::Parse(std::string name, const pugi::xml_node& root)
{
    CharActionSet set;
    set.Name = std::move(name);
    for (const pugi::xml_node& child : root.children())
    {
        if (child.type() == pugi::node_element)
        {
            ActionSet action = ActionSet::Parse(child);
            const std::int32_t id = action.ID;
            // An ID that occurs twice keeps the later action.
            set.ActionSets[id] = std::move(action);
        }
    }
    return set;
}

} // namespace Brannock::Engine::Templates
