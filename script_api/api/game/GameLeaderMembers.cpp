// Game members on the leader's own state and actions, skill use, skill and book data, and buffs.
#include "data/items/ItemManager.h"
#include "data/progression/BookManager.h"
#include "data/progression/ProgressionTemplates.h"
#include "data/session/SessionData.h"
#include "data/skills/AutoSkillData.h"
#include "data/skills/SkillData.h"
#include "data/skills/SkillManager.h"
#include "foundation/attributes/PropertyDictionary.h"
#include "foundation/extensions/NumberExtensions.h"
#include "foundation/runtime/RandomUtils.h"
#include "script/LuaHelper.h"
#include "script/LuaSystemManager.h"
#include "script_api/api/game/GameMembers.h"
#include "script_api/api/game/TemplateTables.h"
#include "script_api/records/ViewRecords.h"
#include "script_api/shared/LuaSystemSharedData.h"
#include "world/combat/CombatManager.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/movement/StoryBoardManager.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"
#include "world/zone/PlayZone.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Brannock::LuaSystem::API::GameTable
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Managers::SkillManager;
using Engine::Templates::SkillData;
using Game::Logic::CombatManager;
using Game::Logic::LeaderMovingManager;
using Game::Logic::StoryBoardManager;
using Game::Network::Data::DBBuffData;
using Game::Network::Data::RoleData;
using Records::LuaBuffData;
using Records::LuaDBSkillData;

constexpr std::int32_t MeditateAction = 5;
constexpr std::int32_t JumpAction = 9;
constexpr std::int32_t Jump2Action = 10;
// A leap goes 14 grid cells ahead.
constexpr std::int32_t LeapCells = 14;

// Leader state and actions.

std::shared_ptr<Records::LuaLeaderData> LeaderRoleData()
{
    // The qualifier matters: an unqualified call would find this wrapper again and recurse without
    // end.
    return LuaSystemSharedData::LeaderRoleData();
}

// With no leader the answer is true, while the Can... checks below answer false. Either way a
// script that asks first is told not to act.
bool IsRoleBusy()
{
    const auto leader = LeaderOrNull();
    return leader == nullptr || leader->IsBusy();
}

bool IsLastActionOver()
{
    // LastActionOver is reached through GRole, hence the cast. A missing leader and a leader of
    // another type both give a null pointer here, and so false.
    const auto role = std::dynamic_pointer_cast<Game::Objects::GRole>(LeaderOrNull());
    return role != nullptr && role->LastActionOver();
}

bool CanMove()
{
    const auto leader = LeaderOrNull();
    return leader != nullptr && leader->CanMove();
}

bool CanUseSkill()
{
    const auto leader = LeaderOrNull();
    return leader != nullptr && leader->CanUseSkill();
}

bool CanUseItem()
{
    const auto leader = LeaderOrNull();
    return leader != nullptr && leader->CanUseItem();
}

// Uses LeaderOrFail, so there is no default answer for a missing leader as there is in CanMove. A
// script may ask CanMove at any time but needs a leader before asking this.
bool IsMoving()
{
    return LeaderOrFail().IsMoving();
}

bool IsRiding()
{
    return RecordOrFail().IsRiding;
}

bool IsMovingWithJoyStick()
{
    return SceneOrFail().IsMovingWithJoyStick;
}

std::int32_t CurrentMountSlot()
{
    return RecordOrFail().CurrentMountSlot;
}

void SendToggleRideState(GameContext& context, std::int32_t slot)
{
    // The leader stops first; without one there is nothing to toggle.
    (void)LeaderOrFail();
    // Stopping comes before the hook is tested, so the leader halts even when no hook is set and
    // nothing is sent.
    LeaderMovingManager::StopMove();
    if (context.Hooks.SendToggleRideState)
    {
        context.Hooks.SendToggleRideState(slot);
    }
}

// Without a play zone this reads as true and the setter does nothing. Setting false at such a time
// is therefore lost, and the next read still gives true.
bool EnableAutoF1()
{
    const Game::Logic::PlayZone* zone = Game::Logic::PlayZone::Instance();
    return zone == nullptr || zone->EnableAutoF1;
}

