// Every member of the Game table, as the real table binds it, called once with the leader in a map and once
// with neither a scene nor the leader's record: the first gives its result form, the second its fixed value
// or its designed error.
#include "data/items/ItemManager.h"
#include "data/progression/AbilityManager.h"
#include "data/progression/BookManager.h"
#include "data/progression/FactionManager.h"
#include "data/records/DBAbilityData.h"
#include "data/records/DBBuffData.h"
#include "data/records/DBItemData.h"
#include "data/records/DBTaskData.h"
#include "data/records/GC_DBPetData.h"
#include "data/skills/SkillManager.h"
#include "data/tasks/TaskManager.h"
#include "data/templates/TemplateReader.h"
#include "data/titles/AnimatedTitleManager.h"
#include "data/titles/PetManager.h"
#include "data/titles/ReputeManager.h"
#include "foundation/attributes/PropertyDefine.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/map/MapRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "script_api/api/LuaSystemAPI_Game.h"
#include "script_api/records/LuaItemData.h"
#include "script_api/records/ViewRecords.h"
#include "script_api/shared/LuaSystemSharedData.h"
#include "script_api/tests/gamemembers/GameMembersFixture.h"
#include "stage/render/Camera.h"
#include "world/camera/MainCamera.h"
#include "world/nav/PathFinder.h"
#include "world/travel/AutoPathManager.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <set>
#include <string>
#include <vector>

namespace
{
using Brannock::LuaSystem::API::GameHooks;
using Brannock::LuaSystem::API::LuaSystemAPI_Game;
using GameMembersTesting::LuaSystemManager;
using GameMembersTesting::SessionData;
using namespace Brannock::Game::Network::Data;

// What a call gives, as the rows write it: "error: ..." for an error, else the result's type, then (for a
// boolean, number or text) its value.
const char* const Describe = R"(
function describe(call)
  local ok, v = pcall(call)
  if not ok then return 'error: ' .. tostring(v) end
  local t = type(v)
  if t == 'boolean' or t == 'number' or t == 'string' then return t .. ' ' .. tostring(v) end
  return t
end
)";

// A member, the call, what it gives with the leader in a map (a prefix of the description), and what it
// gives without scene and leader record ("fails": the member's error naming the missing scene, leader or leader
// record; "same": the form it has in the map).
struct Member
{
    // The name as the table binds it, without "Game.". It is compared with the names read from the
    // table and is part of the error text a failing call must give, so it has to match the binding
    // exactly.
    const char* Name;
    // A Lua expression that is placed after return, so it must be a single expression and not a
    // statement.
    const char* Call;
    // Compared as a prefix: "boolean" accepts either value, while "boolean true" pins it. A longer
    // text checks more.
    const char* InMap;
    // Either a form like the one above or one of the constants below.
    const char* Without;
};

// Matches turns this into the full error text of the member and accepts any of the three missing
// things.
constexpr const char* Fails = "fails";
// The test compares this constant by address, so a row has to name Same itself and not write the
// text "same" again.
constexpr const char* Same = "same";
// Expects exactly the error about the missing login map. The preview rows give it in both passes,
// since neither pass has a login map.
constexpr const char* NoLoginMap = "no login map";

