/*
 * Lets scripts read the leader's progress and the templates behind it. Owned state, such as
 * running quests, pets, titles and reputation points, comes from the leader's record at each call,
 * and a missing record ends that call with an error. Template lookups go by id to the managers and
 * the monster renderer and do not read the record. Structured results are converted to Lua tables,
 * which is why those functions take the Lua state, while numbers and names are returned directly.
 * AddProgressMembers binds all of this to script names, together with a few senders of the event
 * processor.
 */
#pragma once

// The Game table's members on the leader's quests, pets, titles, reputations, alliance icons, faction,
// life abilities and attribute definitions.

#include "events/TCPGameEventProcessor.h"
#include "script/lua/LuaBinding.h"
#include "script/lua/LuaFunction.h"
#include "script_api/records/ViewRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::API::GameTable::Progress
{
using Predicate = std::optional<Binding::LuaFunction>;
using Tables = std::vector<Binding::LuaRef>;
using Ids = std::vector<std::int32_t>;

// Quests.
[[nodiscard]] Binding::LuaRef GetTaskTemplateData(lua_State* L, std::int32_t taskID);
// One table for each quest in the record, ordered by map key; the keys themselves are not part of
// the list.
[[nodiscard]] Tables GetDoingTasks(lua_State* L);
// The quests the leader can take now, lowest required level first.
[[nodiscard]] Ids GetCanReceiveTasks();
// -1 when the quest has no template.
[[nodiscard]] std::int32_t GetTaskRequireLevel(std::int32_t taskID);
[[nodiscard]] std::int32_t GetTaskRule(std::int32_t taskID);
[[nodiscard]] std::int32_t GetTaskGroupID(std::int32_t taskID);
// Empty text when the quest has no template, so test the template itself to tell an unknown quest
// from an unnamed one.
[[nodiscard]] std::string GetTaskName(std::int32_t taskID);

// Pets.
[[nodiscard]] std::map<std::int32_t, Binding::LuaRef> GetCurrentPetList(lua_State* L);
// The size of the record's pet map, 0 when the record has none.
[[nodiscard]] std::int32_t GetTotalPets();
// The three predicate members run the script function on a table for each pet, and throw if the
// predicate is nil.
[[nodiscard]] Binding::LuaRef FindPet(lua_State* L, const Predicate& predicate);
[[nodiscard]] Tables FindAllPets(lua_State* L, const Predicate& predicate);
[[nodiscard]] std::int32_t CountAllPets(lua_State* L, const Predicate& predicate);
// Expects the pet's own database id, not the scene id that CurrentPetID gives. Returns nil when
// the leader has no such pet.
[[nodiscard]] Binding::LuaRef GetPetInfo(lua_State* L, std::int32_t petDbID);
// Takes a template id, not the id of an owned pet. Returns the ids of the templates in its group,
// or nil for an unknown template.
[[nodiscard]] Binding::LuaRef GetAllPetGenerations(lua_State* L, std::int32_t petID);
// -1 for an unknown template.
[[nodiscard]] std::int32_t GetPetRequireLevel(std::int32_t id);
[[nodiscard]] std::string GetPetFoodType(std::int32_t id);
[[nodiscard]] std::string GetPetRace(std::int32_t id);
// The two name lookups return whatever the renderer gives for the id, with no check of their own.
[[nodiscard]] std::string GetPetResName(std::int32_t id);
[[nodiscard]] std::string GetPetModelName(std::int32_t id);
[[nodiscard]] std::string GetPetAvata(std::int32_t id);
// The scene id of the pet that is out, or -1 when none is.
[[nodiscard]] std::int32_t CurrentPetID();
[[nodiscard]] std::shared_ptr<Records::LuaPetData> CurrentPet();
// nil, not an empty sequence, when the pet has no active skill.
[[nodiscard]] Binding::LuaRef GetCurrentPetActiveSkills(lua_State* L);
// -1 when no pet is out or the pet has neither grade of the skill; otherwise the skill id itself.
// The dedication lookup behaves alike.
[[nodiscard]] std::int32_t GetBloodSacrificeSkill();
[[nodiscard]] std::int32_t GetDedicationSkill();

// Titles, reputations, alliance icons.
[[nodiscard]] Tables GetAllTitles(lua_State* L);
// Ids only; pass one to GetTitleData for its template.
[[nodiscard]] Ids GetCurrentTitles();
[[nodiscard]] Binding::LuaRef GetTitleData(lua_State* L, std::int32_t id);
// Read from the animated titles, a separate set from the one GetTitleData uses, so the ids of one
// do not serve for the other.
[[nodiscard]] Binding::LuaRef GetAnimatedTitle(lua_State* L, std::int32_t titleID);
[[nodiscard]] Tables GetAllReputes(lua_State* L);
[[nodiscard]] std::map<std::int32_t, std::int32_t> GetCurrentReputes();
[[nodiscard]] Binding::LuaRef GetReputeData(lua_State* L, std::int32_t id);
// 0 when the leader has no entry for this reputation.
[[nodiscard]] std::int32_t GetReputePoint(std::int32_t id);
[[nodiscard]] Binding::LuaRef GetAllyIconData(lua_State* L, std::int32_t id);
[[nodiscard]] Binding::LuaRef GetAllyBorderData(lua_State* L, std::int32_t id);
// Pass true to include icons that are not marked visible. Borders have no such filter.
[[nodiscard]] Ids GetAllyIconIDs(bool includeInvisible);
[[nodiscard]] Ids GetAllyBorderIDs();

// Faction, life abilities, attribute definitions.
[[nodiscard]] Tables GetFactions(lua_State* L);
[[nodiscard]] Binding::LuaRef GetFactionData(lua_State* L, std::int32_t id);
// An empty optional for an unknown faction.
[[nodiscard]] std::optional<std::string> GetFactionName(std::int32_t id);
// The abilities in the leader's record, not all those that exist as templates.
[[nodiscard]] Tables GetAbilities(lua_State* L);
[[nodiscard]] Binding::LuaRef GetAbilityTemplateData(lua_State* L, std::int32_t id);
[[nodiscard]] std::string GetAbilityName(std::int32_t id);
[[nodiscard]] std::string GetAbilityDescription(std::int32_t id);
[[nodiscard]] std::string GetAbilityIcon(std::int32_t id);
[[nodiscard]] std::int32_t GetAbilityLevelUpExp(std::int32_t id, std::int32_t level);
[[nodiscard]] Binding::LuaRef GetAbilityRecipeTemplateData(lua_State* L, std::int32_t id);
// An empty optional for an unknown recipe, where the ability name lookup gives empty text.
[[nodiscard]] std::optional<std::string> GetAbilityRecipeName(std::int32_t id);
[[nodiscard]] std::int32_t GetAbilityRecipeRequireLevel(std::int32_t id);
[[nodiscard]] std::int32_t GetAbilityRecipeProgressTime(std::int32_t id);
[[nodiscard]] Binding::LuaRef GetMagicAttributeByIndex(lua_State* L, std::int32_t attributeIndex);
// Accepts an attribute's exact symbol or its number written in digits; other text gives nil.
[[nodiscard]] Binding::LuaRef GetMagicAttributeByName(lua_State* L, const std::string& attributeName);
// The attribute a symbol names exactly (or its decimal digits), -1 when none.
[[nodiscard]] std::int32_t GetMagiAttributeID(const std::string& attributeName);
} // namespace Brannock::LuaSystem::API::GameTable::Progress

