/*
 * Loads the item documents of an asset bundle into one shared store and answers look-ups from it.
 * ReadData works in a fixed order: sets first, then items, which add their ids to the sets they
 * name, then the value tables, with the equipment sets sorted in between. Each document is read
 * inside a wrapper that adds its name to a failure. The getters depend on a finished load and
 * answer null, 0 or -1 when they find nothing. Pointers they return belong to the store and must
 * not be kept across another load.
 */
#include "data/items/ItemManager.h"

#include "data/templates/TemplateException.h"
#include "data/templates/TemplateReader.h"
#include "data/templates/TemplateRecords.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>

namespace Brannock::Engine::Managers
{
namespace
{

using Templates::DartConfigData;
using Templates::DragonTattooConfigData;
using Templates::EquipEnhanceData;
using Templates::EquipIdentifyValuesData;
using Templates::SoulConfigData;
using Utilities::TemplateReader;

// Sets are held through non-const pointers because reading items appends to their Equips; items
// and tables are const once stored. The table pointers are null until ReadData assigns them, which
// is why the getters test them.
struct ItemStore
{
    std::map<std::int32_t, std::shared_ptr<const ItemManager::ItemData>> Items;
    std::map<std::int32_t, std::shared_ptr<ItemManager::EquipSetData>> EquipSets;
    std::map<std::int32_t, std::shared_ptr<ItemManager::PetEquipSetData>> PetEquipSets;
    std::shared_ptr<const EquipIdentifyValuesData> EquipIdentifyData;
    std::shared_ptr<const EquipEnhanceData> EquipEnhances;
    std::shared_ptr<const SoulConfigData> SoulConfig;
    std::shared_ptr<const DartConfigData> DartConfig;
    std::shared_ptr<const DragonTattooConfigData> DragonTattooConfig;
};

// The store lives in ClientState, not in a global of this unit. ReadItems and the getters fetch it
// again through this function and rely on getting the store that ReadData fills.
ItemStore& Store()
{
    return Utilities::ClientState::Store<ItemStore>();
}

// Runs one step of the load; a failure is raised again naming the step's document.
template <class Step> void RunStep(const char* document, Step step)
{
    // Exceptions derived from std::exception are caught; others pass through. The new exception
    // keeps the old message but not the old type. For Gems the text passed on begins "Loading
    // Items/Gems.xml failed: ".
    try
    {
        step();
    }
    catch (const std::exception& failure)
    {
        throw Utilities::TemplateException(std::string("Loading Items/") + document + ".xml failed: " + failure.what());
    }
}

// Each record element of the document, in document order.
template <class Visit>
void ForEachRecord(const Utilities::AssetBundlePtr& bundle, const char* document, const char* element, Visit visit)
{
    // This pointer keeps the document alive for the whole loop. Nodes are only handles into it, so
    // visit must copy what it needs and keep no node.
    const Utilities::XmlDocumentPtr xml = TemplateReader::ReadDocument(bundle, document);
    for (const pugi::xml_node& child : xml->document_element().children(element))
    {
        visit(child);
    }
}

// The members already added to the sets of one document, so that adding one is no search through its set.
class SetMembers
{
public:
    // Appends in order of first arrival, at the cost of one hash look-up. It knows only the
    // members added through this object, so one instance has to serve the whole document.
    void Add(std::vector<std::int32_t>& equips, std::int32_t setID, std::int32_t itemID)
    {
        // An item listed twice (a later template of the same id) is one member.
        const std::uint64_t key =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(setID)) << 32) | static_cast<std::uint32_t>(itemID);
        // The key holds the set id in the upper 32 bits and the item id in the lower: set 3 with
        // item 7 gives 12884901895. The casts to uint32_t stop a negative item id from spreading
        // its sign bits into the set half. insert reports true only for a new pair.
        if (m_Added.insert(key).second)
        {
            equips.push_back(itemID);
        }
    }

private:
    std::unordered_set<std::uint64_t> m_Added;
};