// clang-format off
const Member Members[] = {
    // The leader's state and actions.
    {"RoleData", "Game.RoleData", "userdata", "nil"},
    {"IsRoleBusy", "Game.IsRoleBusy()", "boolean false", "boolean true"},
    {"IsLastActionOver", "Game.IsLastActionOver()", "boolean", "boolean false"},
    {"CanMove", "Game.CanMove()", "boolean true", "boolean false"},
    {"CanUseSkill", "Game.CanUseSkill()", "boolean true", "boolean false"},
    {"CanUseItem", "Game.CanUseItem()", "boolean true", "boolean false"},
    {"IsMoving", "Game.IsMoving()", "boolean false", Fails},
    {"IsRiding", "Game.IsRiding()", "boolean false", Fails},
    {"IsMovingWithJoyStick", "Game.IsMovingWithJoyStick", "boolean false", Fails},
    {"CurrentMountSlot", "Game.CurrentMountSlot", "number", Fails},
    {"SendToggleRideState", "Game.SendToggleRideState(1)", "nil", Fails},
    {"EnableAutoF1", "Game.EnableAutoF1", "boolean true", "boolean true"},
    {"IsProgress", "Game.IsProgress()", "boolean false", "boolean false"},
    {"DoLeap", "Game.DoLeap()", "nil", Fails},
    {"DoJump", "Game.DoJump()", "nil", "nil"},
    {"DoMeditate", "Game.DoMeditate()", "nil", Fails},
    {"DoAction", "Game.DoAction(40)", "nil", Fails},
    // Skill use, skills, books and buffs.
    {"UseSkill", "Game.UseSkill(1001)", "nil", Fails},
    {"RequestUsingSkill", "Game.RequestUsingSkill(1001)", "nil", "nil"},
    {"RequestUsingSkillWithPos", "Game.RequestUsingSkillWithPos(1001, 3, 4)", "nil", "nil"},
    {"RequestUsingSkillWithTarget", "Game.RequestUsingSkillWithTarget(1001, 2001)", "nil", "nil"},
    {"CheckCondition", "Game.CheckCondition(1001)", "boolean", Fails},
    {"IsSkillRequireTarget", "Game.IsSkillRequireTarget(1001)", "boolean", Same},
    {"IsSkillCooldown", "Game.IsSkillCooldown(1001)", "boolean false", Same},
    {"GetSkillCooldown", "Game.GetSkillCooldown(1001)", "table", Same},
    {"GetSkillLuaData", "Game.GetSkillLuaData(1001)", "userdata", Same},
    {"HasSkill", "Game.HasSkill(1001)", "boolean true", Fails},
    {"GetSkillData", "Game.GetSkillData(1001)", "userdata", Fails},
    {"GetSkills", "Game.GetSkills()", "table", Fails},
    {"GetBookSkills", "Game.GetBookSkills(1)", "table", Fails},
    {"GetBooks", "Game.GetBooks()", "table", Fails},
    {"GetBookData", "Game.GetBookData(1)", "table", Fails},
    {"GetBookTemplateData", "Game.GetBookTemplateData(1)", "table", Same},
    {"GetBookLevelUpCostData", "Game.GetBookLevelUpCostData(1, 1)", "table", Same},
    {"GetSkillTemplateData", "Game.GetSkillTemplateData(1001)", "table", Same},
    {"GetAutoSkillData", "Game.GetAutoSkillData(1)", "table", Same},
    {"GetSkillName", "Game.GetSkillName(1001)", "string", Same},
    {"GetSkillIcon", "Game.GetSkillIcon(1001)", "string", Same},
    {"GetSkillRequire", "Game.GetSkillRequire(1001)", "number", Same},
    {"GetSkillGroupID", "Game.GetSkillGroupID(1001)", "number", Same},
    {"GetSkillBookID", "Game.GetSkillBookID(1001)", "number", Same},
    {"GetSkillType", "Game.GetSkillType(1001)", "string Active", Same},
    {"GetSkillTargetType", "Game.GetSkillTargetType(1001)", "string", Same},
    {"GetSkillProperties", "Game.GetSkillProperties(1001, 1)", "table", Same},
    {"GetBuffs", "Game.GetBuffs()", "table", Fails},
    {"HasBuff", "Game.HasBuff(1004)", "boolean true", Fails},
    {"GetBuffData", "Game.GetBuffData(1004)", "userdata", Fails},
    {"GetBuffProperties", "Game.GetBuffProperties(1004)", "nil", Fails},
    {"GetTargetBuffIcons", "Game.GetTargetBuffIcons(1001, 2)", "table", Fails},
    {"SendRemoveBuff", "Game.SendRemoveBuff(1004)", "nil", "nil"},
    // Movement, targets, the map and the nearby queries.
    {"MoveTo", "Game.MoveTo(150, 200)", "nil", Fails},
    {"MoveToEx", "Game.MoveToEx(150, 200, nil, nil)", "nil", Fails},
    {"GoTo", "Game.GoTo(1, 150, 200, nil)", "nil", Fails},
    {"StopAutoPath", "Game.StopAutoPath()", "nil", Fails},
    {"GetCurrentMoveDestination", "Game.GetCurrentMoveDestination()", "nil", "nil"},
    // A chase the mover refuses (here for want of a leader) gives false.
    {"ChaseTarget", "Game.ChaseTarget(2001, 120, nil, nil, false)", "boolean true", "boolean false"},
    {"CurrentChaseTargetID", "Game.CurrentChaseTargetID", "number", Same},
    {"ClickNPC", "Game.ClickNPC(5001)", "nil", Fails},
    {"SelectedTarget", "Game.SelectedTarget", "userdata", Same},
    {"SelectTarget", "Game.SelectTarget(2001)", "nil", Fails},
    {"ClickToObject", "Game.ClickToObject(2001)", "nil", "nil"},
    {"IsSelectTargetDie", "Game.IsSelectTargetDie(2001)", "boolean false", Same},
    {"GetCurrentHP", "Game.GetCurrentHP(2001)", "number 40", Same},
    {"ReloadTarget", "Game.ReloadTarget(2001)", "userdata", Same},
    {"ChangeName", "Game.ChangeName(2001, 'Sói')", "nil", Same},
    {"DisplayChat", "Game.DisplayChat(2001, 'Gừ')", "nil", Same},
    {"DisplayTemporaryFx", "Game.DisplayTemporaryFx(2001, 'Hit')", "nil", Same},
    {"AutoSetFlag", "Game.AutoSetFlag(300)", "boolean true", Fails},
    {"AutoRemoveFlag", "Game.AutoRemoveFlag()", "nil", "nil"},
    {"CellToDistance", "Game.CellToDistance(3)", "number 96", Same},
    {"GetDistance", "Game.GetDistance(Math.Vector2(0, 0), Math.Vector2(3, 4))", "number 5", Same},
    {"CalculatePointOnLine", "Game.CalculatePointOnLine(Math.Vector2(0, 0), Math.Vector2(10, 0), 5)", "userdata", Same},
    {"HasPath", "Game.HasPath(Math.Vector2(100, 200), Math.Vector2(150, 200))", "boolean true", Fails},
    {"IsMapReady", "Game.IsMapReady()", "boolean true", "boolean false"},
    {"GetMapName", "Game.GetMapName()", "string", Fails},
    {"GetMapSize", "Game.GetMapSize()", "userdata", Fails},
    {"WorldToGridPosition", "Game.WorldToGridPosition(100, 70)", "userdata", Same},
    {"GridToWorldPosition", "Game.GridToWorldPosition(3, 4)", "userdata", Same},
    {"GetMapNPCName", "Game.GetMapNPCName(1, 5001)", "string", Same},
    {"GetMonsterName", "Game.GetMonsterName(2001)", "string", Same},
    {"GetNPCPosition", "Game.GetNPCPosition(101, false)", "userdata", Fails},
    {"GetMonsterPosition", "Game.GetMonsterPosition(2001, false)", "userdata", Fails},
    // Without a map the nearby queries answer an empty world.
    {"GetNearbyObjects", "Game.GetNearbyObjects()", "table", "table"},
    {"GetNearbySprites", "Game.GetNearbySprites()", "table", "table"},
    {"GetNearbySpritesWithPredicate", "Game.GetNearbySpritesWithPredicate(function() return true end, nil)", "table", "table"},
    {"GetNearbyItemPack", "Game.GetNearbyItemPack(function() return true end, nil)", "table", "table"},
    {"GetNearbyEnemyIDs", "Game.GetNearbyEnemyIDs(true, false, 3)", "table", "table"},
    {"GetNearByEnemies", "Game.GetNearByEnemies(true, false, 3)", "table", "table"},
    {"GetNearByPeacePlayers", "Game.GetNearByPeacePlayers(3)", "table", "table"},
    {"GetNearbyTeam", "Game.GetNearbyTeam(Math.Vector2(100, 200))", "table", "table"},
    {"GetNearTeammates", "Game.GetNearTeammates(Math.Vector2(100, 200), false)", "table", "table"},
    {"GetLocalMapObjects", "Game.GetLocalMapObjects()", "table", "table"},
    {"GetNearestNPC", "Game.GetNearestNPC()", "nil", "nil"},
    {"GetNearestItemPack", "Game.GetNearestItemPack()", "nil", "nil"},
    // Items.
    {"GetItems", "Game.GetItems()", "table", Fails},
    {"FindItems", "Game.FindItems(function() return true end)", "table", Fails},
    {"FindItem", "Game.FindItem(function() return true end)", "userdata", Fails},
    {"GetItemsAtSite", "Game.GetItemsAtSite(10)", "table", Fails},
    {"GetItemData", "Game.GetItemData(1)", "userdata", Fails},
    {"GetItemAtSite", "Game.GetItemAtSite(10, 0)", "userdata", Fails},
    {"GetTotalItems", "Game.GetTotalItems(10, 101)", "number 1", Fails},
    {"CountItem", "Game.CountItem(101, 10)", "number 1", Fails},
    {"GetFreeBagSpace", "Game.GetFreeBagSpace()", "number 99", Fails},
    {"PickUpItemFromItemPack", "Game.PickUpItemFromItemPack(7, 2, 1)", "nil", "nil"},
    {"GetItemTemplateData", "Game.GetItemTemplateData(101)", "table", Same},
    {"GetItemName", "Game.GetItemName(101)", "string", Same},
    {"GetItemIcon", "Game.GetItemIcon(101)", "string", Same},
    {"GetItemExtraHint", "Game.GetItemExtraHint(101)", "string", Same},
    {"GetItemBasePrice", "Game.GetItemBasePrice(101)", "number", Same},
    {"GetItemBuyPrice", "Game.GetItemBuyPrice(101)", "number", Same},
    {"GetItemType", "Game.GetItemType(101)", "string Equip", Same},
    {"GetItemMaxStack", "Game.GetItemMaxStack(101)", "number 1", Same},
    {"IsItemThrowable", "Game.IsItemThrowable(101)", "boolean true", Same},
    {"IsItemSellable", "Game.IsItemSellable(101)", "boolean true", Same},
    {"IsItemSellToShopWithBoundMoney", "Game.IsItemSellToShopWithBoundMoney(101)", "boolean true", Same},
    {"IsHPMedicine", "Game.IsHPMedicine(401)", "boolean", Same},
    {"IsMPMedicine", "Game.IsMPMedicine(401)", "boolean", Same},
    {"GetEquipVisualID", "Game.GetEquipVisualID(101)", "number", Same},
    {"GetEquipStar", "Game.GetEquipStar(101)", "number", Same},
    {"GetEquipLevel", "Game.GetEquipLevel(101)", "number", Same},
    {"GetEquipType", "Game.GetEquipType(101)", "number", Same},
    {"GetPetEquipType", "Game.GetPetEquipType(502)", "number", Same},
    {"GetEquipBoundRule", "Game.GetEquipBoundRule(101)", "number", Same},
    {"CanEquipIdentified", "Game.CanEquipIdentified(101)", "boolean", Same},
    {"GetGemType", "Game.GetGemType(301)", "number", Same},
    {"GetGemLevel", "Game.GetGemLevel(301)", "number", Same},
    {"IsUniversalGem", "Game.IsUniversalGem(301)", "boolean", Same},
    {"GetEquipSet", "Game.GetEquipSet(101)", "table", Same},
    {"GetPetEquipSet", "Game.GetPetEquipSet(502)", "table", Same},
    {"GetEquipEnhanceData", "Game.GetEquipEnhanceData(1)", "table", Same},
    {"GetEquipIdentifyValue", "Game.GetEquipIdentifyValue(50)", "number", Same},
    {"GetDartLevelUpExp", "Game.GetDartLevelUpExp(1)", "number", Same},
    {"GetSoulLevelUpExp", "Game.GetSoulLevelUpExp(1)", "number", Same},
    {"GetDragonTattooExtensionPropertyValue", "Game.GetDragonTattooExtensionPropertyValue(3, 1)", "number 0", Same},
    {"GetSoulExtensionPropertyValue", "Game.GetSoulExtensionPropertyValue(9, 1)", "number 0", Same},
    {"GetSoulResID", "Game.GetSoulResID(101, 0, 1)", "number", Same},
    {"GetFakeItemData", "Game.GetFakeItemData(101, 5, true)", "userdata", Same},
    // Tasks, pets, titles, reputes, alliances, factions, abilities and attributes.
    {"SendAbandonTask", "Game.SendAbandonTask(1)", "nil", "nil"},
    {"GetTaskTemplateData", "Game.GetTaskTemplateData(1)", "table", Same},
    {"GetDoingTasks", "Game.GetDoingTasks()", "table", Fails},
    {"GetCanReceiveTasks", "Game.GetCanReceiveTasks()", "table", Fails},
    {"GetTaskRequireLevel", "Game.GetTaskRequireLevel(1)", "number", Same},
    {"GetTaskRule", "Game.GetTaskRule(1)", "number", Same},
    {"GetTaskGroupID", "Game.GetTaskGroupID(1)", "number", Same},
    {"GetTaskName", "Game.GetTaskName(1)", "string", Same},
    {"SendGetPetList", "Game.SendGetPetList()", "nil", "nil"},
    {"GetCurrentPetList", "Game.GetCurrentPetList()", "table", Fails},
    {"GetTotalPets", "Game.GetTotalPets()", "number 1", Fails},
    {"FindPet", "Game.FindPet(function() return true end)", "table", Fails},
    {"FindAllPets", "Game.FindAllPets(function() return true end)", "table", Fails},
    {"CountAllPets", "Game.CountAllPets(function() return true end)", "number 1", Fails},
    {"GetPetInfo", "Game.GetPetInfo(5)", "table", Fails},
    {"GetAllPetGenerations", "Game.GetAllPetGenerations(3001)", "table", Same},
    {"GetPetRequireLevel", "Game.GetPetRequireLevel(3001)", "number", Same},
    {"GetPetFoodType", "Game.GetPetFoodType(3001)", "string", Same},
    {"GetPetRace", "Game.GetPetRace(3001)", "string", Same},
    {"GetPetResName", "Game.GetPetResName(3001)", "string", Same},
    {"GetPetModelName", "Game.GetPetModelName(3001)", "string", Same},
    {"GetPetAvata", "Game.GetPetAvata(3001)", "string", Same},
    {"CurrentPetID", "Game.CurrentPetID", "number 1060000005", Fails},
    {"CurrentPet", "Game.CurrentPet", "userdata", Same},
    {"GetCurrentPetActiveSkills", "Game.GetCurrentPetActiveSkills()", "nil", Fails},
    {"GetBloodSacrificeSkill", "Game.GetBloodSacrificeSkill()", "number 696", Fails},
    {"GetDedicationSkill", "Game.GetDedicationSkill()", "number 687", Fails},
    {"GetAllTitles", "Game.GetAllTitles()", "table", Same},
    {"GetCurrentTitles", "Game.GetCurrentTitles()", "table", Fails},
    {"GetTitleData", "Game.GetTitleData(1)", "table", Same},
    {"SendChangeCurrentTitle", "Game.SendChangeCurrentTitle(1)", "nil", "nil"},
    {"GetAnimatedTitle", "Game.GetAnimatedTitle(1)", "table", Same},
    {"GetAllReputes", "Game.GetAllReputes()", "table", Same},
    {"GetCurrentReputes", "Game.GetCurrentReputes()", "table", Fails},
    {"GetReputeData", "Game.GetReputeData(1)", "table", Same},
    {"GetReputePoint", "Game.GetReputePoint(1)", "number 30", Fails},
    {"GetAllyIconData", "Game.GetAllyIconData(1)", "table", Same},
    {"GetAllyBorderData", "Game.GetAllyBorderData(1)", "table", Same},
    {"GetAllyIconIDs", "Game.GetAllyIconIDs(true)", "table", Same},
    {"GetAllyBorderIDs", "Game.GetAllyBorderIDs()", "table", Same},
    {"GetFactions", "Game.GetFactions()", "table", Same},
    {"GetFactionData", "Game.GetFactionData(1)", "table", Same},
    {"GetFactionName", "Game.GetFactionName(1)", "string", Same},
    {"GetAbilities", "Game.GetAbilities()", "table", Fails},
    {"GetAbilityTemplateData", "Game.GetAbilityTemplateData(1)", "table", Same},
    {"GetAbilityName", "Game.GetAbilityName(1)", "string", Same},
    {"GetAbilityDescription", "Game.GetAbilityDescription(1)", "string", Same},
    {"GetAbilityIcon", "Game.GetAbilityIcon(1)", "string", Same},
    {"GetAbilityLevelUpExp", "Game.GetAbilityLevelUpExp(1, 1)", "number", Same},
    {"GetAbilityRecipeTemplateData", "Game.GetAbilityRecipeTemplateData(1)", "table", Same},
    {"GetAbilityRecipeName", "Game.GetAbilityRecipeName(1)", "string", Same},
    {"GetAbilityRecipeRequireLevel", "Game.GetAbilityRecipeRequireLevel(1)", "number", Same},
    {"GetAbilityRecipeProgressTime", "Game.GetAbilityRecipeProgressTime(1)", "number", Same},
    {"GetMagicAttribute", "Game.GetMagicAttribute('magic_maxhp')", "table", Same},
    {"GetMagiAttributeID", "Game.GetMagiAttributeID('magic_replenish_hp')", "number 63", Same},
    // Looks, wings, role creation, login previews, the camera and the device.
    {"SendGetAppearanceData", "Game.SendGetAppearanceData()", "nil", "nil"},
    {"GetAvartaList", "Game.GetAvartaList(0)", "table", Same},
    {"GetRoleAvartaIcon", "Game.GetRoleAvartaIcon(1)", "string", Same},
    {"SendAddAvarta", "Game.SendAddAvarta(1)", "nil", "nil"},
    {"SendRemoveAvarta", "Game.SendRemoveAvarta(1)", "nil", "nil"},
    {"SendChangeAvarta", "Game.SendChangeAvarta(1)", "nil", "nil"},
    {"GetHairList", "Game.GetHairList(0)", "table", Same},
    {"SendAddHair", "Game.SendAddHair(1)", "nil", "nil"},
    {"SendRemoveHair", "Game.SendRemoveHair(1)", "nil", "nil"},
    {"SendChangeHair", "Game.SendChangeHair(1)", "nil", "nil"},
    {"SendAddHairColor", "Game.SendAddHairColor('#102030')", "nil", "nil"},
    {"SendRemoveHairColor", "Game.SendRemoveHairColor('#102030')", "nil", "nil"},
    {"SendChangeHairColor", "Game.SendChangeHairColor('#102030')", "nil", "nil"},
    {"GetFaceList", "Game.GetFaceList(0)", "table", Same},
    {"SendAddFace", "Game.SendAddFace(1)", "nil", "nil"},
    {"SendRemoveFace", "Game.SendRemoveFace(1)", "nil", "nil"},
    {"SendChangeFace", "Game.SendChangeFace(1)", "nil", "nil"},
    {"SendToggleActiveFashionState", "Game.SendToggleActiveFashionState()", "nil", "nil"},
    {"ActiveWeaponVisual", "Game.ActiveWeaponVisual", "boolean false", Fails},
    {"CurrentWeaponVisualDBID", "Game.CurrentWeaponVisualDBID", "number", Fails},
    {"SendToggleActiveWeaponVisualState", "Game.SendToggleActiveWeaponVisualState()", "nil", "nil"},
    {"SendSetWeaponVisual", "Game.SendSetWeaponVisual(1)", "nil", "nil"},
    {"CurrentWings", "Game.CurrentWings", "table", Fails},
    {"CurrentActiveWings", "Game.CurrentActiveWings", "table", Fails},
    {"GetWingData", "Game.GetWingData(1)", "userdata", Same},
    {"GetAllWings", "Game.GetAllWings()", "table", Same},
    {"FindWings", "Game.FindWings(function() return true end)", "table", Same},
    {"SendRemoveWing", "Game.SendRemoveWing(1)", "nil", "nil"},
    {"SendTakeOutWing", "Game.SendTakeOutWing(1)", "nil", "nil"},
    {"SendSetWings", "Game.SendSetWings(1, 2)", "nil", "nil"},
    {"CreateRole", "Game.CreateRole('A', 1, 10, 20, 30, 40, 50, 60)", "nil", "nil"},
    // No login map while a game map is shown: the previews' designed error.
    {"LoadLoginRolePreviewModel", "Game.LoadLoginRolePreviewModel('A', 1, 1, 1, '#102030', 0, 0, 0, 0, nil)", NoLoginMap, Same},
    {"HighlightRolePreviewModel", "Game.HighlightRolePreviewModel('A')", NoLoginMap, Same},
    {"DestroyLoginRolePreviewModel", "Game.DestroyLoginRolePreviewModel('A')", NoLoginMap, Same},
    {"CameraRotation", "Game.CameraRotation", "userdata", Same},
    {"CameraPosition", "Game.CameraPosition", "userdata", Same},
    {"CameraFieldOfView", "Game.CameraFieldOfView", "number", Same},
    {"CoreVersion", "Game.CoreVersion", "number 95", Same},
    {"OSName", "Game.OSName", "string Android", Same},
    {"BatteryPercent", "Game.BatteryPercent", "number", Same},
    {"GetDeviceInfo", "Game.GetDeviceInfo()", "userdata", Same},
    {"OpenURL", "Game.OpenURL('https://store.example/brannock')", "nil", "nil"},
    {"SendAnswerCaptcha", "Game.SendAnswerCaptcha('ab')", "nil", "nil"},
};
// clang-format on

