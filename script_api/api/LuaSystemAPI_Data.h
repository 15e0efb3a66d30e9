#pragma once

#include "script/lua/LuaRef.h"
#include "script_api/records/LuaItemData.h"

#include <memory>
#include <vector>

struct lua_State;

namespace Brannock::LuaSystem::API
{
// The scripts' global "Data": item records made from script tables.
class LuaSystemAPI_Data
{
public:
    // A new empty item record.
    [[nodiscard]] static std::shared_ptr<Records::LuaItemData> DBItemData();
    // The item record of a table in the item's record form; null when it does not convert (logged).
    [[nodiscard]] static std::shared_ptr<Records::LuaItemData> DBItemData(const Binding::LuaRef& table);
    // One record per value of the sequence; throws (a script error) when the table does not convert.
    [[nodiscard]] static std::vector<std::shared_ptr<Records::LuaItemData>>
    ParseServerItemDataList(const Binding::LuaRef& table);

    static void Register(lua_State* L);
    // Adds the item record's class and the "Data" global to every interpreter made from now on.
    static void Install();
};
} // namespace Brannock::LuaSystem::API
