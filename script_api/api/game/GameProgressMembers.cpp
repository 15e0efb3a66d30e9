// Game members on quests, pets, titles, reputations, alliance icons, faction, abilities and attributes.
#include "script_api/api/game/GameProgressMembers.h"

#include "data/progression/AbilityManager.h"
#include "data/progression/FactionManager.h"
#include "data/session/SessionData.h"
#include "data/skills/SkillManager.h"
#include "data/tasks/TaskManager.h"
#include "data/titles/AnimatedTitleManager.h"
#include "data/titles/ReputeManager.h"
#include "events/TCPGameEventProcessor.h"
#include "foundation/attributes/MagicAttributeTraits.h"
#include "foundation/attributes/PropertyDefine.h"
#include "foundation/reflection/EnumInfo.h"
#include "render/creatures/MonsterRenderer.h"
#include "script/LuaHelper.h"
#include "script/LuaSystemManager.h"
#include "script_api/api/game/GameMembers.h"
#include "script_api/api/game/TemplateTables.h"
#include "script_api/shared/LuaSystemSharedData.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace Brannock::LuaSystem::API::GameTable::Progress
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Managers::AbilityManager;
using Engine::Managers::AnimatedTitleManager;
using Engine::Managers::FactionManager;
using Engine::Managers::ReputeManager;
using Engine::Managers::SkillManager;
using Engine::Managers::TaskManager;
using Engine::Utilities::MagicAttribute;
using Engine::Utilities::PropertyDefine;
using Game::Network::Data::GC_DBPetData;
using Game::Renderers::MonsterRenderer;

// The blood-sacrifice and dedication skills of a pet, each in its two grades, the first preferred.
constexpr std::int32_t BloodSacrificeSkills[] = {696, 697};
// Order matters in both lists: FirstHeldSkill tries the entries from left to right, so a pet
// holding 686 and 687 reports 686.
constexpr std::int32_t DedicationSkills[] = {686, 687};

// Turns the ids into one script table held by a reference. The reference is taken from the top of
// the stack while the pushed value is still there; the guard is destroyed only after the return
// value has been built.
Binding::LuaRef Sequence(lua_State* L, const Ids& ids)
{
    Binding::StackGuard guard(L);
    Binding::Push(L, ids);
    return Binding::LuaRef::FromStack(L, -1);
}

// Converts template pointers one by one, leaving out null ones. The result has no gaps, so an
// entry's position may differ from its position in values.
template <class T> Tables TablesOf(lua_State* L, const std::vector<const T*>& values)
{
    Tables out;
    for (const T* value : values)
    {
        if (value != nullptr)
        {
            out.push_back(LuaHelper::ObjectToLua(L, *value));
        }
    }
    return out;
}

// The values of an optional map of records, in the map's order, as tables.
template <class Map> Tables RecordTables(lua_State* L, const std::optional<Map>& records)
{
    // Stays empty when the record has no such map, so scripts can loop over the result without
    // checking for nil.
    Tables out;
    if (records)
    {
        for (const auto& [id, record] : *records)
        {
            // An id can be present with a null record; such an entry is skipped, not turned into
            // nil.
            if (record)
            {
                out.push_back(LuaHelper::ObjectToLua(L, *record));
            }
        }
    }
    return out;
}

// Gives callers one map to loop over whether or not Pets is set. Only a missing record is an
// error. The result is a reference to the record's own map or to the static empty one, so nothing
// is copied.
const std::map<std::int32_t, std::shared_ptr<GC_DBPetData>>& PetsOrFail()
{
    static const std::map<std::int32_t, std::shared_ptr<GC_DBPetData>> s_None;
    const auto& pets = RecordOrFail().Pets;
    return pets ? *pets : s_None;
}

// The pets whose table the predicate accepts, in the map's order.
Tables AcceptedPets(lua_State* L, const Predicate& predicate, bool firstOnly)
{
    // Checked before the pets are read, so a nil predicate is reported even for a leader without
    // pets.
    if (!predicate)
    {
        throw std::invalid_argument("the predicate is nil");
    }
    Tables out;
    for (const auto& [id, pet] : PetsOrFail())
    {
        if (!pet)
        {
            continue;
        }
        // One table serves both the test and the result, so the accepted pet is converted only
        // once.
        Binding::LuaRef table = LuaHelper::ObjectToLua(L, *pet);
        if (LuaSystemSharedData::Accepts(predicate, table))
        {
            out.push_back(std::move(table));
            // For FindPet the loop ends at the first match, which spares later pets the conversion
            // and the script call.
            if (firstOnly)
            {
                break;
            }
        }
    }
    return out;
}

