#pragma once

struct lua_State;

namespace Brannock::LuaSystem::API
{
// The scripts' global "Table": searches, copies, joins, projections and the five sorts of
// SortingAlgorithms over script tables. Script functions given to it are called through the host's
// protected call: an error inside one is logged and counts as a nil answer.
class LuaSystemAPI_Table
{
public:
    // Sets the global "Table".
    static void Register(lua_State* L);
};
} // namespace Brannock::LuaSystem::API
