#pragma once

#include <string>

namespace Brannock::Engine::Managers
{

// The clip played for one interface event type, read from "UISounds".
struct UISound
{
    // The interface event type (key).
    std::string Type;
    // Clip name in the sound bundle.
    std::string SoundName;
};

} // namespace Brannock::Engine::Managers
