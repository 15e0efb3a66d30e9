#pragma once

#include "data/protocol/KeyValue.h"
#include "data/records/DBBuffData.h"
#include "data/records/DBGroupSkillCooldown.h"
#include "data/records/DBItemData.h"
#include "data/records/GC_DecoBotData.h"
#include "data/records/GC_NewObjects.h"
#include "data/records/GC_ObjectLoadAlreadyData.h"
#include "data/records/RoleData.h"
#include "data/records/RoleDataMini.h"
#include "data/records/RoleUpdateVision_Player.h"
#include "data/records/SwitchServerData.h"
#include "net/PayloadReader.h"
#include "net/TCPGameServerCmds.h"
#include "stage/math/Vector2Int.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Brannock::Game::Network
{

// Applies the game server's commands of play to the session, the world and the scripts, and builds the
// client commands that the player's actions produce. Holds no state: everything lives in SessionData,
// the object registry, the current scene and the scripts.
//
// Every handler reads and checks its whole payload before its first change, so a malformed payload
// changes nothing; the command switch logs the failure with the command's name. Every sender does nothing
// without a game connection.
class TCPGameEventProcessor
{
public:
    using Cmd = Engine::Network::TCPGameServerCmds;
    using PayloadReader = Engine::Network::PayloadReader;

    enum class AppearanceAction : std::int32_t
    {
        AddAvarta = 0,
        AddHair = 1,
        AddHairColor = 2,
        AddFace = 3,
        RemoveAvarta = 4,
        RemoveHair = 5,
        RemoveHairColor = 6,
        RemoveFace = 7,
        ChangeAvarta = 8,
        ChangeHair = 9,
        ChangeHairColor = 10,
        ChangeFace = 11,
        GetAppearanceData = 12,
    };
    enum class ReputeAction : std::int32_t
    {
        Add = 0,
        Update = 1,
    };
    enum class TitleAction : std::int32_t
    {
        Add = 0,
        Remove = 1,
    };
    enum class NotifyStateType : std::int32_t
    {
        AddState = 0,
        RemoveState = 1,
    };
    enum class WingAction : std::int32_t
    {
        RemoveWing = 1,
        TakeOutWing = 2,
        SetWings = 3,
    };

    // Movement rules of the handlers.
    static constexpr float DropFirstPointDistance = 10.0f;
    static constexpr float PlaceStopDistance = 200.0f;
    static constexpr double RemoveDelaySeconds = 0.5;
    static constexpr const char* RefusedLoginMessage = "Bạn hiện không thể đăng nhập vào hệ thống. Hãy thử lại sau.";

    TCPGameEventProcessor() = delete;

    // Fills the command switch's handler table and the world's sender seam.
    static void Register();

    // World and session.
    static void ProcessInitGame(const Data::KeyValue<std::shared_ptr<Data::RoleData>>& reply);
    static void ProcessPingCheck();
    static void ProcessObjectStartMove(const PayloadReader& payload);
    static void ProcessObjectStopMove(const PayloadReader& payload);
    static void ProcessObjectChangePosition(const PayloadReader& payload);
    static void ProcessUpdateDynamicObstructionLabels(const PayloadReader& payload);
    static void ProcessChangeMap(const PayloadReader& payload);
    static void ProcessMoveSpeedChanged(const PayloadReader& payload);
    static void ProcessUpdateGatherAndMakePoint(const PayloadReader& payload);
    static void ProcessDoAction(const PayloadReader& payload);
    static void ProcessLeap(const PayloadReader& payload);
    static void ProcessMoveToLocation(const PayloadReader& payload);
    static void ProcessUpdateMonsterType(const PayloadReader& payload);
    static void ProcessSwitchServerData(const std::shared_ptr<Data::SwitchServerData>& record);

    // Objects in view.
    static void ProcessUpdateVisionPlayers(const std::shared_ptr<Data::RoleUpdateVision_Player>& record);
    static void ProcessNewObjects(const std::shared_ptr<Data::GC_NewObjects>& record);
    static void ProcessRemoveObjects(const PayloadReader& payload);
    static void ProcessObjectLoadAlready(const std::shared_ptr<Data::GC_ObjectLoadAlreadyData>& record);

    // Senders.
    static void SendEnterMap();
    static void SendLeaderMove(const std::vector<Stage::Vector2Int>& paths);
    static void SendLeaderStopMove();
    static void SendClickOnObject(std::int32_t objectID);
    static void SendAutoPathRequestChangeMap(std::int32_t toMapID, std::int32_t toPosX, std::int32_t toPosY);
    static void SendDoAction(std::int32_t actionID);
    static void SendDoLeap(std::int32_t posX, std::int32_t posY);
    static void SendObjectLoadAlready(std::int32_t roleID);

    // Combat: skill use, cooldowns and progress (SkillHandlers.cpp); missiles, explosions, traps, marks and
    // effect sounds (EffectHandlers.cpp); damage, vitals, death, buffs and states (DamageHandlers.cpp).
    static void ProcessAddSkill(const PayloadReader& payload);
    static void ProcessRemoveSkill(const PayloadReader& payload);
    static void ProcessRefreshGroupSkillCooldownsList(
        const std::vector<std::shared_ptr<Engine::Network::Data::DBGroupSkillCooldown>>& cooldowns);
    static void ProcessRefreshSkillsCD(const PayloadReader& payload);
    static void ProcessUseSkill(const PayloadReader& payload);
    static void ProcessProgress(const PayloadReader& payload);
    static void ProcessPuppetAttackAction(const PayloadReader& payload);
    static void SendUseSkill(std::int32_t skillID);
    static void SendUseSkill(std::int32_t skillID, std::int32_t targetID);
    static void SendUseSkill(std::int32_t skillID, std::int32_t posX, std::int32_t posY);
    static void SendInteruptProgress();
    static void ProcessCreateMissile(const PayloadReader& payload);
    static void ProcessSkillExplode(const PayloadReader& payload);
    static void ProcessActivateTrap(const PayloadReader& payload);
    static void ProcessActivateMark(const PayloadReader& payload);
    static void ProcessPlaySound(std::string_view soundName);
    static void ProcessPlayTemporaryFx(const PayloadReader& payload);
    static void ProcessSkillDamage(const PayloadReader& payload);
    static void ProcessSkillHeal(const PayloadReader& payload);
    static void ProcessObjectDeath(const PayloadReader& payload);
    static void ProcessSyncData(const PayloadReader& payload);
    static void ProcessOtherSyncData(const PayloadReader& payload);
    static void ProcessAddBuff(const Data::KeyValue<std::shared_ptr<Data::DBBuffData>>& pair);
    static void ProcessUpdateBuff(const std::shared_ptr<Data::DBBuffData>& buff);
    static void ProcessRemoveBuff(const PayloadReader& payload);
    static void ProcessSynsState(const PayloadReader& payload);
    static void ProcessDragToPosition(const PayloadReader& payload);
    static void ProcessObjectRevive(const PayloadReader& payload);
    static void SendRemoveBuff(std::int32_t buffID);
    static void RegisterSkillHandlers();
    static void RegisterEffectHandlers();
    static void RegisterDamageHandlers();

    // Role records. Another player's role, stored in OtherRoles (replacing an earlier one) once it is whole.
    // Throws std::invalid_argument for a fashion or soul piece with fewer parameters than it reads; nothing
    // is stored then.
    static Data::RoleData& ToRoleData(const Data::RoleDataMini& rd);
    // A decoration bot's role, stored in DecoBots. Throws std::invalid_argument for an equipment text with a
    // part that is no integer; nothing is stored then.
    static Data::RoleData& ToRoleData(const Data::GC_DecoBotData& decoBotData);
    // The items of a bot's equipment text, numbered 1, 2, ... in the order made.
    static std::vector<std::shared_ptr<Data::DBItemData>>
    EquipPortableVisualDataStringToEquipData(const std::optional<std::string>& equipPortableVisualData);

    // The frame's pieces, for the senders of every command.
    // One field of a client command: a number, or a text that must not hold the separator.
    using CommandField = std::variant<std::int64_t, std::string>;
    // Joins the fields with ':' and sends the text; nothing without a connection. A text field holding ':'
    // would add fields: the command is refused with a log line and false is returned.
    static bool SendCommand(Cmd cmd, const std::vector<CommandField>& fields);
    // A free-text field (Base64 of UTF-8), decoded; throws PayloadError when it is not Base64, so the
    // command is skipped with a log line instead of showing a made-up text.
    [[nodiscard]] static std::string FreeText(const PayloadReader& payload, std::size_t index);
    // A path field "x_y;x_y;...": every point, each with two integer parts.
    [[nodiscard]] static std::vector<Stage::Vector2Int> ReadPath(const PayloadReader& items, std::size_t fieldIndex);
    [[nodiscard]] static std::vector<Stage::Vector2Int> ReadPath(std::string_view text);
    // True while a game connection exists.
    [[nodiscard]] static bool Connected();
};

} // namespace Brannock::Game::Network