void SetEnableAutoF1(bool enable)
{
    if (Game::Logic::PlayZone* zone = Game::Logic::PlayZone::Instance())
    {
        zone->EnableAutoF1 = enable;
    }
}

bool IsProgress()
{
    return Game::Logic::PlayZone::HasProgress();
}

// Shared last step of DoJump and DoAction. An unset hook makes it a silent no-op, so neither
// caller can tell whether the action was sent.
void SendAction(const GameContext& context, std::int32_t actionID)
{
    if (context.Hooks.SendDoAction)
    {
        context.Hooks.SendDoAction(actionID);
    }
}

// Works out a landing point from the leader's position and facing, then passes it to the hook as
// whole coordinates. The leader is not moved here.
void DoLeap(GameContext& context)
{
    Game::Objects::GSprite& leader = LeaderOrFail();
    StoryBoardManager::Remove(leader, true, true);
    // Read after the storyboard is removed, so any change the removal makes to the position is
    // included in the starting point.
    const Stage::Vector2 from = leader.Position();
    // (0, 1) turned by minus the facing angle: clockwise from straight up.
    const double angle = -static_cast<double>(leader.Direction()) * std::numbers::pi / 180.0;
    // Turning (0, 1) by an angle a gives (-sin a, cos a). Direction 0 gives (0, 1); direction 90
    // makes a equal to -pi/2 and gives (1, 0); direction 180 gives (0, -1).
    const double dx = -std::sin(angle);
    const double dy = std::cos(angle);
    const double distance = CombatManager::CellToDistance(LeapCells);
    // Both coordinates are cut toward zero, not rounded: 150.9 becomes 150 and -150.9 becomes
    // -150.
    const auto x = static_cast<std::int32_t>(std::trunc(from.x + dx * distance));
    const auto y = static_cast<std::int32_t>(std::trunc(from.y + dy * distance));
    if (context.Hooks.SendDoLeap)
    {
        context.Hooks.SendDoLeap(x, y);
    }
}

// Draws 0 or 1 and sends action 10 for 1, action 9 otherwise. It calls SendAction directly, so
// unlike DoAction it needs no leader and leaves the storyboard in place.
void DoJump(GameContext& context)
{
    SendAction(context, Engine::Utilities::RandomUtils::GetRandomNumber(0, 1) == 1 ? Jump2Action : JumpAction);
}

// The storyboard is removed before the action is sent, and LeaderOrFail runs before both, so
// without a leader nothing goes out. DoMeditate takes this path too, with action 5.
void DoAction(GameContext& context, std::int32_t actionID)
{
    StoryBoardManager::Remove(LeaderOrFail(), true, true);
    SendAction(context, actionID);
}

void DoMeditate(GameContext& context)
{
    DoAction(context, MeditateAction);
}

// Skill use.

Game::Objects::IWorldSender* Sender()
{
    // A borrowed pointer: ownership stays with WorldSeams. It can be null, which is why each
    // request function tests it, and it is fetched anew for every request rather than stored.
    return Game::Objects::WorldSeams::Get().Sender.get();
}

// The script supplies only a skill id, so -1 and the point (0, 0) fill the other arguments. The
// result of CombatManager::UseSkill is dropped, so a script learns nothing from this call about
// whether the skill was used.
void UseSkill(std::int32_t skillID)
{
    (void)LeaderOrFail();
    (void)CombatManager::UseSkill(skillID, -1, {0, 0});
}

// This and the two variants below go straight to the sender instead of through CombatManager. A
// script that wants the local test calls CheckCondition first. With no sender the request is
// dropped silently.
void RequestUsingSkill(std::int32_t skillID)
{
    if (Game::Objects::IWorldSender* sender = Sender())
    {
        sender->SendUseSkillAlone(skillID);
    }
}