class EveryMemberTest : public ScriptApiTesting::ScriptHostTest
{
protected:
    // Brings up the world in the order its parts need: scene, configuration, Lua host with the
    // Game table, and last the leader's belongings, a monster and a camera. The rows name ids from
    // all of these, so a changed id here needs the same change in the rows.
    void SetUp() override
    {
        // The scene's set-up is called by name; the scripts start later, when the templates and
        // the table are ready.
        LeaderSceneTest::SetUp();
        // One sample configuration feeds all the readers below, so ids that point from one
        // document into another fit together.
        const auto config = GameMembersTesting::SampleConfig();
        using namespace Brannock::Engine::Managers;
        SkillManager::ReadData(config);
        BookManager::ReadData(config);
        FactionManager::ReadData(config);
        ItemManager::ReadData(config);
        TaskManager::ReadData(config);
        AbilityManager::ReadData(config);
        PetManager::ReadData(config);
        ReputeManager::ReadData(config);
        AnimatedTitleManager::ReadData(config);
        // The attribute definitions are parsed from a document's root element and not read from
        // the bundle directly, so the document is fetched here first.
        const auto attributes = Brannock::Engine::Utilities::TemplateReader::ReadDocument(
            config, std::string(Brannock::Engine::Utilities::PropertyDefine::DocumentName));
        // The magic attribute rows look up names such as 'magic_replenish_hp' and need these
        // definitions.
        Brannock::Engine::Utilities::PropertyDefine::Parse(attributes->document_element());
        Brannock::Game::Renderers::MonsterRenderer::ReadData(config);
        Brannock::Game::Renderers::RoleRenderer::ReadData(config);
        Brannock::Game::Renderers::MapRenderer::ReadData(config);
        Brannock::Game::Logic::PathFinder::ReadData(config);

        LuaSystemManager::Shutdown();
        // Catches commands as "number text", so the Send rows have a receiver inside the test.
        Brannock::Game::Network::EventSeams::Get().CommandSent = [this](std::int32_t cmd, const std::string& text)
        { m_Sent.push_back(std::to_string(cmd) + " " + text); };
        // Item members return records of this class as userdata, so the type is added before the
        // host is started.
        Brannock::LuaSystem::LuaSystemManager::AddTypes(&Brannock::LuaSystem::Records::LuaItemData::RegisterClass);
        // The hooks are default-made. The rows of members such as DoLeap and SendToggleRideState
        // expect nil in the map, so a hook that is not set must not turn the call into an error.
        LuaSystemAPI_Game::Install(GameHooks{});
        StartScripts();
        // Each row is evaluated through describe. If defining it fails, this ASSERT in SetUp keeps
        // the test body from running, instead of having every row fail for the same reason.
        ASSERT_EQ(Run(Describe), "ok");

        m_Services->AddComponent<Brannock::Game::Logic::AutoPathManager>();
        FillLeader();
        // Indexing creates the record. Its id must equal that of the sprite made below, because
        // some rows read the record and others the sprite.
        auto& record = SessionData::Monsters()[2001];
        record.RoleID = 2001;
        record.Name = "Sói xám";
        m_Monster = WorldTesting::MakeSprite(2001, "Monster");
        m_Monster->SetPosition({300.0f, 200.0f});
        // The row for GetCurrentHP(2001) expects "number 40", with the scene and also without it.
        m_Monster->SetHP(40);
        // The camera is a child of a rig: the Camera component sits on the child and MainCamera on
        // the parent. The child is attached and complete before MainCamera is added.
        Stage::SceneObject& rig = Stage::Scene::CreateObject("Main Camera");
        Stage::SceneObject& camera = Stage::Scene::CreateObject("Camera");
        camera.GetTransform().SetParent(&rig.GetTransform(), false);
        camera.AddComponent<Stage::Camera>();
        rig.AddComponent<Brannock::Game::Components::MainCamera>();
        // One frame lets the new components run once before the camera rows read position,
        // rotation and field of view.
        Stepper().Frames(1);
    }

