/*
 * Loads role and pet animated titles and ally icons and borders from a bundle, and answers
 * look-ups in them. The maps sit in one store that is fetched from ClientState at each call, so
 * the class holds no data itself. ReadData has to run before the getters can find anything. It
 * also empties the maps, so pointers taken from the getters should not be kept across another
 * read.
 */
#include "data/titles/AnimatedTitleManager.h"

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

struct AnimatedTitleStore
{
    InsertionOrderedMap<std::int32_t, AnimatedTitle> Titles;
    InsertionOrderedMap<std::int32_t, PetAnimatedTitleData> PetAnimatedTitles;
    InsertionOrderedMap<std::int32_t, AllyIconData> AllyIcons;
    InsertionOrderedMap<std::int32_t, AllyIconBorderData> AllyBorders;
};

AnimatedTitleStore& Store()
{
    return Utilities::ClientState::Store<AnimatedTitleStore>();
}

} // namespace

void AnimatedTitleManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    AnimatedTitleStore& store = Store();
    store.Titles.Clear();
    ReadRecords<AnimatedTitle>(bundle, "AnimatedTitles", "AnimatedTitle", store.Titles, Utilities::RecordID);
    store.PetAnimatedTitles.Clear();
    // These records have no ID. Their key is the savvy value, hence the lambda in place of
    // RecordID.
    ReadRecords<PetAnimatedTitleData>(bundle, "PetAnimatedTitles", "AnimatedTitle", store.PetAnimatedTitles,
                                      [](const PetAnimatedTitleData& title) { return title.Savvy; });
    store.AllyBorders.Clear();
    store.AllyIcons.Clear();
    // Icons and borders share this document, so it is read once and has to stay alive through both
    // passes below.
    const Utilities::XmlDocumentPtr ally = Utilities::TemplateReader::ReadDocument(bundle, "AllyTitles");
    ReadRecords<AllyIconData>(ally->document_element(), "Icon", store.AllyIcons, Utilities::RecordID);
    ReadRecords<AllyIconBorderData>(ally->document_element(), "Border", store.AllyBorders, Utilities::RecordID);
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
    return SelectRecords<AllyIconData>(Store().AllyIcons, Utilities::AnyRecord);
}

std::vector<const AllyIconBorderData*> AnimatedTitleManager::GetAllAllyBorders()
{
    return SelectRecords<AllyIconBorderData>(Store().AllyBorders, Utilities::AnyRecord);
}

} // namespace Brannock::Engine::Managers