// The skill list of the pet that is out, or null when none is out, it is not held or it has no list.
const std::vector<std::int32_t>* CurrentPetSkills()
{
    const auto& record = RecordOrFail();
    // The value -1 marks that no pet is out.
    if (record.CurrentPetID == -1)
    {
        return nullptr;
    }
    // Looked up by map key. The checks run in this order so that the iterator is known to be valid
    // before the pet is read, and the pet before its skill list.
    const auto& pets = PetsOrFail();
    const auto found = pets.find(record.CurrentPetID);
    if (found == pets.end() || !found->second || !found->second->Skills)
    {
        return nullptr;
    }
    // Points into the record's own list, so use it at once and do not keep it beyond the member
    // call.
    return &*found->second->Skills;
}

// Returns the first wanted skill the current pet has, or -1. The order of wanted decides, not the
// order of the pet's list: a pet with skills 697, 12, 696 gives 696 for the blood-sacrifice list.
std::int32_t FirstHeldSkill(std::span<const std::int32_t> wanted)
{
    const auto* skills = CurrentPetSkills();
    if (skills == nullptr)
    {
        return -1;
    }
    for (const std::int32_t skill : wanted)
    {
        if (std::find(skills->begin(), skills->end(), skill) != skills->end())
        {
            return skill;
        }
    }
    return -1;
}

// Gives the enumerator's name, or the number as text when the value has no name: an unnamed 7
// becomes "7". Scripts therefore get non-empty text for new values too.
template <class E> std::string EnumText(E value)
{
    const auto number = static_cast<std::int64_t>(value);
    const auto name = Engine::Reflection::EnumInfoOf<E>().NameOf(number);
    return name ? std::string(*name) : std::to_string(number);
}

// The attribute a text names: its exact symbol, or decimal digits read as the number itself.
std::optional<std::int32_t> AttributeNamed(const std::string& name)
{
    // Symbols are tried first, so digits are only considered when no enumerator has that exact
    // name.
    if (const auto value = Engine::Reflection::EnumInfoOf<MagicAttribute>().ValueOf(name))
    {
        return static_cast<std::int32_t>(*value);
    }
    // Allows one leading minus and otherwise only digits, so "12" and "-3" pass while "+3", " 3"
    // and "3a" do not. The empty check comes first because name[0] is read afterwards.
    const bool digits = !name.empty() && std::all_of(name.begin() + (name[0] == '-' ? 1 : 0), name.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
    std::int32_t number = 0;
    // A lone "-" leaves all_of an empty range, which counts as true, so it is ruled out here.
    if (digits && name != "-")
    {
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
        // Requires the whole text to be used without error. "99999999999" does not fit in 32 bits,
        // so it names no attribute.
        if (error == std::errc() && end == name.data() + name.size())
        {
            return number;
        }
    }
    return std::nullopt;
}
} // namespace

// Quests.

Binding::LuaRef GetTaskTemplateData(lua_State* L, std::int32_t taskID)
{
    return TableOrNil(L, TaskManager::GetTaskData(taskID));
}

Tables GetDoingTasks(lua_State* L)
{
    return RecordTables(L, RecordOrFail().Tasks);
}

// Only gathers the leader's state; which quests qualify is decided by TaskManager.
Ids GetCanReceiveTasks()
{
    const auto& record = RecordOrFail();
    TaskManager::LeaderTasks leader;
    // An unset list of completed quests counts as none completed.
    leader.CompletedTaskGroups = record.CompletedTasks.value_or(std::vector<std::int32_t>{});
    if (record.Tasks)
    {
        for (const auto& [id, task] : *record.Tasks)
        {
            // Only the map key is used, so a quest counts as in progress even when its record is
            // null.
            leader.TasksInProgress.push_back(id);
        }
    }
    leader.FactionID = record.FactionID;
    leader.Level = record.Level;
    return TaskManager::GetCanReceiveTasks(leader);
}

