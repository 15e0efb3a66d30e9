#pragma once

#include <map>
#include <string>
#include <vector>

namespace Brannock::Engine::Managers
{

// The sounds of one model's actions, read from "CreatureSounds".
struct CreatureSound
{
    struct SoundData
    {
        struct SoundProperty
        {
            // Clip name in the sound bundle.
            std::string SoundName;
            // Seconds before the sound starts (the document's AttachTime).
            float Delay = 0.0f;
        };

        std::string ActionType;
        std::vector<SoundProperty> Sounds;
    };

    // The model's resource name (key).
    std::string ResName;
    // By action type; a repeated type replaces the earlier one.
    std::map<std::string, SoundData, std::less<>> ActionSounds;
};

} // namespace Brannock::Engine::Managers
