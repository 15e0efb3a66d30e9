#pragma once

// The headless player's host: what a script that plays the client like a person needs beyond the game's
// own script tables. The player has fingers (one touch and typed text, injected into the engine's input
// the way a real touch arrives, so the canvas's event system delivers them) and eyes (where a widget,
// a shown text or a world object is on the screen, and what the screen shows under a point).

#include "stage/math/Vector2.h"

#include <functional>
#include <optional>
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

    // Where a world object shows on the screen through the game camera, as a person who taps what they see
    // finds it: a point of its hit volume where a tap's ray meets it first, else the middle of what shows
    // with what stops a tap there (`Covered`: something in front; `NoHitVolume`: nothing can tap it).
    struct SeenPoint
    {
        Stage::Vector2 At;
        // Empty when a tap at the point reaches the object.
        std::string Blocked;
    };
    static constexpr const char* Covered = "covered";
    static constexpr const char* NoHitVolume = "no hit volume";
    // Nothing when the object is gone, behind the camera or off the screen. Player.ScreenPointOf(id).
    [[nodiscard]] static std::optional<SeenPoint> ScreenPointOf(int objectID);
};
} // namespace Brannock::Client