// An unknown quest gives -1, which keeps it apart from a quest with a required level of 0. The
// rule and group lookups follow the same pattern.
std::int32_t GetTaskRequireLevel(std::int32_t taskID)
{
    const auto* task = TaskManager::GetTaskData(taskID);
    return task == nullptr ? -1 : task->RequireLevel;
}

std::int32_t GetTaskRule(std::int32_t taskID)
{
    const auto* task = TaskManager::GetTaskData(taskID);
    return task == nullptr ? -1 : task->TaskRule;
}

std::int32_t GetTaskGroupID(std::int32_t taskID)
{
    const auto* task = TaskManager::GetTaskData(taskID);
    return task == nullptr ? -1 : task->GroupID;
}

std::string GetTaskName(std::int32_t taskID)
{
    const auto* task = TaskManager::GetTaskData(taskID);
    return task == nullptr ? std::string() : task->Name;
}

// Pets.

std::map<std::int32_t, Binding::LuaRef> GetCurrentPetList(lua_State* L)
{
    // Keyed by the ids of the record's map, unlike FindAllPets, which returns a plain list. Null
    // pets are left out.
    std::map<std::int32_t, Binding::LuaRef> out;
    for (const auto& [id, pet] : PetsOrFail())
    {
        if (pet)
        {
            out[id] = LuaHelper::ObjectToLua(L, *pet);
        }
    }
    return out;
}

// Counts the map's entries without looking at them, so an entry with a null pet is included
// although GetCurrentPetList omits it.
std::int32_t GetTotalPets()
{
    return static_cast<std::int32_t>(PetsOrFail().size());
}

// Takes the first match in map order, so with several matches the lowest key wins. No match gives
// nil.
Binding::LuaRef FindPet(lua_State* L, const Predicate& predicate)
{
    Tables found = AcceptedPets(L, predicate, true);
    return found.empty() ? Binding::LuaRef() : std::move(found.front());
}

Tables FindAllPets(lua_State* L, const Predicate& predicate)
{
    return AcceptedPets(L, predicate, false);
}

// Builds a table for each pet and runs the predicate on it, just as FindAllPets does, then keeps
// only the number. Calling both does the work twice.
std::int32_t CountAllPets(lua_State* L, const Predicate& predicate)
{
    return static_cast<std::int32_t>(AcceptedPets(L, predicate, false).size());
}

Binding::LuaRef GetPetInfo(lua_State* L, std::int32_t petDbID)
{
    for (const auto& [id, pet] : PetsOrFail())
    {
        // Compares the ID stored in the pet itself, not the map key, hence the loop over the whole
        // map.
        if (pet && pet->ID == petDbID)
        {
            return LuaHelper::ObjectToLua(L, *pet);
        }
    }
    return {};
}

Binding::LuaRef GetAllPetGenerations(lua_State* L, std::int32_t petID)
{
    // The template is only needed for its GroupID, which ties the generations together.
    const auto* pet = MonsterRenderer::GetPetTemplateData(petID);
    if (pet == nullptr)
    {
        return {};
    }
    Ids ids;
    for (const auto& generation : MonsterRenderer::GetPetGenerations(pet->GroupID))
    {
        ids.push_back(generation.ID);
    }
    // Sorted so that scripts get ascending ids whatever order the renderer lists them in: 30, 10,
    // 20 becomes 10, 20, 30.
    std::sort(ids.begin(), ids.end());
    return Sequence(L, ids);
}

std::int32_t GetPetRequireLevel(std::int32_t id)
{
    const auto* pet = MonsterRenderer::GetPetTemplateData(id);
    return pet == nullptr ? -1 : pet->RequireLevel;
}

// Empty text means there is no such pet template. A template whose food type has no name gives the
// number as text, through EnumText.
std::string GetPetFoodType(std::int32_t id)
{
    const auto* pet = MonsterRenderer::GetPetTemplateData(id);
    return pet == nullptr ? std::string() : EnumText(pet->FoodType);
}

std::string GetPetRace(std::int32_t id)
{
    const auto* pet = MonsterRenderer::GetPetTemplateData(id);
    return pet == nullptr ? std::string() : EnumText(pet->Race);
}