void RequestUsingSkillWithPos(std::int32_t skillID, std::int32_t posX, std::int32_t posY)
{
    if (Game::Objects::IWorldSender* sender = Sender())
    {
        sender->SendUseSkillAt(skillID, posX, posY);
    }
}

void RequestUsingSkillWithTarget(std::int32_t skillID, std::int32_t roleID)
{
    if (Game::Objects::IWorldSender* sender = Sender())
    {
        sender->SendUseSkill(skillID, roleID);
    }
}

bool CheckCondition(std::int32_t skillID)
{
    (void)LeaderOrFail();
    return CombatManager::CheckCondition(skillID, true);
}

bool IsSkillRequireTarget(std::int32_t skillID)
{
    return SkillManager::IsSkillRequireTarget(skillID);
}

bool IsSkillCooldown(std::int32_t skillID)
{
    return CombatManager::IsSkillCooldown(skillID);
}

// For callers that cannot go on without the template. The exception text carries the id, as in
// "there is no skill 7". The returned reference points at the manager's template, not at a copy.
const SkillData& SkillOrFail(std::int32_t skillID)
{
    const SkillData* skill = SkillManager::GetSkillData(skillID);
    if (skill == nullptr)
    {
        throw std::runtime_error("there is no skill " + std::to_string(skillID));
    }
    return *skill;
}

// SkillOrFail is called only for its exception, so an unknown id is reported as an error instead
// of yielding a pair of numbers. The order of the result is fixed: elapsed first, total second.
std::vector<std::int64_t> GetSkillCooldown(std::int32_t skillID)
{
    (void)SkillOrFail(skillID);
    const auto [elapsed, total] = CombatManager::GetSkillCooldown(skillID);
    return {elapsed, total};
}

// Built from the template whether or not the leader has learned the skill; null means there is no
// such template. GetSkillData below answers for learned skills instead.
std::shared_ptr<Records::LuaSkillData> GetSkillLuaData(std::int32_t skillID)
{
    const SkillData* skill = SkillManager::GetSkillData(skillID);
    return skill == nullptr ? nullptr : std::make_shared<Records::LuaSkillData>(*skill);
}

// Skills and books.

bool HasSkill(std::int32_t id)
{
    const RoleData& record = RecordOrFail();
    return record.SkillIDs && record.SkillIDs->contains(id);
}

// Fills in SkillID alone; the other fields keep their defaults. Each call makes a new object, so
// changing one does not alter the leader's record.
std::shared_ptr<LuaDBSkillData> NewDBSkill(std::int32_t id)
{
    auto skill = std::make_shared<LuaDBSkillData>();
    skill->SkillID = id;
    return skill;
}

std::shared_ptr<LuaDBSkillData> GetSkillData(std::int32_t id)
{
    return HasSkill(id) ? NewDBSkill(id) : nullptr;
}

using SkillTable = std::map<std::string, std::shared_ptr<LuaDBSkillData>>;

