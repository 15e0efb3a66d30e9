/*
 * Reads the text titles of pets into a map held by ClientState and finds them there by ID, so
 * GetTitle has nothing to return until ReadData has run.
 */
#include "data/titles/PetManager.h"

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

struct PetStore
{
    InsertionOrderedMap<std::int32_t, PetTitleData> PetTitles;
};

PetStore& Store()
{
    return Utilities::ClientState::Store<PetStore>();
}

} // namespace

void PetManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    ReadRecords<PetTitleData>(bundle, "PetTitles", "Title", Store().PetTitles, Utilities::RecordID);
}

const PetTitleData* PetManager::GetTitle(std::int32_t id)
{
    return Store().PetTitles.Find(id);
}

} // namespace Brannock::Engine::Managers