// Adds the items of one document to the shared map without clearing it, so ReadData can call it
// once per kind.
void ReadItems(const Utilities::AssetBundlePtr& bundle, const char* document, const char* element,
               ItemManager::ItemData::ItemType type)
{
    Utilities::BKDebug::Log(std::string("Loading Items/") + document + ".xml");
    RunStep(document,
            [&]
            {
                SetMembers members;
                ForEachRecord(bundle, document, element,
                              [&](const pugi::xml_node& child)
                              {
                                  auto item = std::make_shared<ItemManager::ItemData>(
                                      ItemManager::ItemData::Parse(child, type));
                                  // Both ids are taken before the std::move below, which leaves
                                  // item empty.
                                  const std::int32_t id = item->ID;
                                  // Kinds without a pet-equipment part get 0 and so skip the set
                                  // look-up below.
                                  const std::int32_t setID = item->PetEquipData ? item->PetEquipData->SetID : 0;
                                  Utilities::StoreRecord(Store().Items, id, std::move(item));
                                  if (setID > 0)
                                  {
                                      // PetEquipSets must be loaded by now. An item that names an
                                      // unknown set is still stored but joins no set.
                                      const auto set = Store().PetEquipSets.find(setID);
                                      if (set != Store().PetEquipSets.end())
                                      {
                                          members.Add(set->second->Equips, setID, id);
                                      }
                                  }
                              });
            });
}

// For documents whose root element is one whole table, not a list of records. The result is never
// null, since a failure throws. That throw also skips the caller's assignment, so the store keeps
// the table it had before.
template <class Table>
std::shared_ptr<const Table> ReadTable(const Utilities::AssetBundlePtr& bundle, const char* document)
{
    Utilities::BKDebug::Log(std::string("Loading Items/") + document + ".xml");
    std::shared_ptr<const Table> table;
    RunStep(document,
            [&]
            {
                const Utilities::XmlDocumentPtr xml = TemplateReader::ReadDocument(bundle, document);
                table = std::make_shared<const Table>(Table::Parse(xml->document_element()));
            });
    return table;
}

// Takes a pointer so that an unloaded table can be passed as null. An absent key gives 0 too, so
// callers cannot tell a missing level from one whose Exp is 0.
template <class Map> std::int32_t LevelValue(const Map* map, std::int32_t key)
{
    if (map == nullptr)
    {
        return 0;
    }
    const auto found = map->find(key);
    return found == map->end() ? 0 : found->second.Exp;
}

std::int32_t ValueAtLevel(const std::vector<std::int32_t>* values, std::int32_t level)
{
    // Levels count from 1: with the values 5, 8, 12, level 3 gives 12 and level 4 gives 0. Level 0
    // needs the first test, because it would pass the size test and then index before the first
    // element.
    if (level <= 0 || values == nullptr || values->size() < static_cast<std::size_t>(level))
    {
        return 0;
    }
    return (*values)[static_cast<std::size_t>(level - 1)];
}

} // namespace

