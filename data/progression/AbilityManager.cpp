/*
 * Loads the life abilities and their recipes into two maps by id and answers look-ups from them.
 * The getters hand out pointers into the store, so a pointer must not be kept across ReadData,
 * which clears both maps.
 */
#include "data/progression/AbilityManager.h"

#include <map>

#include "data/templates/TemplateRecords.h"
#include "foundation/runtime/ClientState.h"

namespace Brannock::Engine::Managers
{
namespace
{

using namespace Templates;
using Utilities::FindRecord;
using Utilities::ReadRecords;

struct AbilityStore
{
    std::map<std::int32_t, AbilityData> Abilities;
    std::map<std::int32_t, AbilityRecipeData> AbilityRecipes;
};

AbilityStore& Store()
{
    return Utilities::ClientState::Store<AbilityStore>();
}

} // namespace

void AbilityManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    AbilityStore& store = Store();
    store.Abilities.clear();
    ReadRecords<AbilityData>(bundle, "Abilities", "Ability", store.Abilities, Utilities::RecordID);
    // Cleared only once the abilities are in: a failure in "Abilities" leaves the previous recipes
    // untouched.
    store.AbilityRecipes.clear();
    ReadRecords<AbilityRecipeData>(bundle, "AbilityRecipes", "Recipe", store.AbilityRecipes, Utilities::RecordID);
}

const AbilityData* AbilityManager::GetAbilityData(std::int32_t id)
{
    return FindRecord(Store().Abilities, id);
}

const AbilityRecipeData* AbilityManager::GetRecipeData(std::int32_t id)
{
    return FindRecord(Store().AbilityRecipes, id);
}

std::int32_t AbilityManager::GetAbilityLevelUpExp(std::int32_t id, std::int32_t level)
{
    const AbilityData* ability = GetAbilityData(id);
    // Either step may miss, the ability or its level. A row may hold 0, so absence needs the
    // separate value -1.
    const auto* row = ability != nullptr ? FindRecord(ability->LevelUpExps, level) : nullptr;
    return row != nullptr ? row->RequireExp : -1;
}

} // namespace Brannock::Engine::Managers
