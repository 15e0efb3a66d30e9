#pragma once

#include "gui/widgets/PlayZoneJoyStick.h"
#include "render/input/ViewSeams.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"
#include "stage/scene/Component.h"
#include "world/scene/WorldSeams.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Brannock::Game::Network::Data
{
struct SwitchServerData;
}

namespace Brannock::Game::Logic
{

// The in-game root: lives from the server's init-game until the game is left. It opens the main
// interface, ticks the leader's action queue every frame and turns touches into game actions (the
// joystick walks, a tap selects an object or walks to the ground or casts an armed position skill, a
// double touch blinks). It also opens and closes the loading-map screen.
class PlayZone final : public Stage::Component, public Objects::IPlayZone, public LuaSystem::GUI::IPlayZoneJoyStick
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;
    static constexpr const char* ObjectName = "PlayZone";
    static constexpr const char* NoFactionMessage = "Môn phái không tồn tại.";
    static constexpr const char* NotLearntFormat = "Chưa học kỹ năng [{0}].";
    static constexpr const char* TooFarFormat = "Khoảng cách quá xa để có thể sử dụng [{0}].";
    static constexpr const char* BadPlaceFormat = "Vị trí không hợp lệ, không thể sử dụng [{0}].";

    [[nodiscard]] static PlayZone* Instance();
    // A new scene object "PlayZone" with the component.
    static PlayZone& Instantiate();
    // Destroys the play zone's scene object.
    void Destroy();

    void ShowMainUI();
    void ShowUILoadingMap(std::int32_t mapID);
    void CloseUILoadingMap() override;
    void OnLoadMapCompleted() override;
    Stage::Component* Host() override { return this; }
    // Whether the "ProgressBar" screen is open (false without a play zone).
    [[nodiscard]] static bool HasProgress();
    void StopProgress(bool sendToGS);
    // The quick blink to the touched point.
    void OnDoubleTouch(Stage::Vector3 worldPos);
    // Runs `work` after `delaySec` seconds of game time.
    void DelayExecute(float delaySec, std::function<void()> work);

    // The joystick as the gesture readers see it: none without a play zone; in use while its direction is
    // not (0, 0), the finger where its handle is (in screen pixels). Without a joystick widget no finger
    // is anywhere near the screen.
    [[nodiscard]] static std::optional<Renderers::JoystickState> GestureJoystick();

    // When on and no skill awaits, the leader's queue goes on with its last basic faction skill.
    bool EnableAutoF1 = true;

    // IPlayZoneJoyStick
    [[nodiscard]] LuaSystem::GUI::UIJoyStick* JoyStick() const override { return m_JoyStick; }
    void SetJoyStick(LuaSystem::GUI::UIJoyStick* joystick) override { m_JoyStick = joystick; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleTouch();

    LuaSystem::GUI::UIJoyStick* m_JoyStick = nullptr;
    std::int32_t m_UIMain = -1;
    std::int32_t m_UILoadingMap = -1;
};

// Moves the player's game to another game server when the server orders it.
class SwitchServer
{
public:
    SwitchServer() = delete;
    // Tears the scene and the play zone down, leaves the session and connects to the new server in the
    // switch-server mode five frames later. Nothing without a scene or a play zone.
    static void DoSwitchServer(const Network::Data::SwitchServerData* switchServerData);
};

} // namespace Brannock::Game::Logic
