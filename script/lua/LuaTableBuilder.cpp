#include "script/lua/LuaTableBuilder.h"

namespace Brannock::LuaSystem::Binding::detail
{
namespace
{
constexpr int NameUpvalue = 1;
constexpr int PropertiesUpvalue = 3;

// The property of the key at stack index 2, or null.
const TableProperty* FindProperty(lua_State* L)
{
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(PropertiesUpvalue));
    const auto* property = static_cast<const TableProperty*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return property;
}

// Raises the error of a property access under the name "Table.Key". Nothing here has a destructor.
int RaiseProperty(lua_State* L, const CallError& error)
{
    lua_pushfstring(L, "%s.%s", lua_tostring(L, lua_upvalueindex(NameUpvalue)), lua_tostring(L, 2));
    return RaiseCallError(L, error, lua_tostring(L, -1));
}

// __index(table, key): a property's value; any other key is absent (the raw fields never get here).
int TableIndex(lua_State* L)
{
    const TableProperty* property = FindProperty(L);
    if (property == nullptr)
    {
        lua_pushnil(L);
        return 1;
    }
    CallError error;
    const int results = property->Get(L, error);
    if (results >= 0) [[likely]]
    {
        return results;
    }
    return RaiseProperty(L, error);
}

// __newindex(table, key, value): a property's setter; a read-only property refuses; any other key
// becomes a field, as in a plain table.
int TableNewIndex(lua_State* L)
{
    const TableProperty* property = FindProperty(L);
    if (property == nullptr)
    {
        lua_settop(L, 3);
        lua_rawset(L, 1);
        return 0;
    }
    CallError error;
    if (property->Set == nullptr)
    {
        error.Kind = CallErrorKind::ReadOnlyMember;
        return RaiseProperty(L, error);
    }
    lua_settop(L, 3);
    if (property->Set(L, error) >= 0) [[likely]]
    {
        return 0;
    }
    return RaiseProperty(L, error);
}

void PushAccessor(lua_State* L, lua_CFunction function, const char* name, int context, int properties)
{
    lua_pushstring(L, name);
    if (context != 0)
    {
        lua_pushvalue(L, context);
    }
    else
    {
        lua_pushnil(L);
    }
    lua_pushvalue(L, properties);
    lua_pushcclosure(L, function, 3);
}
} // namespace

void OpenTableProperties(lua_State* L, int table, const char* name, int context)
{
    lua_newtable(L);
    const int properties = lua_gettop(L);
    lua_createtable(L, 0, 2);
    PushAccessor(L, &TableIndex, name, context, properties);
    lua_setfield(L, -2, "__index");
    PushAccessor(L, &TableNewIndex, name, context, properties);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, table);
}
} // namespace Brannock::LuaSystem::Binding::detail
