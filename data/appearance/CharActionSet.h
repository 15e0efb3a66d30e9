#pragma once

#include "data/appearance/CharTemplates.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

// One action-set file of the ActionConfig bundle: the role's actions by id, each drawn per weapon type.
struct CharActionSet
{
    struct ActionWeapon
    {
        struct ActionSound
        {
            float Delay = 0.0f; // handed to the audio player when the action's sound starts
            std::string SoundName;
        };

        Templates::WeaponType WeaponType = Templates::WeaponType::None;
        std::string ActionName;
        std::vector<ActionSound> Sounds;
        static ActionWeapon Parse(const pugi::xml_node& element);
    };

    struct ActionSet
    {
        std::int32_t ID = 0;
        bool HideWeapon = false;
        std::map<Templates::WeaponType, ActionWeapon> Actions;
        static ActionSet Parse(const pugi::xml_node& element);
    };

    std::string Name; // the asset's name
    std::map<std::int32_t, ActionSet> ActionSets;

    // Every child element of the root is an action, every child of an action a weapon variant,
    // whatever their element names.
    static CharActionSet Parse(std::string name, const pugi::xml_node& root);
};

} // namespace Brannock::Engine::Templates
