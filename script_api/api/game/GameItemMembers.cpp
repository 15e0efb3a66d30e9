// Game members on the leader's owned items and the item templates.
#include "script_api/api/game/GameItemMembers.h"

#include "data/items/ItemManager.h"
#include "events/TCPGameEventProcessor.h"
#include "script/LuaHelper.h"
#include "script_api/api/game/GameMembers.h"

#include <algorithm>
#include <stdexcept>

namespace Brannock::LuaSystem::API::GameTable::Items
{
namespace
{
using Engine::Managers::ItemManager;
using Engine::Templates::ItemData;
using Engine::Utilities::MagicAttribute;
using Game::Network::Data::DBItemData;
using Records::LuaItemData;

// The 64-bit type matters in GetFakeItemData, where it widens the product: 600 hours are
// 2,160,000,000 ms, already beyond a 32-bit integer.
constexpr std::int64_t MillisecondsPerHour = 3600000;
// A pet equipment previewed as owned is whole.
constexpr std::int32_t PetEquipDurability = 255;

// For members that have no sensible answer without a template. Members that give a default for an
// unknown id call ItemManager::GetItemData themselves and test for null.
const ItemData& TemplateOrFail(std::int32_t itemID)
{
    const ItemData* item = ItemManager::GetItemData(itemID);
    if (item == nullptr)
    {
        throw std::runtime_error("there is no item template " + std::to_string(itemID));
    }
    return *item;
}

// A missing leader record throws, but a record without an item map counts as owning nothing. The
// empty map is static because the function returns a reference, which must stay valid after the
// return.
const std::map<std::int32_t, std::shared_ptr<DBItemData>>& OwnedOrFail()
{
    static const std::map<std::int32_t, std::shared_ptr<DBItemData>> s_None;
    const auto& items = RecordOrFail().Items;
    return items ? *items : s_None;
}

// Adds up quantities and not entries: stacks of 20 and 5 give 25. Null entries are skipped before
// the predicate sees them.
template <class Wanted> std::int32_t SumQuantity(Wanted wanted)
{
    std::int32_t total = 0;
    for (const auto& [id, item] : OwnedOrFail())
    {
        if (item && wanted(*item))
        {
            total += item->Quantity;
        }
    }
    return total;
}

// Accepts a medicine that restores either a fixed amount or a percentage, provided it targets the
// user. An unknown id or an item that is no medicine gives false.
bool IsMedicineFor(std::int32_t itemID, MagicAttribute value, MagicAttribute percent)
{
    const ItemData* item = ItemManager::GetItemData(itemID);
    if (item == nullptr || !item->MedicineData ||
        item->MedicineData->TargetType != ItemData::MedicineBaseData::MedicineTargetType::Self)
    {
        return false;
    }
    const auto& properties = item->MedicineData->Properties;
    return properties.contains(value) || properties.contains(percent);
}

// Flattens the template's attribute list into a map keyed by the attribute's number; if an
// attribute occurs twice, the later value replaces the earlier one.
template <class Attributes> LuaItemData::IntMap AttributesOf(const Attributes& attributes)
{
    LuaItemData::IntMap out;
    for (const auto& entry : attributes)
    {
        out[static_cast<std::int32_t>(entry.Attribute)] = entry.Value;
    }
    return out;
}
} // namespace

// RecordOrFail is called for its exception alone: without a leader record the script gets an error
// before the shared data is asked. The next three queries begin with the same guard.
ItemMap GetItems()
{
    (void)RecordOrFail();
    return LuaSystemSharedData::GetItems();
}

ItemMap FindItems(const Predicate& predicate)
{
    (void)RecordOrFail();
    return LuaSystemSharedData::FindItems(predicate);
}

std::shared_ptr<LuaItemData> FindItem(const Predicate& predicate)
{
    (void)RecordOrFail();
    return LuaSystemSharedData::FindItem(predicate);
}

ItemMap GetItemsAtSite(std::int32_t site)
{
    (void)RecordOrFail();
    return LuaSystemSharedData::GetItemsAtSite(site);
}

// Returns a new object built from the owned item. An unknown id or a null entry gives null, while
// a missing leader record throws.
std::shared_ptr<LuaItemData> GetItemData(std::int32_t dbID)
{
    const auto& items = OwnedOrFail();
    const auto found = items.find(dbID);
    return found == items.end() || !found->second ? nullptr : std::make_shared<LuaItemData>(*found->second);
}

// Scans all owned items in order of their map key, so if two claimed the same place, the one with
// the lower key would be returned.
std::shared_ptr<LuaItemData> GetItemAtSite(std::int32_t site, std::int32_t pos)
{
    for (const auto& [id, item] : OwnedOrFail())
    {
        if (item && item->Site == site && item->Position == pos)
        {
            return std::make_shared<LuaItemData>(*item);
        }
    }
    return nullptr;
}

std::int32_t GetTotalItems(std::int32_t bagSite, std::int32_t itemID)
{
    return SumQuantity([&](const DBItemData& item) { return item.Site == bagSite && item.ItemID == itemID; });
}

// The same sum as GetTotalItems with the two arguments in the opposite order; swapping them by
// mistake still compiles, since both are plain integers.
std::int32_t CountItem(std::int32_t itemID, std::int32_t site)
{
    return GetTotalItems(site, itemID);
}

// Each bag entry with a positive quantity takes one slot, whatever its stack size. Without an item
// map the answer is 0 and not BagSlots, so unknown contents count as no room, and the lower bound
// keeps an overfull bag from giving a negative number.
std::int32_t GetFreeBagSpace()
{
    const auto& items = RecordOrFail().Items;
    if (!items)
    {
        return 0;
    }
    const auto used = std::count_if(
        items->begin(), items->end(),
        [](const auto& entry) { return entry.second && entry.second->Site == BagSite && entry.second->Quantity > 0; });
    return std::max<std::int32_t>(0, BagSlots - static_cast<std::int32_t>(used));
}

// Calls the connection's sender directly and not through the GameHooks. Nothing is returned, so
// the script learns no outcome from this call.
void PickUpItemFromItemPack(std::int32_t itemPackID, std::int32_t slotIndex, std::int32_t usingAuto)
{
    Game::Network::TCPGameEventProcessor::SendPickUpItemFromItemPack(itemPackID, slotIndex, usingAuto);
}

// An unknown id is passed on to TableOrNil as a null pointer and does not throw, as it would in
// GetItemName. The set and enhancement getters further down work the same way.
Binding::LuaRef GetItemTemplateData(lua_State* L, std::int32_t itemID)
{
    return TableOrNil(L, ItemManager::GetItemData(itemID));
}

std::string GetItemName(std::int32_t itemID)
{
    return TemplateOrFail(itemID).Name;
}

std::string GetItemIcon(std::int32_t itemID)
{
    return TemplateOrFail(itemID).Icon;
}

// Unlike the name and the icon, an unknown id gives an empty text here and not an error.
std::string GetItemExtraHint(std::int32_t itemID)
{
    const ItemData* item = ItemManager::GetItemData(itemID);
    return item == nullptr ? std::string() : item->ExtraHint;
}

std::int32_t GetItemBasePrice(std::int32_t itemID)
{
    return TemplateOrFail(itemID).BasePrice;
}

std::int32_t GetItemBuyPrice(std::int32_t itemID)
{
    return TemplateOrFail(itemID).SellPrice;
}

// The order of the checks decides the answer when a template has several sections: equipment wins
// over gem, then common item, medicine and pet equipment. A common item with ScriptID -1 is
// "CommonItem" and with any other value "ScriptItem". An unknown id and a template with none of
// these sections both read "Undefined".
std::string GetItemType(std::int32_t itemID)
{
    const ItemData* item = ItemManager::GetItemData(itemID);
    if (item == nullptr)
    {
        return "Undefined";
    }
    if (item->EquipData)
    {
        return "Equip";
    }
    if (item->GemData)
    {
        return "Gem";
    }
    if (item->CommonItemData)
    {
        return item->CommonItemData->ScriptID == -1 ? "CommonItem" : "ScriptItem";
    }
    if (item->MedicineData)
    {
        return "Medicine";
    }
    if (item->PetEquipData)
    {
        return "PetEquip";
    }
    return "Undefined";
}

// The stack size comes from the common section first and then from the medicine section; anything
// else, such as equipment or a gem, counts as one per stack.
std::int32_t GetItemMaxStack(std::int32_t itemID)
{
    const ItemData& item = TemplateOrFail(itemID);
    if (item.CommonItemData)
    {
        return item.CommonItemData->Stack;
    }
    return item.MedicineData ? item.MedicineData->Stack : 1;
}

// An unknown id is not throwable, but a known item with neither a common nor a medicine section
// is, so equipment and gems without those sections give true. IsItemSellable follows the same
// pattern.
bool IsItemThrowable(std::int32_t itemID)
{
    const ItemData* item = ItemManager::GetItemData(itemID);
    if (item == nullptr)
    {
        return false;
    }
    if (item->CommonItemData)
    {
        return item->CommonItemData->Throwable;
    }
    return item->MedicineData ? item->MedicineData->Throwable : true;
}

bool IsItemSellable(std::int32_t itemID)
{
    const ItemData* item = ItemManager::GetItemData(itemID);
    if (item == nullptr)
    {
        return false;
    }
    if (item->CommonItemData)
    {
        return item->CommonItemData->Sellable;
    }
    return item->MedicineData ? item->MedicineData->Sellable : true;
}

// Differs from the two checks above in that an unknown id throws. A common item qualifies by
// either flag and a gem by being universal; every other kind gives true.
bool IsItemSellToShopWithBoundMoney(std::int32_t itemID)
{
    const ItemData& item = TemplateOrFail(itemID);
    if (item.CommonItemData)
    {
        return item.CommonItemData->Bound || item.CommonItemData->BoundMoney;
    }
    return item.GemData ? item.GemData->IsUniversal : true;
}

bool IsHPMedicine(std::int32_t itemID)
{
    return IsMedicineFor(itemID, MagicAttribute::magic_replenish_hp, MagicAttribute::magic_replenish_hp_p);
}

bool IsMPMedicine(std::int32_t itemID)
{
    return IsMedicineFor(itemID, MagicAttribute::magic_replenish_mp, MagicAttribute::magic_replenish_mp_p);
}

// Returns 0 for an item that is not equipment, so a script cannot tell that from a stored 0, while
// an unknown id throws. The star, level and type getters below share this rule.
std::int32_t GetEquipVisualID(std::int32_t itemID)
{
    const ItemData& item = TemplateOrFail(itemID);
    return item.EquipData ? item.EquipData->VisualID : 0;
}

std::int32_t GetEquipStar(std::int32_t itemID)
{
    const ItemData& item = TemplateOrFail(itemID);
    return item.EquipData ? item.EquipData->Star : 0;
}

std::int32_t GetEquipLevel(std::int32_t itemID)
{
    const ItemData& item = TemplateOrFail(itemID);
    return item.EquipData ? item.EquipData->Level : 0;
}

std::int32_t GetEquipType(std::int32_t itemID)
{
    const ItemData& item = TemplateOrFail(itemID);
    return item.EquipData ? item.EquipData->EquipPoint : 0;
}

std::int32_t GetPetEquipType(std::int32_t itemID)
{
    const ItemData& item = TemplateOrFail(itemID);
    return item.PetEquipData ? item.PetEquipData->Type : 0;
}

// Here -1 covers both an unknown id and an item that is neither equipment nor pet equipment, and
// nothing is thrown.
std::int32_t GetEquipBoundRule(std::int32_t itemID)
{
    const ItemData* item = ItemManager::GetItemData(itemID);
    if (item == nullptr)
    {
        return -1;
    }
    if (item->EquipData)
    {
        return item->EquipData->BoundRule;
    }
    return item->PetEquipData ? item->PetEquipData->BoundRule : -1;
}

// The pet section is consulted when there is no equipment section; an item with neither gives
// false.
bool CanEquipIdentified(std::int32_t itemID)
{
    const ItemData& item = TemplateOrFail(itemID);
    if (item.EquipData)
    {
        return item.EquipData->Identifiable;
    }
    return item.PetEquipData && item.PetEquipData->Identifiable;
}

std::int32_t GetGemType(std::int32_t itemID)
{
    const ItemData& item = TemplateOrFail(itemID);
    return item.GemData ? item.GemData->Type : 0;
}

std::int32_t GetGemLevel(std::int32_t itemID)
{
    const ItemData& item = TemplateOrFail(itemID);
    return item.GemData ? item.GemData->Level : 0;
}

bool IsUniversalGem(std::int32_t itemID)
{
    const ItemData& item = TemplateOrFail(itemID);
    return item.GemData && item.GemData->IsUniversal;
}

Binding::LuaRef GetEquipSet(lua_State* L, std::int32_t itemID)
{
    return TableOrNil(L, ItemManager::GetEquipSetData(itemID));
}

Binding::LuaRef GetPetEquipSet(lua_State* L, std::int32_t itemID)
{
    return TableOrNil(L, ItemManager::GetPetEquipSetData(itemID));
}

Binding::LuaRef GetEquipEnhanceData(lua_State* L, std::int32_t level)
{
    return TableOrNil(L, ItemManager::GetEquipEnhanceData(level));
}

std::int32_t GetEquipIdentifyValue(std::int32_t rate)
{
    return ItemManager::GetEquipIdentifyValue(rate);
}

std::int32_t GetDartLevelUpExp(std::int32_t level)
{
    return ItemManager::GetDartLevelUpExp(level);
}

std::int32_t GetSoulLevelUpExp(std::int32_t level)
{
    return ItemManager::GetSoulLevelUpExp(level);
}

std::int32_t GetDragonTattooExtensionPropertyValue(std::int32_t property, std::int32_t level)
{
    using Property = ItemManager::DragonTattooProperties;
    // The script passes a plain integer, so it is checked against the enum's first and last
    // members before the cast. This relies on MaxHPPercent staying first and Attack last: a
    // property added outside them would read as 0 until these bounds are moved.
    if (property < static_cast<std::int32_t>(Property::MaxHPPercent) ||
        property > static_cast<std::int32_t>(Property::Attack))
    {
        return 0;
    }
    return ItemManager::GetDragonTattooExtensionPropertyValue(static_cast<Property>(property), level);
}

std::int32_t GetSoulExtensionPropertyValue(std::int32_t property, std::int32_t level)
{
    using Property = ItemManager::SoulProperty;
    // The same check for the soul's own enum, whose range begins with Attack where the tattoo's
    // ends with it. The two sets of numbers are not interchangeable.
    if (property < static_cast<std::int32_t>(Property::Attack) ||
        property > static_cast<std::int32_t>(Property::ResistanceBreak))
    {
        return 0;
    }
    return ItemManager::GetSoulExtensionPropertyValue(static_cast<Property>(property), level);
}

std::int32_t GetSoulResID(std::int32_t soulItemID, std::int32_t soulType, std::int32_t soulLevel)
{
    const ItemData& item = TemplateOrFail(soulItemID);
    // The model is looked up by the equipment's VisualID, so a template without that section is an
    // error and not a 0.
    if (!item.EquipData)
    {
        throw std::runtime_error("item " + std::to_string(soulItemID) + " is no equipment");
    }
    return ItemManager::GetSoulModelID(item.EquipData->VisualID, static_cast<ItemManager::SoulSeries>(soulType),
                                       soulLevel);
}

// Builds a record for an item nobody owns, from its template alone. The -1 in ID, Site and
// Position marks it as having no database entry and no place, and an unknown template gives null
// and not an error.
std::shared_ptr<LuaItemData> GetFakeItemData(std::int32_t itemID, std::int32_t quantity, bool bound)
{
    const ItemData* item = ItemManager::GetItemData(itemID);
    if (item == nullptr)
    {
        return nullptr;
    }
    auto fake = std::make_shared<LuaItemData>();
    fake->ID = -1;
    fake->ItemID = item->ID;
    fake->Durability = 0;
    fake->Quantity = quantity;
    fake->Site = -1;
    fake->Position = -1;
    // The template's hours, in the milliseconds every other DurationLeft uses; -1 stays "no limit".
    fake->DurationLeft = item->DurationHour == -1 ? -1 : item->DurationHour * MillisecondsPerHour;
    fake->Bound = bound;
    // Equipment of either kind gets an engaged but empty Properties along with its base
    // attributes; other items keep Properties as constructed and a durability of 0. With both
    // sections present, the first one decides.
    if (item->EquipData)
    {
        fake->Properties.emplace();
        fake->Attributes = AttributesOf(item->EquipData->BaseAttributes);
        fake->Durability = item->EquipData->Durability;
    }
    else if (item->PetEquipData)
    {
        fake->Properties.emplace();
        fake->Attributes = AttributesOf(item->PetEquipData->BaseAttributes);
        fake->Durability = PetEquipDurability;
    }
    return fake;
}
} // namespace Brannock::LuaSystem::API::GameTable::Items