// A failing step ends the load with its exception: what earlier steps stored stays in place and
// later steps do not run.
void ItemManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    ItemStore& store = Store();

    // Sets are loaded before items because the Equips step looks them up to add members; in the
    // other order no item would find its set.
    store.EquipSets.clear();
    RunStep("EquipSets",
            [&]
            {
                ForEachRecord(bundle, "EquipSets", "Set",
                              [&](const pugi::xml_node& child)
                              {
                                  auto set = std::make_shared<EquipSetData>(EquipSetData::Parse(child));
                                  const std::int32_t id = set->ID;
                                  Utilities::StoreRecord(store.EquipSets, id, std::move(set));
                              });
            });

    store.PetEquipSets.clear();
    std::puts("Loading Items/PetEquipSets.xml");
    RunStep("PetEquipSets",
            [&]
            {
                ForEachRecord(bundle, "PetEquipSets", "Set",
                              [&](const pugi::xml_node& child)
                              {
                                  auto set = std::make_shared<PetEquipSetData>(PetEquipSetData::Parse(child));
                                  const std::int32_t id = set->ID;
                                  Utilities::StoreRecord(store.PetEquipSets, id, std::move(set));
                              });
            });

    // Cleared once, before the first item document. The four ReadItems calls below add to the same
    // map, so it must not be cleared between them.
    store.Items.clear();
    Utilities::BKDebug::Log("Loading Items/Equips.xml");
    RunStep("Equips",
            [&]
            {
                SetMembers members;
                ForEachRecord(bundle, "Equips", "Equip",
                              [&](const pugi::xml_node& child)
                              {
                                  // Looked at aside from the reading rules' look-ups, which then read the
                                  // record in its own order; without a Name the record's read names it.
                                  if (child.attribute("Name").value() == UnusedItemName)
                                  {
                                      // Leaves before parsing, so the record is neither stored nor
                                      // added to a set, and its other attributes are not checked.
                                      return;
                                  }
                                  auto item =
                                      std::make_shared<ItemData>(ItemData::Parse(child, ItemData::ItemType::Equip));
                                  const std::int32_t id = item->ID;
                                  // Parse with ItemType::Equip always fills EquipData, so no test
                                  // is needed. The value has to be read before item is moved away.
                                  const std::int32_t setID = item->EquipData->SetID;
                                  Utilities::StoreRecord(store.Items, id, std::move(item));
                                  // Ids below 1 mean no set. Members are appended in document
                                  // order for now; the order by line is made after the items are
                                  // loaded.
                                  if (setID >= 1)
                                  {
                                      const auto set = store.EquipSets.find(setID);
                                      if (set != store.EquipSets.end())
                                      {
                                          members.Add(set->second->Equips, setID, id);
                                      }
                                  }
                              });
            });

    // The PetEquips call depends on PetEquipSets being filled above; the other three kinds touch
    // no set.
    ReadItems(bundle, "Items", "Item", ItemData::ItemType::CommonItem);
    ReadItems(bundle, "Gems", "Gem", ItemData::ItemType::Gem);
    ReadItems(bundle, "Medicines", "Medicine", ItemData::ItemType::Medicine);
    ReadItems(bundle, "PetEquips", "PetEquip", ItemData::ItemType::PetEquip);

    store.EquipIdentifyData = ReadTable<EquipIdentifyValuesData>(bundle, "EquipIdentifyValues");
    store.EquipEnhances = ReadTable<EquipEnhanceData>(bundle, "EquipEnhance");

    // Sorting has to wait for the items, because it looks up each member's line in the store.
    // Pet-equipment sets are not sorted.
    for (auto& [id, set] : store.EquipSets)
    {
        SortSetMembers(set->Equips);
    }

    store.SoulConfig = ReadTable<SoulConfigData>(bundle, "SoulConfig");
    store.DartConfig = ReadTable<DartConfigData>(bundle, "DartConfig");
    store.DragonTattooConfig = ReadTable<DragonTattooConfigData>(bundle, "DragonTattooConfig");
}

void ItemManager::SortSetMembers(std::vector<std::int32_t>& equips)
{
    // Each member's line is looked up once. A member without an equipment template has no line; it sorts
    // after every member that has one.
    struct Member
    {
        std::int32_t ItemID;
        bool HasLine;
        std::int32_t Line;
    };
    std::vector<Member> members;
    members.reserve(equips.size());
    for (const std::int32_t itemID : equips)
    {
        const ItemData* item = GetItemData(itemID);
        const bool hasLine = item != nullptr && item->EquipData.has_value();
        members.push_back(
            {itemID, hasLine, hasLine ? static_cast<std::int32_t>(item->EquipData->SetAttributeLine) : 0});
    }
    // The sort is stable so that members with equal lines, and those without a line, keep their
    // earlier order.
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b)
                     {
                         if (!a.HasLine || !b.HasLine)
                         {
                             // True only when a has a line and b has none. Two members without a
                             // line give false both ways and so count as equal, as a valid
                             // ordering requires. The 0 stored as their Line is never compared.
                             return a.HasLine && !b.HasLine;
                         }
                         return a.Line < b.Line;
                     });
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        equips[i] = members[i].ItemID;
    }
}

// Null means the id is unknown. The pointer is borrowed from the store, and ReadData clears the
// map, so look the item up again after a reload.
const ItemManager::ItemData* ItemManager::GetItemData(std::int32_t itemID)
{
    const auto& items = Store().Items;
    const auto found = items.find(itemID);
    return found == items.end() ? nullptr : found->second.get();
}