std::string GetPetResName(std::int32_t id)
{
    return MonsterRenderer::GetPetName(id);
}

std::string GetPetModelName(std::int32_t id)
{
    return MonsterRenderer::GetPetModelName(id);
}

// The template's Avarta value is turned into a portrait sprite name by PortraitSprite, not
// returned as stored.
std::string GetPetAvata(std::int32_t id)
{
    const auto* pet = MonsterRenderer::GetPetTemplateData(id);
    return pet == nullptr ? std::string() : Engine::Templates::PortraitSprite(pet->Avarta);
}

std::int32_t CurrentPetID()
{
    const std::int32_t petID = RecordOrFail().CurrentPetID;
    // Only a real id is converted to a scene id; -1 is passed through so that scripts can still
    // test for no pet.
    return petID == -1 ? -1 : SessionData::ToPetSceneID(petID);
}

// The same object is returned on each call, even when no pet is out, so a non-null result does not
// mean there is a pet.
std::shared_ptr<Records::LuaPetData> CurrentPet()
{
    // A stateless view of whichever pet is out; one serves the whole run.
    static const auto s_Pet = std::make_shared<Records::LuaPetData>();
    return s_Pet;
}

Binding::LuaRef GetCurrentPetActiveSkills(lua_State* L)
{
    const auto* skills = CurrentPetSkills();
    if (skills == nullptr)
    {
        return {};
    }
    Ids active;
    // Keeps the order of the pet's own list while dropping skills that SkillManager does not class
    // as active.
    std::copy_if(skills->begin(), skills->end(), std::back_inserter(active), &SkillManager::IsPetActiveSkill);
    return active.empty() ? Binding::LuaRef() : Sequence(L, active);
}

std::int32_t GetBloodSacrificeSkill()
{
    return FirstHeldSkill(BloodSacrificeSkills);
}

std::int32_t GetDedicationSkill()
{
    return FirstHeldSkill(DedicationSkills);
}

// Titles, reputations, alliance icons.

Tables GetAllTitles(lua_State* L)
{
    return TablesOf(L, ReputeManager::GetAllTitles());
}

// Copies the ids out of the record; an unset list reads as empty.
Ids GetCurrentTitles()
{
    return RecordOrFail().Titles.value_or(Ids{});
}

Binding::LuaRef GetTitleData(lua_State* L, std::int32_t id)
{
    return TableOrNil(L, ReputeManager::GetTitleData(id));
}

Binding::LuaRef GetAnimatedTitle(lua_State* L, std::int32_t titleID)
{
    return TableOrNil(L, AnimatedTitleManager::GetTitle(titleID));
}

Tables GetAllReputes(lua_State* L)
{
    return TablesOf(L, ReputeManager::GetAllReputes());
}

// Returns a copy of the id-to-points map, empty when the record has none.
std::map<std::int32_t, std::int32_t> GetCurrentReputes()
{
    return RecordOrFail().Reputes.value_or(std::map<std::int32_t, std::int32_t>{});
}

Binding::LuaRef GetReputeData(lua_State* L, std::int32_t id)
{
    return TableOrNil(L, ReputeManager::GetReputeData(id));
}

// Both an unset map and an unknown id give 0, so the result cannot tell a missing reputation from
// one with no points. GetCurrentReputes shows which ids are present.
std::int32_t GetReputePoint(std::int32_t id)
{
    const auto& reputes = RecordOrFail().Reputes;
    if (!reputes)
    {
        return 0;
    }
    const auto found = reputes->find(id);
    return found == reputes->end() ? 0 : found->second;
}

Binding::LuaRef GetAllyIconData(lua_State* L, std::int32_t id)
{
    return TableOrNil(L, AnimatedTitleManager::GetAllyIconData(id));
}

Binding::LuaRef GetAllyBorderData(lua_State* L, std::int32_t id)
{
    return TableOrNil(L, AnimatedTitleManager::GetAllyBorderData(id));
}