// The common source for GetSkills, GetSkillsWhere and GetBookSkills. Its one filter is
// IsPetActiveSkill. HasSkill and GetSkillData skip that filter, so they can confirm an id that the
// lists leave out.
std::vector<std::int32_t> LearnedActiveSkills()
{
    std::vector<std::int32_t> ids;
    const RoleData& record = RecordOrFail();
    if (record.SkillIDs)
    {
        for (const std::int32_t id : *record.SkillIDs)
        {
            if (!SkillManager::IsPetActiveSkill(id))
            {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

// Keys are decimal text, so the map sorts them as text: "10" comes before "9".
SkillTable GetSkills()
{
    SkillTable out;
    for (const std::int32_t id : LearnedActiveSkills())
    {
        out[std::to_string(id)] = NewDBSkill(id);
    }
    return out;
}

SkillTable GetSkillsWhere(const Binding::LuaFunction& function)
{
    const LuaSystemSharedData::Predicate predicate(function);
    SkillTable out;
    // The loop walks a copied list of ids, so whatever the predicate's script code does to the
    // leader's skill set cannot invalidate the iteration.
    for (const std::int32_t id : LearnedActiveSkills())
    {
        auto skill = NewDBSkill(id);
        if (LuaSystemSharedData::Accepts(predicate, skill))
        {
            out[std::to_string(id)] = std::move(skill);
        }
    }
    return out;
}

SkillTable GetBookSkills(std::int32_t bookID)
{
    SkillTable out;
    for (const std::int32_t id : LearnedActiveSkills())
    {
        // A learned id with no template throws here even if it has nothing to do with the
        // requested book, so the call gives a full result or none.
        if (SkillOrFail(id).BookID == bookID)
        {
            out[std::to_string(id)] = NewDBSkill(id);
        }
    }
    return out;
}

std::map<std::int32_t, Binding::LuaRef> GetBooks(lua_State* L)
{
    std::map<std::int32_t, Binding::LuaRef> out;
    const RoleData& record = RecordOrFail();
    if (!record.Books)
    {
        return out;
    }
    for (const auto& [id, book] : *record.Books)
    {
        if (!book)
        {
            continue;
        }
        // The template is looked up only to prove that it exists; the table handed out below is
        // made from the owned book. One book without a template fails the whole call.
        if (Engine::Managers::BookManager::GetBookData(book->BookID) == nullptr)
        {
            throw std::runtime_error("there is no book " + std::to_string(book->BookID));
        }
        // Keyed by the book's own BookID, not by the key of the record's map. If two entries share
        // a BookID, the later one wins.
        out[book->BookID] = LuaHelper::ObjectToLua(L, *book);
    }
    return out;
}

// Matches on BookID inside each entry, so it scans the map instead of using find on the key. The
// first match is returned, and no template is required, unlike in GetBooks. No match gives an
// empty LuaRef.
Binding::LuaRef GetBookData(lua_State* L, std::int32_t id)
{
    const RoleData& record = RecordOrFail();
    if (record.Books)
    {
        for (const auto& [key, book] : *record.Books)
        {
            if (book && book->BookID == id)
            {
                return LuaHelper::ObjectToLua(L, *book);
            }
        }
    }
    return {};
}

Binding::LuaRef GetBookTemplateData(lua_State* L, std::int32_t id)
{
    return TableOrNil(L, Engine::Managers::BookManager::GetBookData(id));
}

Binding::LuaRef GetBookLevelUpCostData(lua_State* L, std::int32_t id, std::int32_t level)
{
    return TableOrNil(L, Engine::Managers::BookManager::GetBookLevelUpCostData(id, level));
}

Binding::LuaRef GetSkillTemplateData(lua_State* L, std::int32_t id)
{
    return TableOrNil(L, SkillManager::GetSkillData(id));
}

Binding::LuaRef GetAutoSkillData(lua_State* L, std::int32_t id)
{
    return TableOrNil(L, SkillManager::GetAutoSkillData(id));
}

// Text getters answer an unknown skill with an empty string and the numeric ones below with -1, so
// a script can ask about any id without an error.
std::string GetSkillName(std::int32_t id)
{
    const SkillData* skill = SkillManager::GetSkillData(id);
    return skill == nullptr ? std::string() : skill->Name;
}

std::string GetSkillIcon(std::int32_t id)
{
    const SkillData* skill = SkillManager::GetSkillData(id);
    return skill == nullptr ? std::string() : skill->Icon;
}

std::int32_t GetSkillRequire(std::int32_t id)
{
    const SkillData* skill = SkillManager::GetSkillData(id);
    return skill == nullptr ? -1 : skill->RequireLevel;
}

std::int32_t GetSkillGroupID(std::int32_t id)
{
    const SkillData* skill = SkillManager::GetSkillData(id);
    return skill == nullptr ? -1 : skill->GroupID;
}

std::int32_t GetSkillBookID(std::int32_t id)
{
    const SkillData* skill = SkillManager::GetSkillData(id);
    return skill == nullptr ? -1 : skill->BookID;
}

// Enumeration names; a value without a name as its decimal digits.
std::string GetSkillType(std::int32_t id)
{
    const SkillData* skill = SkillManager::GetSkillData(id);
    return skill == nullptr ? std::string() : Engine::Utilities::Extensions::NumberExtensions::ToUTCString(skill->Type);
}

std::string GetSkillTargetType(std::int32_t id)
{
    const SkillData* skill = SkillManager::GetSkillData(id);
    return skill == nullptr ? std::string()
                            : Engine::Utilities::Extensions::NumberExtensions::ToUTCString(skill->TargetType);
}

// The attribute entries as a sequence of tables.
Binding::LuaRef EntryTables(lua_State* L, const Engine::Utilities::PropertyDictionary& bag)
{
    // Destroyed only after the return value has been built, so the table is still on top of the
    // stack when FromStack reads it.
    Binding::StackGuard guard(L);
    lua_createtable(L, static_cast<int>(bag.Entries().size()), 0);
    int index = 1;
    for (const auto& entry : bag.Entries())
    {
        LuaHelper::ObjectToLua(L, entry).Push(L);
        // The new value is on top and the table just below it, hence -2. lua_rawseti pops the
        // value, which brings the table back to the top for the next round. Indices start at 1, as
        // Lua sequences do.
        lua_rawseti(L, -2, index++);
    }
    return Binding::LuaRef::FromStack(L, -1);
}

Binding::LuaRef GetSkillProperties(lua_State* L, std::int32_t id, std::int32_t level)
{
    const SkillData* skill = SkillManager::GetSkillData(id);
    if (skill == nullptr || skill->PropertyData == nullptr)
    {
        return {};
    }
    const auto& bags = skill->PropertyData->PropertyByLevels;
    // Levels count from 1 while the vector counts from 0. With three bags, level 1 reads bag 0 and
    // level 3 reads bag 2; levels 0 and 4 give an empty LuaRef. A valid level without entries
    // gives an empty table instead.
    if (level < 1 || level > static_cast<std::int32_t>(bags.size()))
    {
        return {};
    }
    return EntryTables(L, bags[static_cast<std::size_t>(level - 1)]);
}

// Buffs.

const std::map<std::int32_t, std::shared_ptr<DBBuffData>>* LeaderBuffs()
{
    // Points into the record itself, so it must not be kept beyond the record's buff map. Null
    // means the record has no map at all, which differs from an empty one.
    const RoleData& record = RecordOrFail();
    return record.Buffs ? &*record.Buffs : nullptr;
}

// Null covers three cases: no map, no such id, and an entry that holds a null pointer. Callers
// need just one test.
std::shared_ptr<DBBuffData> LeaderBuff(std::int32_t buffID)
{
    const auto* buffs = LeaderBuffs();
    if (buffs == nullptr)
    {
        return nullptr;
    }
    const auto found = buffs->find(buffID);
    return found == buffs->end() ? nullptr : found->second;
}

// Follows the map, so the result is in ascending key order, not in order of start time as in
// NewestIcons.
std::vector<std::shared_ptr<LuaBuffData>> GetBuffs()
{
    std::vector<std::shared_ptr<LuaBuffData>> out;
    if (const auto* buffs = LeaderBuffs())
    {
        for (const auto& [id, buff] : *buffs)
        {
            if (buff)
            {
                out.push_back(std::make_shared<LuaBuffData>(*buff));
            }
        }
    }
    return out;
}

// Looks at the key alone. An entry holding a null pointer counts as present here, while
// GetBuffData returns null for it.
bool HasBuff(std::int32_t buffID)
{
    const auto* buffs = LeaderBuffs();
    return buffs != nullptr && buffs->contains(buffID);
}

std::shared_ptr<LuaBuffData> GetBuffData(std::int32_t buffID)
{
    const auto buff = LeaderBuff(buffID);
    return buff == nullptr ? nullptr : std::make_shared<LuaBuffData>(*buff);
}

Binding::LuaRef GetBuffProperties(lua_State* L, std::int32_t buffID)
{
    const auto buff = LeaderBuff(buffID);
    // Missing or empty property text ends in an empty LuaRef. Text that FromPortableDBString gives
    // no value for falls back to an empty dictionary below, and so to an empty table.
    if (buff == nullptr || !buff->Properties || buff->Properties->empty())
    {
        return {};
    }
    const auto bag = Engine::Utilities::PropertyDictionary::FromPortableDBString(*buff->Properties);
    return EntryTables(L, bag.value_or(Engine::Utilities::PropertyDictionary()));
}

// An item template's icon, else a skill template's, else empty text.
std::string BuffIcon(std::int32_t buffID)
{
    // One id is tried in both template sets, so an id found in both takes the item's icon. An item
    // whose icon is empty also ends the search; the skill is not consulted.
    if (const auto* item = Engine::Managers::ItemManager::GetItemData(buffID))
    {
        return item->Icon;
    }
    if (const SkillData* skill = SkillManager::GetSkillData(buffID))
    {
        return skill->Icon;
    }
    return {};
}

// The newest `limit` buffs of a role's buff map, newest first.
std::vector<std::string> NewestIcons(const std::optional<std::map<std::int32_t, std::shared_ptr<DBBuffData>>>& buffs,
                                     std::int32_t limit)
{
    std::vector<std::string> icons;
    // Also protects the cast further down: a limit of -1 turned into std::size_t would be huge and
    // would let every buff through.
    if (!buffs || limit <= 0)
    {
        return icons;
    }
    std::vector<const DBBuffData*> ordered;
    for (const auto& [id, buff] : *buffs)
    {
        if (buff)
        {
            ordered.push_back(buff.get());
        }
    }
    // Sorts by start time, latest first, and keeps map order among equal times. For A at 100, B at
    // 300 and C at 300 with a limit of 2, the order becomes B, C, A and the result is B, C.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const DBBuffData* a, const DBBuffData* b) { return a->StartTime > b->StartTime; });
    // The minimum ensures that resize only shrinks; growing would add null pointers, which the
    // loop below dereferences.
    ordered.resize(std::min(ordered.size(), static_cast<std::size_t>(limit)));
    for (const DBBuffData* buff : ordered)
    {
        icons.push_back(BuffIcon(buff->ID));
    }
    return icons;
}

// A pet's or monster's buff ids, last listed first.
std::vector<std::string> ReversedIcons(const std::optional<std::vector<std::int32_t>>& buffs)
{
    // These lists hold bare ids with no start time, so the order of the list stands in for age: 5,
    // 8, 9 yields the icons of 9, 8, 5.
    std::vector<std::string> icons;
    if (buffs)
    {
        for (auto it = buffs->rbegin(); it != buffs->rend(); ++it)
        {
            icons.push_back(BuffIcon(*it));
        }
    }
    return icons;
}

// Tries the leader, then other roles, pets and monsters, and stops at the first holder of the id.
// The limit applies to the leader and other roles; pets and monsters return their whole list. An
// id found nowhere gives an empty result. The leader's record is needed even when the target is
// someone else.
std::vector<std::string> GetTargetBuffIcons(std::int32_t targetID, std::int32_t limit)
{
    const RoleData& leader = RecordOrFail();
    if (targetID == leader.RoleID)
    {
        return NewestIcons(leader.Buffs, limit);
    }
    if (const auto role = SessionData::OtherRoles().find(targetID); role != SessionData::OtherRoles().end())
    {
        return NewestIcons(role->second.Buffs, limit);
    }
    if (const auto pet = SessionData::Pets().find(targetID); pet != SessionData::Pets().end())
    {
        return ReversedIcons(pet->second.Buffs);
    }
    if (const auto monster = SessionData::Monsters().find(targetID); monster != SessionData::Monsters().end())
    {
        return ReversedIcons(monster->second.Buffs);
    }
    return {};
}

// Only asks for the removal. The record's buff map is untouched here, so HasBuff can still answer
// true right after this call.
void SendRemoveBuff(GameContext& context, std::int32_t buffID)
{
    if (context.Hooks.SendRemoveBuff)
    {
        context.Hooks.SendRemoveBuff(buffID);
    }
}
} // namespace

void AddLeaderMembers(Builder& table)
{
    // EnableAutoF1 is registered with a getter and a setter, the other properties with a getter
    // alone. SendAction is left out, so scripts reach it through DoAction, DoJump and DoMeditate.
    table.Property<&LeaderRoleData>("RoleData")
        .Property<&IsMovingWithJoyStick>("IsMovingWithJoyStick")
        .Property<&CurrentMountSlot>("CurrentMountSlot")
        .Property<&EnableAutoF1, &SetEnableAutoF1>("EnableAutoF1")
        .Function<&IsRoleBusy>("IsRoleBusy")
        .Function<&IsLastActionOver>("IsLastActionOver")
        .Function<&CanMove>("CanMove")
        .Function<&CanUseSkill>("CanUseSkill")
        .Function<&CanUseItem>("CanUseItem")
        .Function<&IsMoving>("IsMoving")
        .Function<&IsRiding>("IsRiding")
        .Function<&SendToggleRideState>("SendToggleRideState")
        .Function<&IsProgress>("IsProgress")
        .Function<&DoLeap>("DoLeap")
        .Function<&DoJump>("DoJump")
        .Function<&DoMeditate>("DoMeditate")
        .Function<&DoAction>("DoAction");
}

void AddSkillMembers(Builder& table)
{
    // GetSkills is registered with two functions: one without arguments and one taking a filter
    // function. Keep three similar names apart: GetSkillData needs a learned skill, while
    // GetSkillLuaData and GetSkillTemplateData read the template.
    table.Function<&UseSkill>("UseSkill")
        .Function<&RequestUsingSkill>("RequestUsingSkill")
        .Function<&RequestUsingSkillWithPos>("RequestUsingSkillWithPos")
        .Function<&RequestUsingSkillWithTarget>("RequestUsingSkillWithTarget")
        .Function<&CheckCondition>("CheckCondition")
        .Function<&IsSkillRequireTarget>("IsSkillRequireTarget")
        .Function<&IsSkillCooldown>("IsSkillCooldown")
        .Function<&GetSkillCooldown>("GetSkillCooldown")
        .Function<&GetSkillLuaData>("GetSkillLuaData")
        .Function<&HasSkill>("HasSkill")
        .Function<&GetSkillData>("GetSkillData")
        .Function<&GetSkills, &GetSkillsWhere>("GetSkills")
        .Function<&GetBookSkills>("GetBookSkills")
        .Function<&GetBooks>("GetBooks")
        .Function<&GetBookData>("GetBookData")
        .Function<&GetBookTemplateData>("GetBookTemplateData")
        .Function<&GetBookLevelUpCostData>("GetBookLevelUpCostData")
        .Function<&GetSkillTemplateData>("GetSkillTemplateData")
        .Function<&GetAutoSkillData>("GetAutoSkillData")
        .Function<&GetSkillName>("GetSkillName")
        .Function<&GetSkillIcon>("GetSkillIcon")
        .Function<&GetSkillRequire>("GetSkillRequire")
        .Function<&GetSkillGroupID>("GetSkillGroupID")
        .Function<&GetSkillBookID>("GetSkillBookID")
        .Function<&GetSkillType>("GetSkillType")
        .Function<&GetSkillTargetType>("GetSkillTargetType")
        .Function<&GetSkillProperties>("GetSkillProperties");
}

void AddBuffMembers(Builder& table)
{
    // GetTargetBuffIcons takes a role, pet or monster id first; the other entries that take an id
    // expect a buff id and concern the leader.
    table.Function<&GetBuffs>("GetBuffs")
        .Function<&HasBuff>("HasBuff")
        .Function<&GetBuffData>("GetBuffData")
        .Function<&GetBuffProperties>("GetBuffProperties")
        .Function<&GetTargetBuffIcons>("GetTargetBuffIcons")
        .Function<&SendRemoveBuff>("SendRemoveBuff");
}
} // namespace Brannock::LuaSystem::API::GameTable