// Takes an item id, not a set id, and goes from the item through its SetID to the set. Null covers
// three cases: an unknown item, an item that is not equipment, and a SetID with no loaded set.
const ItemManager::EquipSetData* ItemManager::GetEquipSetData(std::int32_t itemID)
{
    const ItemData* item = GetItemData(itemID);
    if (item == nullptr || !item->EquipData)
    {
        return nullptr;
    }
    const auto& sets = Store().EquipSets;
    const auto found = sets.find(item->EquipData->SetID);
    return found == sets.end() ? nullptr : found->second.get();
}

// Follows the same path through the separate map of pet sets. Ordinary equipment gives null here,
// even if its SetID equals the id of a pet set.
const ItemManager::PetEquipSetData* ItemManager::GetPetEquipSetData(std::int32_t itemID)
{
    const ItemData* item = GetItemData(itemID);
    if (item == nullptr || !item->PetEquipData)
    {
        return nullptr;
    }
    const auto& sets = Store().PetEquipSets;
    const auto found = sets.find(item->PetEquipData->SetID);
    return found == sets.end() ? nullptr : found->second.get();
}

// The result points into the table held by the store, so it must not outlive a reload, which
// replaces that table. Null means no table or no entry for the level.
const Templates::EquipEnhanceData::EnhanceData* ItemManager::GetEquipEnhanceData(std::int32_t enhanceLevel)
{
    const auto& table = Store().EquipEnhances;
    if (!table)
    {
        return nullptr;
    }
    const auto found = table->Data.find(enhanceLevel);
    return found == table->Data.end() ? nullptr : &found->second;
}

// The rate must match a key exactly: one that falls between two entries gives 0, not the nearer
// entry's value.
std::int32_t ItemManager::GetEquipIdentifyValue(std::int32_t rate)
{
    const auto& table = Store().EquipIdentifyData;
    if (!table)
    {
        return 0;
    }
    const auto found = table->Data.find(rate);
    return found == table->Data.end() ? 0 : found->second.Value;
}

std::int32_t ItemManager::GetSoulLevelUpExp(std::int32_t level)
{
    const auto& table = Store().SoulConfig;
    // The table is tested before the address of its member is taken, since going through an empty
    // pointer would be undefined. LevelValue then turns null into 0.
    return LevelValue(table ? &table->LevelUpExps : nullptr, level);
}

std::int32_t ItemManager::GetDartLevelUpExp(std::int32_t level)
{
    const auto& table = Store().DartConfig;
    // Works as for souls but on the dart table; an unloaded table and an unlisted level both give
    // 0.
    return LevelValue(table ? &table->LevelUpExps : nullptr, level);
}

// Finds the generation by visualID, then searches its entries for the series and level. Every miss
// gives -1, so callers must test for that before using the result as a resource id.
std::int32_t ItemManager::GetSoulModelID(std::int32_t visualID, SoulSeries series, std::int32_t fusionLevel)
{
    const auto& table = Store().SoulConfig;
    if (!table)
    {
        return -1;
    }
    const auto found = table->Generations.find(visualID);
    if (found == table->Generations.end())
    {
        return -1;
    }
    for (const auto& entry : found->second.Series)
    {
        // Both values must match, and the first such entry wins. An unlisted fusionLevel gives -1,
        // not the model of the nearest level.
        if (entry.Series == series && entry.Level == fusionLevel)
        {
            return entry.ResID;
        }
    }
    return -1;
}

std::int32_t ItemManager::GetSoulExtensionPropertyValue(SoulProperty property, std::int32_t level)
{
    const auto& table = Store().SoulConfig;
    if (!table)
    {
        return 0;
    }
    const auto found = table->Properties.find(property);
    // An unknown property is passed on as null, so ValueAtLevel handles it together with levels
    // outside the list, and the answer is 0 in both cases.
    return ValueAtLevel(found == table->Properties.end() ? nullptr : &found->second.ValueByLevels, level);
}

std::int32_t ItemManager::GetDragonTattooExtensionPropertyValue(DragonTattooProperties property, std::int32_t level)
{
    const auto& table = Store().DragonTattooConfig;
    if (!table)
    {
        return 0;
    }
    const auto found = table->Properties.find(property);
    // The list is indexed by level minus one inside ValueAtLevel, so the first entry of Values
    // belongs to level 1.
    return ValueAtLevel(found == table->Properties.end() ? nullptr : &found->second.Values, level);
}

} // namespace Brannock::Engine::Managers