    // The leader's record with one of each of its belongings.
    void FillLeader()
    {
        // A reference to the live session record, so the assignments take effect at once. The
        // record must already exist, which the scene's set-up provides.
        RoleData& role = *SessionData::RoleData();
        role.Level = 35;
        role.FactionID = 1;
        // 1001 is the skill most rows ask about. 1004 is left out, as it is used for a buff and
        // not for a known skill.
        role.SkillIDs = std::set<std::int32_t>{1001, 1002, 1003};
        auto book = std::make_shared<DBBookData>();
        book->RoleID = role.RoleID;
        book->BookID = 1;
        book->Level = 3;
        // The map key repeats the BookID, since GetBookData(1) finds the book by its key.
        role.Books = std::map<std::int32_t, std::shared_ptr<DBBookData>>{{1, book}};
        auto buff = std::make_shared<DBBuffData>();
        // The buff gets no properties text, which is why the row for GetBuffProperties(1004)
        // expects nil while GetBuffData gives a record.
        buff->ID = 1004;
        buff->Duration = -1;
        role.Buffs = std::map<std::int32_t, std::shared_ptr<DBBuffData>>{{1004, buff}};
        auto item = std::make_shared<DBItemData>();
        // ID is the key of this one item and ItemID names its template, so GetItemData(1) and
        // GetItemName(101) lead to the same thing by different numbers.
        item->ID = 1;
        item->ItemID = 101;
        // Site 10 and position 0 are the arguments of GetItemAtSite. With this single item there,
        // GetTotalItems and CountItem give 1 and 99 bag places remain free.
        item->Site = 10;
        item->Position = 0;
        item->Quantity = 1;
        role.Items = std::map<std::int32_t, std::shared_ptr<DBItemData>>{{1, item}};
        auto pet = std::make_shared<GC_DBPetData>();
        pet->ID = 5;
        pet->Name = "Hồ ly";
        // 687 and 696 are the numbers that GetDedicationSkill and GetBloodSacrificeSkill are
        // expected to pick out of this list.
        pet->Skills = std::vector<std::int32_t>{687, 696, 697};
        role.Pets = std::map<std::int32_t, std::shared_ptr<GC_DBPetData>>{{5, pet}};
        // The record holds the bare pet number. Scripts see it with an offset: Game.CurrentPetID
        // gives 1060000005, that is 1060000000 + 5.
        role.CurrentPetID = 5;
        auto task = std::make_shared<DBTaskData>();
        task->RoleID = role.RoleID;
        task->TaskID = 2;
        role.Tasks = std::map<std::int32_t, std::shared_ptr<DBTaskData>>{{2, task}};
        // Set to an empty list and not left unset, so the leader has a record of finished tasks
        // that happens to hold none.
        role.CompletedTasks = std::vector<std::int32_t>{};
        auto ability = std::make_shared<Brannock::Engine::Network::Data::DBAbilityData>();
        ability->ID = 1;
        role.Abilities =
            std::map<std::int32_t, std::shared_ptr<Brannock::Engine::Network::Data::DBAbilityData>>{{1, ability}};
        // Repute 1 with 30 points, which GetReputePoint(1) returns.
        role.Reputes = std::map<std::int32_t, std::int32_t>{{1, 30}};
        role.Titles = std::vector<std::int32_t>{1};
        role.Wings = std::map<std::int32_t, bool>{{1, true}};
        // The record that Game.RoleData hands to scripts wraps the same session record. It is
        // shared state outside the session, so the test has to clear it separately before the
        // second pass.
        Brannock::LuaSystem::LuaSystemSharedData::SetLeaderRoleData(
            std::make_shared<Brannock::LuaSystem::Records::LuaLeaderData>(SessionData::RoleData()));
    }

