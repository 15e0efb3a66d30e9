#pragma once

#include "data/protocol/KeyValue.h"
#include "data/records/DBAbilityData.h"
#include "data/records/DBBookData.h"
#include "data/records/DBBuffData.h"
#include "data/records/DBGroupSkillCooldown.h"
#include "data/records/DBItemData.h"
#include "data/records/DBTaskData.h"
#include "data/records/G2C_TeamData.h"
#include "data/records/GC_CaptchaData.h"
#include "data/records/GC_DBPetData.h"
#include "data/records/GC_DecoBotData.h"
#include "data/records/GC_NewObjects.h"
#include "data/records/GC_ObjectLoadAlreadyData.h"
#include "data/records/GC_WrapItemPackData.h"
#include "data/records/RoleData.h"
#include "data/records/RoleDataMini.h"
#include "data/records/RoleUpdateVision_Player.h"
#include "data/records/SpriteChat.h"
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

    // Inventory, pets, tasks and progression (InventoryHandlers.cpp).
    using ItemList = std::vector<std::shared_ptr<Data::DBItemData>>;
    using PetList = std::vector<std::shared_ptr<Data::GC_DBPetData>>;
    static void RegisterInventoryHandlers();
    static void ProcessAddItem(const std::shared_ptr<Data::DBItemData>& record);
    static void ProcessUpdateItem(const std::shared_ptr<Data::DBItemData>& record);
    static void ProcessSwapItems(const PayloadReader& payload);
    static void ProcessRemoveItem(const PayloadReader& payload);
    // An empty list empties the bag.
    static void ProcessUpdateItemsList(const ItemList& items);
    static void ProcessUnwrapItemPack(const std::shared_ptr<Data::GC_WrapItemPackData>& record);
    static void ProcessUpdateMoney(const PayloadReader& payload);
    static void ProcessUpdateLevel(const PayloadReader& payload);
    static void ProcessUpdateExp(const PayloadReader& payload);
    static void ProcessAddBook(const PayloadReader& payload);
    static void ProcessUpdateBook(const std::shared_ptr<Data::DBBookData>& record);
    static void ProcessRemoveBook(const PayloadReader& payload);
    static void ProcessAddAbility(const std::shared_ptr<Engine::Network::Data::DBAbilityData>& record);
    static void ProcessUpdateAbility(const std::shared_ptr<Engine::Network::Data::DBAbilityData>& record);
    static void ProcessUpdateNPCTaskState(const PayloadReader& payload);
    static void ProcessAssignTask(const std::shared_ptr<Data::DBTaskData>& record);
    static void ProcessCompleteTask(const PayloadReader& payload);
    static void ProcessUpdateTask(const std::shared_ptr<Data::DBTaskData>& record);
    static void ProcessAbandonTask(const PayloadReader& payload);
    static void ProcessTeamData(const std::shared_ptr<Data::G2C_TeamData>& record);
    static void UpdateRoleTeamData(const PayloadReader& payload);
    static void ProcessAddPet(const std::shared_ptr<Data::GC_DBPetData>& record);
    static void ProcessUpdatePet(const std::shared_ptr<Data::GC_DBPetData>& record);
    static void ProcessRemovePet(const PayloadReader& payload);
    // An empty list removes every pet.
    static void ProcessGetPetList(const PetList& pets);
    static void ProcessUpdatePetLevelAndExp(const PayloadReader& payload);
    static void ProcessUpdateTotalCarriablePets(const PayloadReader& payload);
    static void ProcessUpdatePetTitle(const PayloadReader& payload);
    static void ProcessPetUpdatePosition(const PayloadReader& payload);
    static void ProcessChatData(const std::shared_ptr<Data::SpriteChat>& record);
    // A null record (the payload did not decode) shows the failure to the player.
    static void ProcessCaptcha(const std::shared_ptr<Data::GC_CaptchaData>& record);
    static void SendPickUpItemFromItemPack(std::int32_t itemPackID, std::int32_t slotIndex, std::int32_t usingAuto);
    static void SendAbandonTask(std::int32_t taskID);
    static void SendGetPetList();
    // Refused (false, logged) when the answer holds the separator ':'.
    static bool SendAnswerCaptcha(const std::string& answer);
    // Refreshes the leader's model after a worn item changed: the position looked at is previousPosition, or
    // the item's own when that is below 0. Throws without a scene leader.
    static void ReloadGearWithEquipChanged(const Data::DBItemData& dbItemData, std::int32_t previousPosition);

    // Appearance, equipment look, wings and mounts (AppearanceHandlers.cpp).
    static void RegisterAppearanceHandlers();
    static void ProcessChangeRideState(const PayloadReader& payload);
    static void ProcessAppearanceAction(const PayloadReader& payload);
    static void ProcessUpdateOtherRoleEquips(
        const Data::KeyValue<std::vector<std::shared_ptr<Data::RoleDataMini::EquipDataMini>>>& reply);
    static void ProcessActiveFashionState(const PayloadReader& payload);
    static void ProcessWingAction(const PayloadReader& payload);
    static void ProcessActiveWeaponVisualState(const PayloadReader& payload);
    static void ProcessSetWeaponVisual(const PayloadReader& payload);
    static void SendToggleRideState(std::int32_t slot);
    static void SendAddAvarta(std::int32_t id);
    static void SendAddHair(std::int32_t id);
    // The colour senders refuse (false, logged) a colour text holding the separator ':'.
    static bool SendAddHairColor(const std::string& color);
    static void SendAddFace(std::int32_t id);
    static void SendRemoveAvarta(std::int32_t id);
    static void SendRemoveHair(std::int32_t id);
    static bool SendRemoveHairColor(const std::string& color);
    static void SendRemoveFace(std::int32_t id);
    static void SendChangeAvarta(std::int32_t id);
    static void SendChangeHair(std::int32_t id);
    static bool SendChangeHairColor(const std::string& color);
    static void SendChangeFace(std::int32_t id);
    static void SendGetAppearanceData();
    static void SendToggleActiveFashionState();
    static void SendRemoveWing(std::int32_t wingID);
    static void SendTakeOutWing(std::int32_t wingID);
    static void SendSetWings(std::int32_t leftWingID, std::int32_t rightWingID);
    static void SendToggleActiveWeaponVisualState();
    static void SendSetWeaponVisual(std::int32_t equipDBID);
    // The item key of the mount another player rides when its record holds no mount.
    static constexpr std::int32_t OtherRoleMountItemID = -999;

    // Titles, names and social state (SocialHandlers.cpp).
    static void RegisterSocialHandlers();
    static void ProcessUpdateFaction(const PayloadReader& payload);
    static void NotifyGuilData(const PayloadReader& payload);
    static void ProcessUpdateInvisibleState(const PayloadReader& payload);
    static void ProcessStallAction(const PayloadReader& payload);
    static void ProcessUpdatePKValue(const PayloadReader& payload);
    static void ProcessUpdateObjectTitle(const PayloadReader& payload);
    static void ProcessReputeAction(const PayloadReader& payload);
    static void ProcessTitleAction(const PayloadReader& payload);
    static void ProcessUpdateTraderState(const PayloadReader& payload);
    static void ProcessUpdateName(const PayloadReader& payload);
    static void ProcessUpdateAnimatedTitle(const PayloadReader& payload);
    static void NotifyAlliesData(const PayloadReader& payload);
    static void SendOpenStall(std::int32_t targetID);
    static void SendChangeCurrentTitle(std::int32_t titleID);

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
