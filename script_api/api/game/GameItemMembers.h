/*
 * Declares the item functions that scripts reach through the Game table and supplies the template
 * that registers them. One group works on the leader's owned items; the other answers from
 * templates and is keyed by an item id or by a level, rate or property. AddItemMembers joins the
 * two by handing each function to a table builder together with its script name. Apart from two
 * constants no state is declared here. A new script member needs both a declaration and an entry
 * in that chain.
 */
#pragma once

// The Game table's members on the leader's owned items and the item templates.

#include "script/lua/LuaBinding.h"
#include "script_api/records/LuaItemData.h"
#include "script_api/shared/LuaSystemSharedData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brannock::LuaSystem::API::GameTable::Items
{
using Predicate = LuaSystemSharedData::Predicate;
using ItemMap = LuaSystemSharedData::ItemMap;

// The bag's fixed size.
inline constexpr std::int32_t BagSlots = 100;
// Sites, slots, item ids and counts are all plain std::int32_t, so the compiler cannot tell them
// apart; using this name for the bag's site keeps a bare 10 out of calls.
inline constexpr std::int32_t BagSite = 10;

// Owned items.
[[nodiscard]] ItemMap GetItems();
// A Predicate can be built from a Lua function, as GetSkillsWhere does, so a search may run script
// code on the items it tests. This form returns a map and FindItem a single pointer, so look for
// emptiness in the first and null in the second.
[[nodiscard]] ItemMap FindItems(const Predicate& predicate);
[[nodiscard]] std::shared_ptr<Records::LuaItemData> FindItem(const Predicate& predicate);
[[nodiscard]] ItemMap GetItemsAtSite(std::int32_t site);
// Takes a dbID where the template functions below take an itemID; both are std::int32_t, so
// passing one for the other still compiles.
[[nodiscard]] std::shared_ptr<Records::LuaItemData> GetItemData(std::int32_t dbID);
[[nodiscard]] std::shared_ptr<Records::LuaItemData> GetItemAtSite(std::int32_t site, std::int32_t pos);
// The site comes first here and last in CountItem, and a swapped call compiles. For item 500 at
// site 10, write GetTotalItems(10, 500) but CountItem(500, 10).
[[nodiscard]] std::int32_t GetTotalItems(std::int32_t bagSite, std::int32_t itemID);
[[nodiscard]] std::int32_t CountItem(std::int32_t itemID, std::int32_t site);
// Never below 0: a bag that somehow lists more than its slots is full, not "minus one free".
[[nodiscard]] std::int32_t GetFreeBagSpace();
// Called for its effect, so it returns nothing and carries no [[nodiscard]]. usingAuto is a
// std::int32_t rather than a bool, so callers pass a number.
void PickUpItemFromItemPack(std::int32_t itemPackID, std::int32_t slotIndex, std::int32_t usingAuto);

// Templates.
[[nodiscard]] Binding::LuaRef GetItemTemplateData(lua_State* L, std::int32_t itemID);
[[nodiscard]] std::string GetItemName(std::int32_t itemID);
[[nodiscard]] std::string GetItemIcon(std::int32_t itemID);
[[nodiscard]] std::string GetItemExtraHint(std::int32_t itemID);
[[nodiscard]] std::int32_t GetItemBasePrice(std::int32_t itemID);
[[nodiscard]] std::int32_t GetItemBuyPrice(std::int32_t itemID);
[[nodiscard]] std::string GetItemType(std::int32_t itemID);
[[nodiscard]] std::int32_t GetItemMaxStack(std::int32_t itemID);
[[nodiscard]] bool IsItemThrowable(std::int32_t itemID);
[[nodiscard]] bool IsItemSellable(std::int32_t itemID);
[[nodiscard]] bool IsItemSellToShopWithBoundMoney(std::int32_t itemID);
[[nodiscard]] bool IsHPMedicine(std::int32_t itemID);
[[nodiscard]] bool IsMPMedicine(std::int32_t itemID);
[[nodiscard]] std::int32_t GetEquipVisualID(std::int32_t itemID);
[[nodiscard]] std::int32_t GetEquipStar(std::int32_t itemID);
[[nodiscard]] std::int32_t GetEquipLevel(std::int32_t itemID);
[[nodiscard]] std::int32_t GetEquipType(std::int32_t itemID);
[[nodiscard]] std::int32_t GetPetEquipType(std::int32_t itemID);
[[nodiscard]] std::int32_t GetEquipBoundRule(std::int32_t itemID);
[[nodiscard]] bool CanEquipIdentified(std::int32_t itemID);
[[nodiscard]] std::int32_t GetGemType(std::int32_t itemID);
[[nodiscard]] std::int32_t GetGemLevel(std::int32_t itemID);
[[nodiscard]] bool IsUniversalGem(std::int32_t itemID);
// The Lua state is a parameter because the result is a Lua value, which has to be created in some
// state.
[[nodiscard]] Binding::LuaRef GetEquipSet(lua_State* L, std::int32_t itemID);
[[nodiscard]] Binding::LuaRef GetPetEquipSet(lua_State* L, std::int32_t itemID);
// From here to GetSoulExtensionPropertyValue the arguments are levels, rates or properties, not
// item ids.
[[nodiscard]] Binding::LuaRef GetEquipEnhanceData(lua_State* L, std::int32_t level);
[[nodiscard]] std::int32_t GetEquipIdentifyValue(std::int32_t rate);
[[nodiscard]] std::int32_t GetDartLevelUpExp(std::int32_t level);
[[nodiscard]] std::int32_t GetSoulLevelUpExp(std::int32_t level);
[[nodiscard]] std::int32_t GetDragonTattooExtensionPropertyValue(std::int32_t property, std::int32_t level);
[[nodiscard]] std::int32_t GetSoulExtensionPropertyValue(std::int32_t property, std::int32_t level);
// Three arguments of one type, in the order item, type, level; the compiler accepts them in any
// order.
[[nodiscard]] std::int32_t GetSoulResID(std::int32_t soulItemID, std::int32_t soulType, std::int32_t soulLevel);
// A template shown as an owned item, for previews; DurationLeft in milliseconds like an owned item's.
[[nodiscard]] std::shared_ptr<Records::LuaItemData> GetFakeItemData(std::int32_t itemID, std::int32_t quantity,
                                                                    bool bound);
} // namespace Brannock::LuaSystem::API::GameTable::Items