    // Every name the table answers to: its functions and its properties.
    static std::set<std::string> BoundNames()
    {
        // A set, so a name found both as a function and as a property counts once and the result
        // compares directly with the listed names.
        std::set<std::string> names;
        lua_State* state = L();
        lua_getglobal(state, "Game");
        // An absolute index, because the pushes below would shift a relative one.
        const int table = lua_gettop(state);
        // A nil key tells lua_next to begin at the first entry.
        lua_pushnil(state);
        while (lua_next(state, table) != 0)
        {
            // Drops the value and leaves the key on top, where it is read as the name and then
            // used by lua_next to find the following entry.
            lua_pop(state, 1);
            // lua_tostring rewrites a number key in place, which would confuse lua_next, so this
            // walk relies on the keys of Game being strings.
            names.insert(lua_tostring(state, -1));
        }
        // Properties such as Game.CameraPosition are not entries of the table itself. They are
        // answered by the __index function of its metatable, so the walk above does not meet them.
        if (lua_getmetatable(state, table) != 0)
        {
            // Leaves the accessor function on top of the stack, from which its upvalue is taken
            // next. The position of that upvalue is fixed by the binding, and a change in its
            // order there has to be followed here.
            lua_getfield(state, -1, "__index");
            // The property table is the accessor's third upvalue.
            if (lua_getupvalue(state, -1, 3) != nullptr && lua_istable(state, -1))
            {
                const int properties = lua_gettop(state);
                // The same walk as above, now over the names of the properties.
                lua_pushnil(state);
                while (lua_next(state, properties) != 0)
                {
                    lua_pop(state, 1);
                    names.insert(lua_tostring(state, -1));
                }
            }
        }
        // Takes off the Game table and all that was pushed after it, whichever of the branches
        // ran, so the stack is as high as before the call.
        lua_settop(state, table - 1);
        return names;
    }

