#pragma once

#include "data/records/DBItemData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct lua_State;

namespace Brannock::LuaSystem::Records
{
// The scripts' snapshot of one owned item: its values copied when it is built, every member settable,
// an assignment changing only this snapshot.
class LuaItemData
{
public:
    using IntMap = std::map<std::int32_t, std::int32_t>;

    // Every member at its default; both maps absent.
    LuaItemData() = default;
    // From the item record; the maps are new maps (empty when the item has none).
    explicit LuaItemData(const Game::Network::Data::DBItemData& item);

    std::int32_t ID = 0;
    std::int32_t ItemID = 0;
    std::int32_t Site = 0;
    std::int32_t Position = 0;
    bool Bound = false;
    std::int32_t Quantity = 0;
    std::optional<std::string> Creator;
    // Milliseconds left until the item's time is up (negative once it is), -1 without a time limit.
    std::int64_t DurationLeft = 0;
    std::int32_t Durability = 0;
    std::optional<IntMap> Properties;
    std::optional<IntMap> Attributes;

    // The milliseconds between now and CreateTime plus DurationHour hours; -1 when DurationHour is -1.
    [[nodiscard]] static std::int64_t DurationLeftOf(const Game::Network::Data::DBItemData& item,
                                                     std::int64_t nowTicks);

    static void RegisterClass(lua_State* L);
};
} // namespace Brannock::LuaSystem::Records
