/*
 * Holds the factions by id and serves them singly, as a list, or through a test for a faction
 * skill. ReadData empties and refills the map, so pointers from the getters must be fetched again
 * after it.
 */
#include "data/progression/FactionManager.h"

#include "data/templates/InsertionOrderedMap.h"

#include <algorithm>

#include "data/templates/TemplateRecords.h"
#include "foundation/runtime/ClientState.h"

namespace Brannock::Engine::Managers
{
namespace
{

using namespace Templates;
using Utilities::ReadRecords;

struct FactionStore
{
    // Keeps reading order, which GetFactions exposes: ids read as 3, 1, 2 are listed that way, not
    // sorted.
    Utilities::InsertionOrderedMap<std::int32_t, FactionData> Factions;
};

FactionStore& Store()
{
    return Utilities::ClientState::Store<FactionStore>();
}

} // namespace

void FactionManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    FactionStore& store = Store();
    store.Factions.Clear();
    ReadRecords<FactionData>(bundle, "Factions", "Faction", store.Factions, Utilities::RecordID);
}

const FactionData* FactionManager::GetFactionData(std::int32_t id)
{
    return Store().Factions.Find(id);
}

std::vector<const FactionData*> FactionManager::GetFactions()
{
    std::vector<const FactionData*> factions;
    for (const auto& [id, faction] : Store().Factions)
    {
        // The binding is a reference, so this is the address of the stored faction, not of a loop
        // copy.
        factions.push_back(&faction);
    }
    return factions;
}

bool FactionManager::IsFactionSkill(std::int32_t factionID, std::int32_t skillID)
{
    const FactionData* faction = GetFactionData(factionID);
    return faction != nullptr &&
           std::find(faction->F1Skills.begin(), faction->F1Skills.end(), skillID) != faction->F1Skills.end();
}

} // namespace Brannock::Engine::Managers
