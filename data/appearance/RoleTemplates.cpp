/*
 * Fills the appearance tables from two bundles and answers lookups by name. ReadData goes through
 * the configuration documents one after another, while ReadActionSets parses each text asset of
 * the action bundle itself. Lookups return pointers into the maps, so a later read that clears a
 * map ends the life of what was handed out from it.
 */
#include "data/appearance/RoleTemplates.h"

#include "data/templates/TemplateException.h"
#include "data/templates/TemplateReader.h"
#include "data/templates/TemplateRecords.h"

#include "stage/asset/TextAsset.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::ReadRecords;
using Utilities::TemplateReader;

// Empties the table, then reads the document's records into it by ID.
template <class Record, class Map>
void ReadTable(const Utilities::AssetBundlePtr& config, const char* document, const char* element, Map& map)
{
    // The old rows go before the document is opened, so a failed read does not bring them back.
    map.clear();
    ReadRecords<Record>(config, document, element, map, [](const Record& record) { return record.ID; });
}

} // namespace

void RoleTemplates::ReadData(const Utilities::AssetBundlePtr& config)
{
    ReadTable<CharAvarta>(config, "CharAvartas", "Avarta", Avartas);
    ReadTable<CharFace>(config, "CharFaces", "Face", Faces);
    ReadTable<CharHair>(config, "CharHairs", "Hair", Hairs);
    ReadTable<CharGear>(config, "CharGears", "Gear", Gears);

    const Utilities::XmlDocumentPtr skeletons = TemplateReader::ReadDocument(config, "CharSkeletons");
    // The node is only a handle into the document, so skeletons must stay alive while root is
    // used.
    const pugi::xml_node root = skeletons->document_element();
    ManSkeleton = CharSkeleton::Parse(TemplateReader::RequiredChild(root, "Man"));
    WomanSkeleton = CharSkeleton::Parse(TemplateReader::RequiredChild(root, "Woman"));

    ReadTable<CharWeapon>(config, "CharWeapons", "Weapon", Weapons);
    ReadTable<CharMount>(config, "CharMounts", "Mount", Mounts);
    ReadTable<CharSoul>(config, "CharSouls", "Soul", Souls);
    ReadTable<CharWing>(config, "CharWings", "Wing", Wings);
    ReadTable<CharFashionGem>(config, "CharFashionGems", "FashionGem", FashionGems);

    ManAnimations.clear();
    WomanAnimations.clear();
    const Utilities::XmlDocumentPtr animations = TemplateReader::ReadDocument(config, "RoleAnimations");
    for (const pugi::xml_node& child : animations->document_element().children("Animation"))
    {
        RoleAnimationData animation = RoleAnimationData::Parse(child);
        // The reference picks the destination map; a copy here would lose the insert.
        auto& map = animation.Sex == Game::Entities::Sex::Man ? ManAnimations : WomanAnimations;
        // The key is a separate copy, since the animation is moved into the map in the same
        // statement. A repeated name keeps the later record.
        std::string name = animation.Name;
        map[std::move(name)] = std::move(animation);
    }
}

void RoleTemplates::ReadActionSets(const Utilities::AssetBundlePtr& actionConfig)
{
    // These assets do not pass through ReadDocument, so the document name is recorded by hand,
    // first for the bundle and then for each asset.
    TemplateReader::SetLastDocumentName("Roles/Actions/ActionConfig.native3d");
    const auto assets = Utilities::AssetBundleUtils::ReadAllAssets<Stage::TextAsset>(actionConfig);
    if (!assets)
    {
        throw Utilities::TemplateException("The action-config bundle is missing or unreadable");
    }
    // Cleared only once the bundle has been read, so a missing bundle leaves the earlier sets in
    // place. A malformed asset further on leaves just the sets parsed before it.
    ActionSets.clear();
    for (const auto& asset : *assets)
    {
        if (!asset)
        {
            continue;
        }
        TemplateReader::SetLastDocumentName(asset->Name());
        pugi::xml_document document;
        const std::string_view text = asset->View();
        const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
        if (!parsed || !document.document_element())
        {
            throw Utilities::TemplateException("Action set '" + asset->Name() + "' is not well-formed XML: " +
                                               parsed.description() + " at offset " + std::to_string(parsed.offset));
        }
        // The set copies its strings out of the XML, so the document may end with this iteration.
        ActionSets[asset->Name()] = CharActionSet::Parse(asset->Name(), document.document_element());
    }
}

// Gives null for an unknown name. The pointer is valid until ReadActionSets clears the map.
const CharActionSet* RoleTemplates::GetActionSet(std::string_view name) const
{
    const auto found = ActionSets.find(name);
    return found == ActionSets.end() ? nullptr : &found->second;
}

const RoleAnimationData* RoleTemplates::GetAnimation(Game::Entities::Sex sex, std::string_view name) const
{
    // Must split the sexes just as ReadData does, or records would be sought in the wrong map.
    const auto& map = sex == Game::Entities::Sex::Man ? ManAnimations : WomanAnimations;
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace Brannock::Engine::Templates