namespace Brannock::LuaSystem::API::GameTable
{
// The quoted names are the script interface and must stay the same when a C++ function is renamed.
// A new member needs its declaration above and one entry in this chain.
template <class Builder> void AddProgressMembers(Builder& table)
{
    using namespace Progress;
    // Function binds something scripts call, and Property something they read as a field.
    // CurrentPetID and CurrentPet are the only properties and have no setter. The two
    // GetMagicAttribute functions share one script name, so a script may pass either an index or
    // text.
    table.template Function<&Game::Network::TCPGameEventProcessor::SendAbandonTask>("SendAbandonTask")
        .template Function<&GetTaskTemplateData>("GetTaskTemplateData")
        .template Function<&GetDoingTasks>("GetDoingTasks")
        .template Function<&GetCanReceiveTasks>("GetCanReceiveTasks")
        .template Function<&GetTaskRequireLevel>("GetTaskRequireLevel")
        .template Function<&GetTaskRule>("GetTaskRule")
        .template Function<&GetTaskGroupID>("GetTaskGroupID")
        .template Function<&GetTaskName>("GetTaskName")
        .template Function<&Game::Network::TCPGameEventProcessor::SendGetPetList>("SendGetPetList")
        .template Function<&GetCurrentPetList>("GetCurrentPetList")
        .template Function<&GetTotalPets>("GetTotalPets")
        .template Function<&FindPet>("FindPet")
        .template Function<&FindAllPets>("FindAllPets")
        .template Function<&CountAllPets>("CountAllPets")
        .template Function<&GetPetInfo>("GetPetInfo")
        .template Function<&GetAllPetGenerations>("GetAllPetGenerations")
        .template Function<&GetPetRequireLevel>("GetPetRequireLevel")
        .template Function<&GetPetFoodType>("GetPetFoodType")
        .template Function<&GetPetRace>("GetPetRace")
        .template Function<&GetPetResName>("GetPetResName")
        .template Function<&GetPetModelName>("GetPetModelName")
        .template Function<&GetPetAvata>("GetPetAvata")
        .template Property<&CurrentPetID>("CurrentPetID")
        .template Property<&CurrentPet>("CurrentPet")
        .template Function<&GetCurrentPetActiveSkills>("GetCurrentPetActiveSkills")
        .template Function<&GetBloodSacrificeSkill>("GetBloodSacrificeSkill")
        .template Function<&GetDedicationSkill>("GetDedicationSkill")
        .template Function<&GetAllTitles>("GetAllTitles")
        .template Function<&GetCurrentTitles>("GetCurrentTitles")
        .template Function<&GetTitleData>("GetTitleData")
        .template Function<&Game::Network::TCPGameEventProcessor::SendChangeCurrentTitle>("SendChangeCurrentTitle")
        .template Function<&GetAnimatedTitle>("GetAnimatedTitle")
        .template Function<&GetAllReputes>("GetAllReputes")
        .template Function<&GetCurrentReputes>("GetCurrentReputes")
        .template Function<&GetReputeData>("GetReputeData")
        .template Function<&GetReputePoint>("GetReputePoint")
        .template Function<&GetAllyIconData>("GetAllyIconData")
        .template Function<&GetAllyBorderData>("GetAllyBorderData")
        .template Function<&GetAllyIconIDs>("GetAllyIconIDs")
        .template Function<&GetAllyBorderIDs>("GetAllyBorderIDs")
        .template Function<&GetFactions>("GetFactions")
        .template Function<&GetFactionData>("GetFactionData")
        .template Function<&GetFactionName>("GetFactionName")
        .template Function<&GetAbilities>("GetAbilities")
        .template Function<&GetAbilityTemplateData>("GetAbilityTemplateData")
        .template Function<&GetAbilityName>("GetAbilityName")
        .template Function<&GetAbilityDescription>("GetAbilityDescription")
        .template Function<&GetAbilityIcon>("GetAbilityIcon")
        .template Function<&GetAbilityLevelUpExp>("GetAbilityLevelUpExp")
        .template Function<&GetAbilityRecipeTemplateData>("GetAbilityRecipeTemplateData")
        .template Function<&GetAbilityRecipeName>("GetAbilityRecipeName")
        .template Function<&GetAbilityRecipeRequireLevel>("GetAbilityRecipeRequireLevel")
        .template Function<&GetAbilityRecipeProgressTime>("GetAbilityRecipeProgressTime")
        .template Function<&GetMagicAttributeByIndex, &GetMagicAttributeByName>("GetMagicAttribute")
        .template Function<&GetMagiAttributeID>("GetMagiAttributeID");
}
} // namespace Brannock::LuaSystem::API::GameTable