Ids GetAllyIconIDs(bool includeInvisible)
{
    Ids ids;
    for (const auto* icon : AnimatedTitleManager::GetAllAllyIcons())
    {
        // Null icons are dropped in either mode; includeInvisible only lifts the Visible test.
        if (icon != nullptr && (includeInvisible || icon->Visible))
        {
            ids.push_back(icon->ID);
        }
    }
    return ids;
}

Ids GetAllyBorderIDs()
{
    Ids ids;
    for (const auto* border : AnimatedTitleManager::GetAllAllyBorders())
    {
        if (border != nullptr)
        {
            ids.push_back(border->ID);
        }
    }
    return ids;
}

// Faction, life abilities, attribute definitions.

Tables GetFactions(lua_State* L)
{
    return TablesOf(L, FactionManager::GetFactions());
}

Binding::LuaRef GetFactionData(lua_State* L, std::int32_t id)
{
    return TableOrNil(L, FactionManager::GetFactionData(id));
}

// An unknown faction gives an empty optional, so it stays distinct from a faction whose name is
// empty text.
std::optional<std::string> GetFactionName(std::int32_t id)
{
    const auto* faction = FactionManager::GetFactionData(id);
    return faction == nullptr ? std::nullopt : std::optional<std::string>(faction->Name);
}

Tables GetAbilities(lua_State* L)
{
    return RecordTables(L, RecordOrFail().Abilities);
}

Binding::LuaRef GetAbilityTemplateData(lua_State* L, std::int32_t id)
{
    return TableOrNil(L, AbilityManager::GetAbilityData(id));
}

// An unknown ability gives empty text, not nil, as do the description and icon lookups.
std::string GetAbilityName(std::int32_t id)
{
    const auto* ability = AbilityManager::GetAbilityData(id);
    return ability == nullptr ? std::string() : ability->Name;
}

std::string GetAbilityDescription(std::int32_t id)
{
    const auto* ability = AbilityManager::GetAbilityData(id);
    return ability == nullptr ? std::string() : ability->Description;
}

std::string GetAbilityIcon(std::int32_t id)
{
    const auto* ability = AbilityManager::GetAbilityData(id);
    return ability == nullptr ? std::string() : ability->Icon;
}

// Passes both numbers straight to AbilityManager, so the answer for an unknown ability or level is
// decided there.
std::int32_t GetAbilityLevelUpExp(std::int32_t id, std::int32_t level)
{
    return AbilityManager::GetAbilityLevelUpExp(id, level);
}

Binding::LuaRef GetAbilityRecipeTemplateData(lua_State* L, std::int32_t id)
{
    return TableOrNil(L, AbilityManager::GetRecipeData(id));
}

std::optional<std::string> GetAbilityRecipeName(std::int32_t id)
{
    const auto* recipe = AbilityManager::GetRecipeData(id);
    return recipe == nullptr ? std::nullopt : std::optional<std::string>(recipe->Name);
}

// Unknown recipes give -1 here and for the progress time, while GetAbilityRecipeName gives an
// empty optional.
std::int32_t GetAbilityRecipeRequireLevel(std::int32_t id)
{
    const auto* recipe = AbilityManager::GetRecipeData(id);
    return recipe == nullptr ? -1 : recipe->RequireAbilityLevel;
}

std::int32_t GetAbilityRecipeProgressTime(std::int32_t id)
{
    const auto* recipe = AbilityManager::GetRecipeData(id);
    return recipe == nullptr ? -1 : recipe->ProgressTime;
}

// The index is the numeric value of the attribute, not a position in a list.
Binding::LuaRef GetMagicAttributeByIndex(lua_State* L, std::int32_t attributeIndex)
{
    return TableOrNil(L, PropertyDefine::Get(static_cast<MagicAttribute>(attributeIndex)));
}

// Resolves the text to a number and then shares the index lookup, so "5" gives the same result as
// the index 5. Text that names nothing gives nil without a lookup.
Binding::LuaRef GetMagicAttributeByName(lua_State* L, const std::string& attributeName)
{
    const auto attribute = AttributeNamed(attributeName);
    return attribute ? GetMagicAttributeByIndex(L, *attribute) : Binding::LuaRef();
}

std::int32_t GetMagiAttributeID(const std::string& attributeName)
{
    return AttributeNamed(attributeName).value_or(-1);
}
} // namespace Brannock::LuaSystem::API::GameTable::Progress