    std::string Call(const Member& member)
    {
        // The call is wrapped in a function so that its error is raised inside describe's pcall
        // and comes back as text. For CellToDistance the chunk is describe(function() return
        // Game.CellToDistance(3) end) and gives "number 96". A member that returns nothing gives
        // "nil".
        return Value(std::string("describe(function() return ") + member.Call + " end)");
    }

    // Keeps the monster's sprite held for the whole test, since the target rows read it in both
    // passes.
    std::shared_ptr<WorldTesting::TestSprite> m_Monster;
    std::vector<std::string> m_Sent;
};

// Decides whether a description fits what a row expects. The two error constants are expanded into
// complete messages and compared exactly; any other text is compared as a prefix.
bool Matches(const std::string& described, const std::string& expected, const char* name)
{
    // The start of a designed error, for DoLeap "error: test:1: Game.DoLeap: there is no ". The 1
    // is the line within the chunk, so the calls in the rows have to stay on one line.
    const std::string prefix = std::string("error: test:1: Game.") + name + ": there is no ";
    if (expected == Fails)
    {
        // Which of the three is reported depends on what the member looks for first. The row does
        // not say which, so any of them is accepted, but no other error is.
        for (const char* missing : {"map scene", "leader in the scene", "leader record"})
        {
            if (described == prefix + missing)
            {
                return true;
            }
        }
        return false;
    }
    if (expected == NoLoginMap)
    {
        // Only this one message is accepted, so an error about a missing scene or leader would not
        // satisfy the preview rows.
        return described == prefix + "login map";
    }
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test for a prefix.
    return described.rfind(expected, 0) == 0;
}

