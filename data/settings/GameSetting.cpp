/*
 * Turns the options text of the leader's role record into typed options and pushes them to the
 * sounds, the map music and the main camera. A reload parses the text into a separate value,
 * replaces the current options as a whole or falls back to the defaults, then applies the result.
 * The setters change only the stored options, so ExecuteGameSettings has to run before a new
 * volume, view range, layer choice or pitch lock takes effect.
 */
#include "data/settings/GameSetting.h"

#include "data/session/Global.h"
#include "data/session/MainCameraBase.h"
#include "data/session/SessionData.h"
#include "data/sound/Map.h"
#include "data/sound/SoundManager.h"
#include "data/templates/TemplateException.h"
#include "data/templates/TemplateReader.h"
#include "foundation/runtime/ClientState.h"
#include "stage/math/Quaternion.h"

#include <string>
#include <vector>

namespace Brannock::Engine::Logic
{
namespace
{

using Utilities::TemplateException;
using Utilities::TemplateReader;

// The script switches sit outside Options, so replacing Options as a whole on a reload or restore
// leaves them alone.
struct GameSettingStore
{
    GameSetting::Values Options;
    bool UseAsyncLoad = true;
    bool SubmitMode = false;
};

GameSettingStore& Store()
{
    return Utilities::ClientState::Store<GameSettingStore>();
}

// One bit per known layer; an unknown layer (-1) adds none.
std::uint32_t LayerBit(std::int32_t layer)
{
    // Layer 5 gives 32. The modulo keeps the shift below the width of the type, where it is
    // defined.
    return layer < 0 ? 0U : 1U << (static_cast<std::uint32_t>(layer) % 32U);
}

} // namespace

GameSetting::Values& GameSetting::V()
{
    return Store().Options;
}

std::optional<GameSetting::Values> GameSetting::Parse(std::string_view text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    // The pieces are views into the caller's text and are used only during this call; the returned
    // Values hold numbers and flags, no views.
    const std::vector<std::string_view> pieces = TemplateReader::Split(text, '_');
    // Pieces 0 to 22 must exist for the indexing below; further pieces are ignored.
    if (pieces.size() < PieceCount)
    {
        return std::nullopt;
    }
    // Every used piece is read before anything is stored, so a bad piece leaves no half-applied text.
    std::int32_t numbers[PieceCount] = {};
    try
    {
        for (std::size_t i = 1; i < PieceCount; ++i)
        {
            // Pieces 0 and 16 are never parsed, so whatever they contain cannot make the text
            // fail.
            if (i != 16)
            {
                numbers[i] = TemplateReader::ParseInteger<std::int32_t>(pieces[i]);
            }
        }
    }
    catch (const TemplateException&)
    {
        return std::nullopt;
    }
    // Only 1 means true; 0, 2 and -1 all read as false.
    const auto flag = [&numbers](std::size_t piece) { return numbers[piece] == 1; };
    Values values;
    // Volumes travel as whole percentages: 75 becomes 0.75.
    values.MusicVolume = static_cast<float>(numbers[1]) / 100.0f;
    values.SoundVolume = static_cast<float>(numbers[2]) / 100.0f;
    values.ShowHPBar = flag(3);
    values.HideSkillFx = flag(4);
    values.CameraViewRange = numbers[5];
    values.HideOtherPlayers = flag(6);
    values.HideSelf = flag(7);
    values.HidePet = flag(8);
    values.HideNPC = flag(9);
    values.HideObjectFx = flag(10);
    values.HideEquipFx = flag(11);
    values.HideShadow = flag(12);
    values.EnableTouchMove = flag(13);
    values.EnableDoubleTouchQuickBlink = flag(14);
    values.LockCameraRotateXAxis = flag(15);
    values.OptimizeFarAwayObjects = flag(17);
    values.AutoHideFarAwayObjectsWhenLowFPS = flag(18);
    values.ActivelyChoosePositionForDirectionalSkills = flag(19);
    values.HideObjectTitle = flag(20);
    values.HideObjectChat = flag(21);
    values.HideName = flag(22);
    return values;
}

void GameSetting::ReloadGameSettings()
{
    const auto& role = SessionData::RoleData();
    std::optional<Values> values;
    if (role != nullptr && role->SystemSettings.has_value())
    {
        values = Parse(*role->SystemSettings);
    }
    if (values)
    {
        // Replaces every option, so a value set through a setter but absent from the role's text
        // is lost here.
        V() = *values;
    }
    else
    {
        RestoreDefault();
    }
    // Runs on both paths, so the defaults also reach the sounds and the camera.
    ExecuteGameSettings();
}

void GameSetting::RestoreDefault()
{
    V() = Values{};
}

std::int32_t GameSetting::CullingMask()
{
    const Values& v = V();
    // These three layers are drawn whatever the options say. The model preview layer is never
    // added, so this mask leaves it out.
    std::uint32_t mask =
        LayerBit(Global::UILayer()) | LayerBit(Global::TerrainObjectsLayer()) | LayerBit(Global::SceneNodeLayer());
    const auto unless = [&mask](bool hidden, std::int32_t layer)
    {
        if (!hidden)
        {
            mask |= LayerBit(layer);
        }
    };
    unless(v.HideSelf, Global::LeaderLayer());
    unless(v.HideOtherPlayers, Global::OtherRolesLayer());
    unless(v.HideNPC, Global::NPCLayer());
    unless(v.HidePet, Global::PetLayer());
    unless(v.HideObjectFx, Global::ObjectFxLayer());
    // One option governs two layers: hiding object effects hides map effects too.
    unless(v.HideObjectFx, Global::MapFxLayer());
    unless(v.HideEquipFx, Global::EquipFxLayer());
    unless(v.HideSkillFx, Global::SkillFxLayer());
    unless(v.HideShadow, Global::ShadowLayer());
    // The bits are kept as they are, so a mask that includes layer 31 comes out negative; compare
    // bits, not size.
    return static_cast<std::int32_t>(mask);
}

void GameSetting::ExecuteGameSettings()
{
    // Sound comes before the camera check, so volumes are applied even when no camera exists yet.
    // The camera part then waits for a later call.
    Managers::SoundManager::ChangeVolume();
    if (const auto& scene = SessionData::Scene())
    {
        if (Game::Components::Map* map = scene->Map3DObject())
        {
            map->ResetVolume();
        }
    }
    Game::Components::MainCameraBase* camera = Game::Components::MainCameraBase::Instance();
    if (camera == nullptr)
    {
        return;
    }
    camera->SetFarClipPlane(static_cast<float>(V().CameraViewRange));
    camera->SetCullingMask(CullingMask());
    if (V().LockCameraRotateXAxis)
    {
        // Keeps the yaw and zeroes the other two angles: (30, 90, 0) becomes (0, 90, 0). Releasing
        // the lock does not bring the old pitch back.
        const float yaw = camera->LocalRotation().EulerAngles().y;
        camera->SetLocalRotation(Stage::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
}

// Only stores the two values; nothing is applied to the engine.
void GameSetting::SetScriptSwitches(bool useAsyncLoad, bool submitMode)
{
    Store().UseAsyncLoad = useAsyncLoad;
    Store().SubmitMode = submitMode;
}

bool GameSetting::UseAsyncLoad()
{
    return Store().UseAsyncLoad;
}

void GameSetting::SetUseAsyncLoad(bool value)
{
    Store().UseAsyncLoad = value;
}

bool GameSetting::SubmitMode()
{
    return Store().SubmitMode;
}

void GameSetting::SetSubmitMode(bool value)
{
    Store().SubmitMode = value;
}

} // namespace Brannock::Engine::Logic
