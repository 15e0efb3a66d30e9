#pragma once

// The headless player's host: what a script that plays the client like a person needs beyond the game's
// own script tables. The player has fingers (one touch and typed text, injected into the engine's input
// the way a real touch arrives, so the canvas's event system delivers them) and eyes (where a widget,
// a shown text or a world object is on the screen, and what the screen shows under a point).

#include <functional>
#include <string>

namespace Brannock::Client
{
class PlayerHost
{
public:
    using Line = std::function<void(const std::string&)>;

    // Gives the current interpreter a `Player` table holding the host's functions and `Say` (which hands
    // its text to `say`), then runs the player's script. Every frame from then on the host calls the
    // script's `Player.Frame()`, if it defines one. A script that fails, at load or in a frame, is
    // reported through `fail`. Called after each load of the interface scripts (a fresh interpreter).
    static bool Install(const std::string& script, const std::string& chunkName, Line say, Line fail);
};
} // namespace Brannock::Client