namespace Brannock::LuaSystem::API::GameTable
{
// Builder stays a template parameter, so this header needs no builder definition. It must offer a
// Function member template that takes a function pointer as its template argument and a name as
// its call argument, and returns something the next call can chain on. The using-directive sits
// inside the body to keep the Items names out of including files.
template <class Builder> void AddItemMembers(Builder& table)
{
    using namespace Items;
    // Builder is a dependent type, so without the template keyword the < after Function would be
    // parsed as less-than. The string is the name scripts see and is independent of the C++
    // identifier: renaming a function leaves scripts alone as long as its string stays.
    table.template Function<&GetItems>("GetItems")
        .template Function<&FindItems>("FindItems")
        .template Function<&FindItem>("FindItem")
        .template Function<&GetItemsAtSite>("GetItemsAtSite")
        .template Function<&GetItemData>("GetItemData")
        .template Function<&GetItemAtSite>("GetItemAtSite")
        .template Function<&GetTotalItems>("GetTotalItems")
        .template Function<&CountItem>("CountItem")
        .template Function<&GetFreeBagSpace>("GetFreeBagSpace")
        .template Function<&PickUpItemFromItemPack>("PickUpItemFromItemPack")
        .template Function<&GetItemTemplateData>("GetItemTemplateData")
        .template Function<&GetItemName>("GetItemName")
        .template Function<&GetItemIcon>("GetItemIcon")
        .template Function<&GetItemExtraHint>("GetItemExtraHint")
        .template Function<&GetItemBasePrice>("GetItemBasePrice")
        .template Function<&GetItemBuyPrice>("GetItemBuyPrice")
        .template Function<&GetItemType>("GetItemType")
        .template Function<&GetItemMaxStack>("GetItemMaxStack")
        .template Function<&IsItemThrowable>("IsItemThrowable")
        .template Function<&IsItemSellable>("IsItemSellable")
        .template Function<&IsItemSellToShopWithBoundMoney>("IsItemSellToShopWithBoundMoney")
        .template Function<&IsHPMedicine>("IsHPMedicine")
        .template Function<&IsMPMedicine>("IsMPMedicine")
        .template Function<&GetEquipVisualID>("GetEquipVisualID")
        .template Function<&GetEquipStar>("GetEquipStar")
        .template Function<&GetEquipLevel>("GetEquipLevel")
        .template Function<&GetEquipType>("GetEquipType")
        .template Function<&GetPetEquipType>("GetPetEquipType")
        .template Function<&GetEquipBoundRule>("GetEquipBoundRule")
        .template Function<&CanEquipIdentified>("CanEquipIdentified")
        .template Function<&GetGemType>("GetGemType")
        .template Function<&GetGemLevel>("GetGemLevel")
        .template Function<&IsUniversalGem>("IsUniversalGem")
        .template Function<&GetEquipSet>("GetEquipSet")
        .template Function<&GetPetEquipSet>("GetPetEquipSet")
        .template Function<&GetEquipEnhanceData>("GetEquipEnhanceData")
        .template Function<&GetEquipIdentifyValue>("GetEquipIdentifyValue")
        .template Function<&GetDartLevelUpExp>("GetDartLevelUpExp")
        .template Function<&GetSoulLevelUpExp>("GetSoulLevelUpExp")
        .template Function<&GetDragonTattooExtensionPropertyValue>("GetDragonTattooExtensionPropertyValue")
        .template Function<&GetSoulExtensionPropertyValue>("GetSoulExtensionPropertyValue")
        .template Function<&GetSoulResID>("GetSoulResID")
        .template Function<&GetFakeItemData>("GetFakeItemData");
}
} // namespace Brannock::LuaSystem::API::GameTable
