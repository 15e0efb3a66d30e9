/*
 * Loads and serves abilities, recipes, books, book costs and factions from one shared store. Each
 * manager's ReadData clears and refills only its own part, so the three can load in any order, and
 * reloading one leaves the pointers handed out by the others valid. Pointers into a reloaded part
 * must be fetched again.
 */
#include "data/progression/AbilityManager.h"
#include "data/progression/BookManager.h"
#include "data/progression/FactionManager.h"

#include "data/templates/InsertionOrderedMap.h"
#include "data/templates/TemplateRecords.h"
#include "foundation/runtime/ClientState.h"

#include <algorithm>
#include <map>
#include <optional>

namespace Brannock::Engine::Managers
{
namespace
{

using namespace Templates;
using Utilities::ReadRecords;

struct ProgressionStore
{
    std::map<std::int32_t, AbilityData> Abilities;
    std::map<std::int32_t, AbilityRecipeData> AbilityRecipes;
    std::map<std::int32_t, BookData> Books;
    // An empty optional means that no cost document has been stored, which differs from a stored
    // table without books.
    std::optional<BookLevelUpCostData> BookLevelUpCost;
    // The only part whose reading order is exposed, through GetFactions; the others are looked up
    // by key alone.
    Utilities::InsertionOrderedMap<std::int32_t, FactionData> Factions;
};

ProgressionStore& Store()
{
    return Utilities::ClientState::Store<ProgressionStore>();
}

using Utilities::FindRecord;

// Gives ReadRecords the key to store a record under; generic, so that it serves all four record
// types read here.
constexpr auto ById = [](const auto& record) { return record.ID; };

} // namespace

void AbilityManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    ProgressionStore& store = Store();
    store.Abilities.clear();
    ReadRecords<AbilityData>(bundle, "Abilities", "Ability", store.Abilities, ById);
    // Stands after the abilities' reading on purpose: if that throws, the former recipes remain.
    store.AbilityRecipes.clear();
    ReadRecords<AbilityRecipeData>(bundle, "AbilityRecipes", "Recipe", store.AbilityRecipes, ById);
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
    // An ability with rows for levels 1 to 3 has no row for level 5, so asking for 5 gives -1, as
    // does an unknown id.
    const auto* row = ability != nullptr ? FindRecord(ability->LevelUpExps, level) : nullptr;
    return row != nullptr ? row->RequireExp : -1;
}

void BookManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    ProgressionStore& store = Store();
    store.Books.clear();
    ReadRecords<BookData>(bundle, "Books", "Book", store.Books, ById);
    const Utilities::XmlDocumentPtr costs = Utilities::TemplateReader::ReadDocument(bundle, "BookLevelUpCost");
    // The old table is replaced only when the new one is complete; if reading or parsing throws,
    // the new books stand beside the old costs.
    store.BookLevelUpCost = BookLevelUpCostData::Parse(costs->document_element());
}

const BookData* BookManager::GetBookData(std::int32_t id)
{
    return FindRecord(Store().Books, id);
}

const BookLevelUpCostData::CostData* BookManager::GetBookLevelUpCostData(std::int32_t id, std::int32_t level)
{
    const BookData* book = GetBookData(id);
    const std::optional<BookLevelUpCostData>& costs = Store().BookLevelUpCost;
    // Both are dereferenced below, so either miss has to end the look-up here.
    if (book == nullptr || !costs)
    {
        return nullptr;
    }
    // The book's Type bridges the two documents: id to Type, Type to table, level to row.
    const auto* table = FindRecord(costs->Books, book->Type);
    return table != nullptr ? FindRecord(table->CostByLevel, level) : nullptr;
}

void FactionManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    ProgressionStore& store = Store();
    // Without this, factions that are no longer in the bundle would stay listed.
    store.Factions.Clear();
    ReadRecords<FactionData>(bundle, "Factions", "Faction", store.Factions, ById);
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
        factions.push_back(&faction);
    }
    return factions;
}

bool FactionManager::IsFactionSkill(std::int32_t factionID, std::int32_t skillID)
{
    const FactionData* faction = GetFactionData(factionID);
    // The null test must come first: an unknown faction gives false before its skills are touched.
    return faction != nullptr &&
           std::find(faction->F1Skills.begin(), faction->F1Skills.end(), skillID) != faction->F1Skills.end();
}

} // namespace Brannock::Engine::Managers
