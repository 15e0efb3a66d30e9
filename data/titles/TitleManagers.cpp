/*
 * Implements the animated title, pet title and reputation managers over one shared store, which
 * ClientState holds and Store() fetches at each call. The three ReadData methods fill different
 * maps, so their order does not matter, but each has to run before its own getters find anything.
 * Results are pointers to the stored records, not copies.
 */
#include "data/titles/AnimatedTitleManager.h"
#include "data/titles/PetManager.h"
#include "data/titles/ReputeManager.h"

#include "data/templates/InsertionOrderedMap.h"
#include "data/templates/TemplateRecords.h"
#include "foundation/runtime/ClientState.h"

namespace Brannock::Engine::Managers
{
namespace
{

using namespace Templates;
using Utilities::InsertionOrderedMap;
using Utilities::ReadRecords;

// The first four maps belong to AnimatedTitleManager, PetTitles to PetManager and the last two to
// ReputeManager. No manager touches the maps of another.
struct TitleStore
{
    InsertionOrderedMap<std::int32_t, AnimatedTitle> Titles;
    InsertionOrderedMap<std::int32_t, PetAnimatedTitleData> PetAnimatedTitles;
    InsertionOrderedMap<std::int32_t, AllyIconData> AllyIcons;
    InsertionOrderedMap<std::int32_t, AllyIconBorderData> AllyBorders;
    InsertionOrderedMap<std::int32_t, PetTitleData> PetTitles;
    InsertionOrderedMap<std::int32_t, ReputeData> Reputes;
    InsertionOrderedMap<std::int32_t, TitleData> RoleTitles;
};

TitleStore& Store()
{
    return Utilities::ClientState::Store<TitleStore>();
}

// Some records hold a 16-bit ID and others a 32-bit one. Widening gives the maps one key type and
// loses nothing.
constexpr auto ById = [](const auto& record) { return static_cast<std::int32_t>(record.ID); };

// Callers name Record, while the other two types are deduced. The result follows the map's order
// and is empty when nothing matches.
template <class Record, class Map, class Predicate>
std::vector<const Record*> Select(const Map& map, const Predicate& predicate)
{
    std::vector<const Record*> records;
    for (const auto& [key, record] : map)
    {
        if (predicate(record))
        {
            records.push_back(&record);
        }
    }
    return records;
}

constexpr auto Any = [](const auto&) { return true; };

} // namespace

void AnimatedTitleManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    TitleStore& store = Store();
    store.Titles.Clear();
    ReadRecords<AnimatedTitle>(bundle, "AnimatedTitles", "AnimatedTitle", store.Titles, ById);
    store.PetAnimatedTitles.Clear();
    // Keyed by savvy, as these records have no ID for ById to read.
    ReadRecords<PetAnimatedTitleData>(bundle, "PetAnimatedTitles", "AnimatedTitle", store.PetAnimatedTitles,
                                      [](const PetAnimatedTitleData& title) { return title.Savvy; });
    // Both maps are emptied before the document is read, so if that read throws they stay empty
    // and hold no old records.
    store.AllyBorders.Clear();
    store.AllyIcons.Clear();
    // Must outlive both passes, because the elements they walk belong to this document.
    const Utilities::XmlDocumentPtr ally = Utilities::TemplateReader::ReadDocument(bundle, "AllyTitles");
    ReadRecords<AllyIconData>(ally->document_element(), "Icon", store.AllyIcons, ById);
    ReadRecords<AllyIconBorderData>(ally->document_element(), "Border", store.AllyBorders, ById);
}

const AnimatedTitle* AnimatedTitleManager::GetTitle(std::int32_t id)
{
    return Store().Titles.Find(id);
}

const PetAnimatedTitleData* AnimatedTitleManager::GetPetTitle(std::int32_t savvy)
{
    return Store().PetAnimatedTitles.Find(savvy);
}

const AllyIconData* AnimatedTitleManager::GetAllyIconData(std::int32_t id)
{
    return Store().AllyIcons.Find(id);
}

const AllyIconBorderData* AnimatedTitleManager::GetAllyBorderData(std::int32_t id)
{
    return Store().AllyBorders.Find(id);
}

std::vector<const AllyIconData*> AnimatedTitleManager::GetAllAllyIcons()
{
    return Select<AllyIconData>(Store().AllyIcons, Any);
}

std::vector<const AllyIconBorderData*> AnimatedTitleManager::GetAllAllyBorders()
{
    return Select<AllyIconBorderData>(Store().AllyBorders, Any);
}

void PetManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    ReadRecords<PetTitleData>(bundle, "PetTitles", "Title", Store().PetTitles, ById);
}

const PetTitleData* PetManager::GetTitle(std::int32_t id)
{
    return Store().PetTitles.Find(id);
}

void ReputeManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    ReadRecords<ReputeData>(bundle, "RoleReputes", "Repute", Store().Reputes, ById);
    ReadRecords<TitleData>(bundle, "RoleTitles", "Title", Store().RoleTitles, ById);
}

const ReputeData* ReputeManager::GetReputeData(std::int32_t id)
{
    return Store().Reputes.Find(id);
}

const TitleData* ReputeManager::GetTitleData(std::int32_t id)
{
    return Store().RoleTitles.Find(id);
}

std::vector<const ReputeData*> ReputeManager::GetAllReputes()
{
    return Select<ReputeData>(Store().Reputes, Any);
}

std::vector<const TitleData*> ReputeManager::GetAllTitles()
{
    return Select<TitleData>(Store().RoleTitles, Any);
}

// Returns at the first match in map order, or null after trying all titles. It does not go through
// Select, which would test the whole map before returning.
const TitleData* ReputeManager::FindTitle(const TitlePredicate& predicate)
{
    for (const auto& [id, title] : Store().RoleTitles)
    {
        if (predicate(title))
        {
            return &title;
        }
    }
    return nullptr;
}

// The caller's predicate takes the place of Any, so each title is tested once and all matches are
// kept.
std::vector<const TitleData*> ReputeManager::FindAllTitles(const TitlePredicate& predicate)
{
    return Select<TitleData>(Store().RoleTitles, predicate);
}

} // namespace Brannock::Engine::Managers
