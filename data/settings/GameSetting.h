#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Brannock::Engine::Logic
{

// The player's options. Every option but the two script switches is stored on the game server inside
// the leader's role record as one text of integers joined by '_' (RoleData.SystemSettings), which the
// scripts compose; ReloadGameSettings reads it and applies it to the sounds, the map music and the
// main camera. Main thread only.
class GameSetting
{
public:
    // World units from the leader beyond which far-away objects are optimised.
    static constexpr std::int32_t OptimizeRoleDistance = 400;
    // Pieces an options text needs; a shorter text gives the defaults.
    static constexpr std::size_t PieceCount = 23;

    // The options with their defaults.
    struct Values
    {
        float MusicVolume = 1.0f;
        float SoundVolume = 1.0f;
        bool ShowHPBar = true;
        std::int32_t CameraViewRange = 5000;
        bool HideSelf = false;
        bool HideOtherPlayers = false;
        bool HidePet = false;
        bool HideNPC = false;
        bool HideObjectFx = false;
        bool HideSkillFx = false;
        bool HideEquipFx = false;
        bool HideShadow = false;
        bool EnableTouchMove = true;
        bool EnableDoubleTouchQuickBlink = true;
        bool LockCameraRotateXAxis = false;
        bool OptimizeFarAwayObjects = true;
        bool AutoHideFarAwayObjectsWhenLowFPS = true;
        bool ActivelyChoosePositionForDirectionalSkills = false;
        bool HideObjectTitle = false;
        bool HideObjectChat = false;
        bool HideName = false;
    };

    GameSetting() = delete;

    // Reads SessionData's role record's options text, fills the options (the defaults for a missing,
    // short or unreadable text) and applies them.
    static void ReloadGameSettings();
    // Every option of the options text back to its default; the script switches stay; nothing applied.
    static void RestoreDefault();
    // Applies the current options: sound volumes, map music volume, the main camera's far clip, culling
    // mask and (with the pitch lock) its level rotation.
    static void ExecuteGameSettings();

    // The options an options text gives; nothing when the text is missing, has fewer than 23 pieces or
    // a used piece is not a decimal integer.
    [[nodiscard]] static std::optional<Values> Parse(std::string_view text);
    // The culling mask the current options give.
    [[nodiscard]] static std::int32_t CullingMask();

    // The copies of the script globals G_UseAsyncLoad and G_SubmitMode (the script host sets them after
    // each script load).
    static void SetScriptSwitches(bool useAsyncLoad, bool submitMode);

    // ---- Accessors ----
    [[nodiscard]] static const Values& Current() { return V(); }

    [[nodiscard]] static float MusicVolume() { return V().MusicVolume; }
    static void SetMusicVolume(float value) { V().MusicVolume = value; }
    [[nodiscard]] static float SoundVolume() { return V().SoundVolume; }
    static void SetSoundVolume(float value) { V().SoundVolume = value; }
    [[nodiscard]] static bool ShowHPBar() { return V().ShowHPBar; }
    static void SetShowHPBar(bool value) { V().ShowHPBar = value; }
    [[nodiscard]] static std::int32_t CameraViewRange() { return V().CameraViewRange; }
    static void SetCameraViewRange(std::int32_t value) { V().CameraViewRange = value; }
    [[nodiscard]] static bool HideSelf() { return V().HideSelf; }
    static void SetHideSelf(bool value) { V().HideSelf = value; }
    [[nodiscard]] static bool HideOtherPlayers() { return V().HideOtherPlayers; }
    static void SetHideOtherPlayers(bool value) { V().HideOtherPlayers = value; }
    [[nodiscard]] static bool HidePet() { return V().HidePet; }
    static void SetHidePet(bool value) { V().HidePet = value; }
    [[nodiscard]] static bool HideNPC() { return V().HideNPC; }
    static void SetHideNPC(bool value) { V().HideNPC = value; }
    [[nodiscard]] static bool HideObjectFx() { return V().HideObjectFx; }
    static void SetHideObjectFx(bool value) { V().HideObjectFx = value; }
    [[nodiscard]] static bool HideSkillFx() { return V().HideSkillFx; }
    static void SetHideSkillFx(bool value) { V().HideSkillFx = value; }
    [[nodiscard]] static bool HideEquipFx() { return V().HideEquipFx; }
    static void SetHideEquipFx(bool value) { V().HideEquipFx = value; }
    [[nodiscard]] static bool HideShadow() { return V().HideShadow; }
    static void SetHideShadow(bool value) { V().HideShadow = value; }
    [[nodiscard]] static bool EnableTouchMove() { return V().EnableTouchMove; }
    static void SetEnableTouchMove(bool value) { V().EnableTouchMove = value; }
    [[nodiscard]] static bool EnableDoubleTouchQuickBlink() { return V().EnableDoubleTouchQuickBlink; }
    static void SetEnableDoubleTouchQuickBlink(bool value) { V().EnableDoubleTouchQuickBlink = value; }
    [[nodiscard]] static bool LockCameraRotateXAxis() { return V().LockCameraRotateXAxis; }
    static void SetLockCameraRotateXAxis(bool value) { V().LockCameraRotateXAxis = value; }
    [[nodiscard]] static bool OptimizeFarAwayObjects() { return V().OptimizeFarAwayObjects; }
    static void SetOptimizeFarAwayObjects(bool value) { V().OptimizeFarAwayObjects = value; }
    [[nodiscard]] static bool AutoHideFarAwayObjectsWhenLowFPS() { return V().AutoHideFarAwayObjectsWhenLowFPS; }
    static void SetAutoHideFarAwayObjectsWhenLowFPS(bool value) { V().AutoHideFarAwayObjectsWhenLowFPS = value; }
    [[nodiscard]] static bool ActivelyChoosePositionForDirectionalSkills()
    {
        return V().ActivelyChoosePositionForDirectionalSkills;
    }
    static void SetActivelyChoosePositionForDirectionalSkills(bool value)
    {
        V().ActivelyChoosePositionForDirectionalSkills = value;
    }
    [[nodiscard]] static bool HideObjectTitle() { return V().HideObjectTitle; }
    static void SetHideObjectTitle(bool value) { V().HideObjectTitle = value; }
    [[nodiscard]] static bool HideObjectChat() { return V().HideObjectChat; }
    static void SetHideObjectChat(bool value) { V().HideObjectChat = value; }
    [[nodiscard]] static bool HideName() { return V().HideName; }
    static void SetHideName(bool value) { V().HideName = value; }

    [[nodiscard]] static bool UseAsyncLoad();
    static void SetUseAsyncLoad(bool value);
    [[nodiscard]] static bool SubmitMode();
    static void SetSubmitMode(bool value);

private:
    static Values& V();
};

} // namespace Brannock::Engine::Logic
