#pragma once

#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"

#include <functional>
#include <optional>

namespace Stage
{
class Camera;
}

namespace Brannock::Game::Renderers
{

// The on-screen joystick as the gesture readers see it.
struct JoystickState
{
    // A vertical or horizontal input other than 0.
    bool InUse = false;
    // The joystick's current finger position in screen pixels.
    Stage::Vector2 FingerPosition;
};

// What the gesture readers and view helpers ask of the world above them: the play zone's joystick, the
// ground under a screen point and the game camera. The world fills them when it starts; ResetAll empties
// them.
class ViewSeams
{
public:
    ViewSeams() = delete;

    // Null (or an unset source): there is no play zone, and the gesture reader does nothing.
    static void SetJoystick(std::function<std::optional<JoystickState>()> source);
    [[nodiscard]] static std::optional<JoystickState> Joystick();
    // The ground position under a screen point in the current scene; zero when unset.
    static void SetScreenToGround(std::function<Stage::Vector3(Stage::Vector2)> convert);
    [[nodiscard]] static Stage::Vector3 ScreenToGround(Stage::Vector2 screenPoint);
    // The game camera; the main camera when unset.
    static void SetGameCamera(std::function<Stage::Camera*()> camera);
    [[nodiscard]] static Stage::Camera* GameCamera();

    // Whether each seam has been filled (a check of the assembled client).
    [[nodiscard]] static bool HasJoystick();
    [[nodiscard]] static bool HasScreenToGround();
    [[nodiscard]] static bool HasGameCamera();
};

} // namespace Brannock::Game::Renderers
