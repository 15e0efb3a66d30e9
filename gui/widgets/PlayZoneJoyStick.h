#pragma once

namespace Brannock::LuaSystem::GUI
{
class UIJoyStick;

// The play zone's side of the joystick, filled by the world: while it exists the play zone registers
// itself here, every new joystick widget stores itself in it (a later one replacing an earlier one), and
// every frame it reads that widget's `Direction()`. A destroyed joystick leaves it.
class IPlayZoneJoyStick
{
public:
    virtual ~IPlayZoneJoyStick() = default;
    [[nodiscard]] virtual UIJoyStick* JoyStick() const = 0;
    // Null: the play zone has no joystick and reads no input.
    virtual void SetJoyStick(UIJoyStick* joystick) = 0;
};

struct PlayZoneJoyStick
{
    // The live play zone, or null outside the game (then joysticks register nowhere).
    [[nodiscard]] static IPlayZoneJoyStick* PlayZone();
    static void SetPlayZone(IPlayZoneJoyStick* playZone);
};
} // namespace Brannock::LuaSystem::GUI
