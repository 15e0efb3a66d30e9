/*
 * Turns an item record from the network data into a snapshot that Lua scripts can read and change.
 * The constructor copies the fields and works out the remaining time once, against the clock at
 * that moment, so the value does not count down afterwards. RegisterClass binds the plain members
 * directly, while the two maps pass through getter and setter functions that keep nil and an empty
 * table apart.
 */
#include "script_api/records/LuaItemData.h"

#include "foundation/runtime/DateTimeUtils.h"
#include "script/LuaHelper.h"
#include "script/lua/LuaBinding.h"

#include <stdexcept>

namespace Brannock::LuaSystem::Records
{
namespace
{
// An absent map reaches the scripts as nil, a present one as a new table.
struct MapValue
{
    std::optional<LuaItemData::IntMap> Map;
};
} // namespace
} // namespace Brannock::LuaSystem::Records

// The wrapper type gives these getters a conversion of their own. It has to be declared before
// RegisterClass uses them.
template <> struct Brannock::LuaSystem::Binding::LuaTraits<Brannock::LuaSystem::Records::MapValue>
{
    static int Push(lua_State* L, const Brannock::LuaSystem::Records::MapValue& value)
    {
        if (!value.Map)
        {
            lua_pushnil(L);
            return 1;
        }
        return LuaTraits<Brannock::LuaSystem::Records::LuaItemData::IntMap>::Push(L, *value.Map);
    }
};

namespace Brannock::LuaSystem::Records
{
namespace
{
using Binding::LuaRef;
using Engine::Utilities::DateTime;

// The maps reach the scripts as new tables and are set from tables of numbers (nil: absent).
std::optional<LuaItemData::IntMap> ReadMap(const LuaRef& table)
{
    // Nil is tested first because it is a legal value here, while a failed conversion is an error.
    if (table.IsNil())
    {
        return std::nullopt;
    }
    auto map = LuaHelper::LuaToObject<LuaItemData::IntMap>(table);
    if (!map)
    {
        throw std::runtime_error("a table mapping numbers to numbers expected");
    }
    return map;
}

MapValue PropertiesOf(const LuaItemData& item)
{
    return {item.Properties};
}

MapValue AttributesOf(const LuaItemData& item)
{
    return {item.Attributes};
}

void SetProperties(LuaItemData& item, const LuaRef& table)
{
    // ReadMap runs before the assignment, so a rejected value throws and leaves the old map in
    // place.
    item.Properties = ReadMap(table);
}

void SetAttributes(LuaItemData& item, const LuaRef& table)
{
    item.Attributes = ReadMap(table);
}

std::shared_ptr<LuaItemData> NewEmpty()
{
    return std::make_shared<LuaItemData>();
}
} // namespace

LuaItemData::LuaItemData(const Game::Network::Data::DBItemData& item)
    : ID(item.ID), ItemID(item.ItemID), Site(item.Site), Position(item.Position), Bound(item.Bound),
      Quantity(item.Quantity), Creator(item.Creator),
      DurationLeft(DurationLeftOf(item, Engine::Utilities::DateTimeUtils::Now().Ticks())), Durability(item.Durability),
      Properties(item.Properties.value_or(IntMap{})), Attributes(item.Attributes.value_or(IntMap{}))
{
}

std::int64_t LuaItemData::DurationLeftOf(const Game::Network::Data::DBItemData& item, std::int64_t nowTicks)
{
    if (item.DurationHour == -1)
    {
        return -1;
    }
    // The cast keeps the multiplication in 64 bits. An item of 2 hours created 30 minutes ago has
    // 90 minutes left, which is returned as 5400000.
    const std::int64_t end =
        item.CreateTime.Ticks() + static_cast<std::int64_t>(item.DurationHour) * DateTime::TicksPerHour;
    return (end - nowTicks) / DateTime::TicksPerMillisecond;
}

void LuaItemData::RegisterClass(lua_State* L)
{
    using T = LuaItemData;
    Binding::Class<T>(L, "LuaItemData")
        .Property<&T::ID, &T::ID>("ID")
        .Property<&T::ItemID, &T::ItemID>("ItemID")
        .Property<&T::Site, &T::Site>("Site")
        .Property<&T::Position, &T::Position>("Position")
        .Property<&T::Bound, &T::Bound>("Bound")
        .Property<&T::Quantity, &T::Quantity>("Quantity")
        .Property<&T::Creator, &T::Creator>("Creator")
        .Property<&T::DurationLeft, &T::DurationLeft>("DurationLeft")
        .Property<&T::Durability, &T::Durability>("Durability")
        .Property<&PropertiesOf, &SetProperties>("Properties")
        .Property<&AttributesOf, &SetAttributes>("Attributes")
        .Static<&NewEmpty>("New");
}
} // namespace Brannock::LuaSystem::Records
