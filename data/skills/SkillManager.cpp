/*
 * Holds the registry of skill templates and answers look-ups on it. ReadData parses four documents
 * into the maps of one SkillStore, which every getter fetches again through Store. The property
 * tables must be loaded before the skills, because parsing a skill calls back into
 * GetSharedSkillPropertyData. Most getters return raw pointers that do not own the record, so a
 * caller must not delete them or count on them after the record has been replaced. The two
 * predicates build on GetSkillData.
 */
#include "data/skills/SkillManager.h"

#include "data/settings/GameSetting.h"

#include "data/skills/AutoSkillData.h"
#include "data/skills/SkillData.h"
#include "data/skills/SkillFx.h"
#include "data/skills/SkillPropertyData.h"
#include "data/templates/TemplateReader.h"
#include "data/templates/TemplateRecords.h"
#include "foundation/runtime/ClientState.h"

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Brannock::Engine::Managers
{
namespace
{

using namespace Templates;
using Utilities::TemplateReader;

// std::less<> lets these maps be searched with a std::string_view without building a std::string
// for each look-up.
template <class Record> using ByName = std::map<std::string, std::shared_ptr<const Record>, std::less<>>;
template <class Record> using ById = std::map<std::int32_t, std::shared_ptr<const Record>>;

// The three effect kinds have separate maps, so one ResName can exist in each of them without a
// clash.
struct SkillStore
{
    ByName<SkillPropertyData> SkillProperties;
    ById<AutoSkillData> AutoSkills;
    ById<SkillData> Skills;
    ByName<SkillFx> SkillFxs;
    ByName<SkillMeshFx> SkillMeshFxs;
    ByName<SkillFxChainingLine> SkillChainingLineFxs;
};

SkillStore& Store()
{
    return Utilities::ClientState::Store<SkillStore>();
}

// Returns a borrowed pointer, or null for an absent key. The decltype expression is never
// evaluated, so it is fine for an empty map.
template <class Map, class Key> auto Find(const Map& map, const Key& key) -> decltype(map.begin()->second.get())
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.get();
}

// Parses every record element of the document into the map, keyed by `key`.
template <class Record, class Map, class Key>
void ReadRecords(const pugi::xml_node& root, const char* element, Map& map, Key key)
{
    // Visits only direct children with this element name; other elements are passed over silently.
    for (const pugi::xml_node& child : root.children(element))
    {
        auto record = std::make_shared<const Record>(Record::Parse(child));
        // The key is taken before the call, because function arguments have no fixed evaluation
        // order and the record might already be moved from when the key is read.
        auto recordKey = key(*record);
        Utilities::StoreRecord(map, std::move(recordKey), std::move(record));
    }
}

} // namespace

void SkillManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    SkillStore& store = Store();
    // One generic lambda serves all three effect types, as each has a ResName.
    const auto byName = [](const auto& record) { return record.ResName; };

    const Utilities::XmlDocumentPtr properties = TemplateReader::ReadDocument(bundle, "SkillProperties");
    ReadRecords<SkillPropertyData>(properties->document_element(), "Skill", store.SkillProperties,
                                   [](const SkillPropertyData& table) { return table.Name; });

    // Loading this before the properties would raise no error, but skills would get a null
    // PropertyData or a table from an earlier load.
    const Utilities::XmlDocumentPtr skills = TemplateReader::ReadDocument(bundle, "Skills");
    ReadRecords<SkillData>(skills->document_element(), "Skill", store.Skills,
                           [](const SkillData& skill) { return skill.ID; });

    const Utilities::XmlDocumentPtr autoSkills = TemplateReader::ReadDocument(bundle, "AutoSkills");
    ReadRecords<AutoSkillData>(autoSkills->document_element(), "Skill", store.AutoSkills,
                               [](const AutoSkillData& skill) { return skill.ID; });

    const Utilities::XmlDocumentPtr fxs = TemplateReader::ReadDocument(bundle, "Fxs");
    // The node is only a handle into the document, so fxs has to stay alive until the last of the
    // three reads.
    const pugi::xml_node root = fxs->document_element();
    ReadRecords<SkillFx>(root, "Fx", store.SkillFxs, byName);
    ReadRecords<SkillMeshFx>(root, "MeshFx", store.SkillMeshFxs, byName);
    ReadRecords<SkillFxChainingLine>(root, "ChainingLineFx", store.SkillChainingLineFxs, byName);
}

const SkillData* SkillManager::GetSkillData(std::int32_t id)
{
    return Find(Store().Skills, id);
}

const SkillPropertyData* SkillManager::GetSkillPropertyData(std::string_view propertyName)
{
    return Find(Store().SkillProperties, propertyName);
}

// Does not use Find, which would give up the shared ownership that SkillData needs to hold on to
// its table.
std::shared_ptr<const SkillPropertyData> SkillManager::GetSharedSkillPropertyData(std::string_view propertyName)
{
    const auto& map = Store().SkillProperties;
    const auto found = map.find(propertyName);
    return found == map.end() ? nullptr : found->second;
}

const AutoSkillData* SkillManager::GetAutoSkillData(std::int32_t id)
{
    return Find(Store().AutoSkills, id);
}

const SkillFx* SkillManager::GetSkillFx(std::string_view resName)
{
    if (const SkillFx* plain = Find(Store().SkillFxs, resName))
    {
        return plain;
    }
    // The result is typed as the base, but the object is a SkillMeshFx; since SkillFx has a
    // virtual destructor, dynamic_cast can tell the two apart.
    return Find(Store().SkillMeshFxs, resName);
}

const SkillFxChainingLine* SkillManager::GetSkillChainingLineFx(std::string_view resName)
{
    return Find(Store().SkillChainingLineFxs, resName);
}

bool SkillManager::IsPetActiveSkill(std::int32_t skillID)
{
    const SkillData* skill = GetSkillData(skillID);
    return skill != nullptr && skill->Type == SkillType::PetActive;
}

bool SkillManager::IsSkillRequireTarget(std::int32_t skillID)
{
    const SkillData* skill = GetSkillData(skillID);
    if (skill == nullptr)
    {
        return false;
    }
    // Checked before the style, so a pet skill aimed at its owner needs no target even when its
    // style is MeleeSingleTarget.
    if (skill->Type == SkillType::PetActive && skill->TargetType == TargetType::Owner)
    {
        return false;
    }
    switch (skill->Style)
    {
    case SkillStyle::MeleeSingleTarget:
    case SkillStyle::RangedSingleTarget:
    case SkillStyle::RangedSingleTargetChaining:
        return true;
    // Only the first row of the table is searched for the puppet attribute, and the empty test
    // must come before front(). A target is required only if that attribute is absent and the
    // setting for choosing positions is off.
    case SkillStyle::MultipleTargetsAroundPosition:
    {
        // A skill cast at a puppet needs no target; without a table it is taken as not cast at one.
        const bool atPuppet = skill->PropertyData != nullptr && !skill->PropertyData->PropertyByLevels.empty() &&
                              skill->PropertyData->PropertyByLevels.front().ContainsKey(
                                  Utilities::MagicAttribute::magic_activate_at_puppet);
        return !atPuppet && !Logic::GameSetting::ActivelyChoosePositionForDirectionalSkills();
    }
    case SkillStyle::MultipleTargetsAroundTarget:
    case SkillStyle::SingleTargetBuff:
        return true;
    // Covers None, Trap, Mark, Blink, MultipleTargetsBuff and both styles around the caster. A
    // newly added style also lands here and counts as needing no target until it gets its own
    // case.
    default:
        return false;
    }
}

} // namespace Brannock::Engine::Managers
