/*
 * Keeps reputations and text titles in two maps of one store held by ClientState. ReadData fills
 * them from two documents; the other methods just read them, by ID, as full lists or through a
 * predicate given by the caller.
 */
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
using Utilities::SelectRecords;

struct ReputeStore
{
    InsertionOrderedMap<std::int32_t, ReputeData> Reputes;
    InsertionOrderedMap<std::int32_t, TitleData> RoleTitles;
};

ReputeStore& Store()
{
    return Utilities::ClientState::Store<ReputeStore>();
}

} // namespace

void ReputeManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    ReadRecords<ReputeData>(bundle, "RoleReputes", "Repute", Store().Reputes, Utilities::RecordID);
    ReadRecords<TitleData>(bundle, "RoleTitles", "Title", Store().RoleTitles, Utilities::RecordID);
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
    return SelectRecords<ReputeData>(Store().Reputes, Utilities::AnyRecord);
}

std::vector<const TitleData*> ReputeManager::GetAllTitles()
{
    return SelectRecords<TitleData>(Store().RoleTitles, Utilities::AnyRecord);
}

// Stops at the first match in map order, so a predicate that fits several titles yields the
// earliest stored one, and null means that none fits. An empty std::function throws as soon as
// there is a title to test.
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

std::vector<const TitleData*> ReputeManager::FindAllTitles(const TitlePredicate& predicate)
{
    return SelectRecords<TitleData>(Store().RoleTitles, predicate);
}

} // namespace Brannock::Engine::Managers