TEST_F(EveryMemberTest, EachMemberGivesItsFormInAMapAndItsFixedValueOrErrorWithout)
{
    std::set<std::string> listed;
    for (const Member& member : Members)
    {
        // insert reports false in second when the name was there already. The set alone would hide
        // a double row from the comparison below.
        EXPECT_TRUE(listed.insert(member.Name).second) << member.Name << " is listed twice";
    }
    // Equality works in both directions: a newly bound member without a row fails here, and so
    // does a row whose member was renamed or removed.
    EXPECT_EQ(BoundNames(), listed) << "every bound member has its row, and every row its member";

    // All rows run in one world in the order of the table, so a call can see what earlier ones
    // did. IsMoving expects false, for example, and stands before MoveTo. Mind this when rows are
    // moved or added.
    for (const Member& member : Members)
    {
        const std::string described = Call(member);
        // EXPECT and not ASSERT, so one run reports every row that does not fit.
        EXPECT_TRUE(Matches(described, member.InMap, member.Name))
            << "Game." << member.Name << " in a map gives \"" << described << "\", not \"" << member.InMap << "\"";
    }

    // The script's view of the leader goes first, then the scene and the session's record. The
    // monster and the templates remain, which is why rows such as GetCurrentHP(2001) can expect
    // the same result again.
    Brannock::LuaSystem::LuaSystemSharedData::SetLeaderRoleData(nullptr);
    SessionData::SetScene(nullptr);
    SessionData::SetRoleData(nullptr);
    // The second pass uses the same host and the same calls, so a different result comes from the
    // missing scene and leader or from what earlier calls changed.
    for (const Member& member : Members)
    {
        const std::string described = Call(member);
        // Members that need neither give the same form as in the map.
        const std::string expected = member.Without == Same ? member.InMap : member.Without;
        // For a Same row, expected is the InMap text. CellToDistance must therefore give "number
        // 96" again, while IsMoving, marked Fails, must now give one of the designed errors.
        EXPECT_TRUE(Matches(described, expected, member.Name))
            << "Game." << member.Name << " without scene and leader gives \"" << described << "\", not \"" << expected
            << "\"";
    }
}
} // namespace
