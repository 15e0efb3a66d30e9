/*
 * Keeps three replaceable functions in one client-state store and forwards each query to the
 * matching one. An unset function gives a fallback: no joystick, the zero vector or the main
 * camera. Setting an empty function brings the fallback back.
 */
#include "render/input/ViewSeams.h"

#include "foundation/runtime/ClientState.h"
#include "stage/render/Camera.h"

namespace Brannock::Game::Renderers
{
namespace
{

struct ViewSeamStore
{
    std::function<std::optional<JoystickState>()> Joystick;
    std::function<Stage::Vector3(Stage::Vector2)> ScreenToGround;
    std::function<Stage::Camera*()> GameCamera;
};

ViewSeamStore& Seams()
{
    return Engine::Utilities::ClientState::Store<ViewSeamStore>();
}

} // namespace

void ViewSeams::SetJoystick(std::function<std::optional<JoystickState>()> source)
{
    Seams().Joystick = std::move(source);
}

std::optional<JoystickState> ViewSeams::Joystick()
{
    const auto& source = Seams().Joystick;
    // Calling an empty std::function throws, so it is tested first.
    return source ? source() : std::nullopt;
}

void ViewSeams::SetScreenToGround(std::function<Stage::Vector3(Stage::Vector2)> convert)
{
    Seams().ScreenToGround = std::move(convert);
}

Stage::Vector3 ViewSeams::ScreenToGround(Stage::Vector2 screenPoint)
{
    const auto& convert = Seams().ScreenToGround;
    return convert ? convert(screenPoint) : Stage::Vector3::Zero();
}

void ViewSeams::SetGameCamera(std::function<Stage::Camera*()> camera)
{
    Seams().GameCamera = std::move(camera);
}

Stage::Camera* ViewSeams::GameCamera()
{
    const auto& camera = Seams().GameCamera;
    // The main camera stands in only for an unset function; a null returned by a set one reaches
    // the caller, who must check for it.
    return camera ? camera() : Stage::Camera::Main();
}

bool ViewSeams::HasJoystick()
{
    // True once a function is set, even if that function currently reports no joystick.
    return static_cast<bool>(Seams().Joystick);
}

bool ViewSeams::HasScreenToGround()
{
    return static_cast<bool>(Seams().ScreenToGround);
}

bool ViewSeams::HasGameCamera()
{
    return static_cast<bool>(Seams().GameCamera);
}

} // namespace Brannock::Game::Renderers
