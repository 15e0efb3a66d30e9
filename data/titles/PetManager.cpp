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

// Keys widened to 32 bits.
constexpr auto ById = [](const auto& record) { return static_cast<std::int32_t>(record.ID); };

} // namespace

void PetManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    ReadRecords<PetTitleData>(bundle, "PetTitles", "Title", Store().PetTitles, ById);
}

const PetTitleData* PetManager::GetTitle(std::int32_t id)
{
    return Store().PetTitles.Find(id);
}

} // namespace Brannock::Engine::Managers
