/*
 * Sets up the global environment that scripts run in, and a require that serves modules from
 * memory. OpenRestrictedLibraries opens the chosen libraries, trims os, installs json and require,
 * and lastly runs the Lua prelude, which overrides some base functions. The table of module texts
 * is held both by Require as an upvalue and by the registry, so texts added through
 * PushModuleTable after the setup are found by later calls.
 */
#include "script/detail/LuaLibraries.h"

#include "script/detail/LuaJson.h"

#include <lua.hpp>

#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace Brannock::LuaSystem::detail
{
namespace
{
constexpr const char* ModulesKey = "Brannock.LuaSystem.Modules";

// require(name): a module is a script text of the loaded Interface bundle, run once, its result kept.
// Upvalues: 1 the module texts, 2 the results of modules already run.
int Require(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    lua_pushvalue(L, 1);
    lua_rawget(L, lua_upvalueindex(2));
    if (!lua_isnil(L, -1))
    {
        return 1;
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 1);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_type(L, -1) != LUA_TSTRING)
    {
        return luaL_error(L, "module '%s' not found in the Interface bundle", name);
    }
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    // Mode "t" refuses precompiled chunks. On failure the loader's message is on top of the stack,
    // ready for lua_error.
    if (luaL_loadbufferx(L, text, length, name, "t") != LUA_OK)
    {
        return lua_error(L);
    }
    // The module receives its own name as its argument.
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    // A module that returns nothing is recorded as true, since a stored nil would look like a
    // module not yet run.
    if (lua_isnil(L, -1))
    {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    // Reached only when the module ran without error; after a failure nothing is stored and the
    // next require runs it again.
    lua_pushvalue(L, 1);
    lua_pushvalue(L, -2);
    lua_rawset(L, lua_upvalueindex(2));
    return 1;
}

void OpenLibrary(lua_State* L, const char* name, lua_CFunction open)
{
    luaL_requiref(L, name, open, 1);
    lua_pop(L, 1);
}

// Of os, only the time functions.
void OpenOsTime(lua_State* L)
{
    // The last argument 0 keeps the full table from becoming a global; it stays on the stack as
    // the source of the copies.
    luaL_requiref(L, "os", luaopen_os, 0);
    lua_createtable(L, 0, 4);
    for (const char* name : {"clock", "date", "time", "difftime"})
    {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    // Pops the small table, which leaves the full one on top for the next line.
    lua_setglobal(L, "os");
    lua_pop(L, 1);
    // The full os table must not be reachable through the loaded-modules registry either.
    luaL_getsubtable(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushnil(L);
    lua_setfield(L, -2, "os");
    lua_pop(L, 1);
}

// Base-library replacements written in Lua: a silent print, no file loading, text chunks only, and
// the dynamic expression module.
constexpr const char* Prelude = R"lua(
local rawload, error, setmetatable, type = load, error, setmetatable, type
print = function() end
dofile = function() error("file access is not allowed", 2) end
loadfile = function() error("file access is not allowed", 2) end
load = function(chunk, chunkname, mode, ...) return rawload(chunk, chunkname, "t", ...) end
-- The interpreter's older alias of load would take precompiled chunks: text only here too.
if loadstring ~= nil then
    loadstring = function(chunk, chunkname) return rawload(chunk, chunkname, "t") end
end
local prepared = setmetatable({}, { __mode = "k" })
local function compile(code)
    if type(code) ~= "string" then error("dynamic: an expression text expected", 3) end
    local f, message = rawload("return " .. code, "dynamic", "t")
    if not f then error(message, 3) end
    return f
end
dynamic = {
    prepare = function(code)
        local expression = {}
        prepared[expression] = compile(code)
        return expression
    end,
    eval = function(code)
        local f = prepared[code] or compile(code)
        return f()
    end,
}
)lua";
} // namespace

void OpenRestrictedLibraries(lua_State* L)
{
    OpenLibrary(L, "_G", luaopen_base);
    OpenLibrary(L, "string", luaopen_string);
    OpenLibrary(L, "table", luaopen_table);
    OpenLibrary(L, "math", luaopen_math);
    OpenLibrary(L, "coroutine", luaopen_coroutine);
    OpenLibrary(L, "bit32", luaopen_bit32);
    OpenOsTime(L);

    PushJsonModule(L);
    lua_setglobal(L, "json");

    // The copy goes to the registry while the original stays on the stack to become the first
    // upvalue of Require; the empty table pushed after it becomes the second.
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, ModulesKey);
    lua_newtable(L);
    lua_pushcclosure(L, &Require, 2);
    lua_setglobal(L, "require");

    // Runs last because the prelude captures load and replaces globals that the base library has
    // just set.
    if (luaL_loadbufferx(L, Prelude, std::strlen(Prelude), "=prelude", "t") != LUA_OK ||
        lua_pcall(L, 0, 0, 0) != LUA_OK)
    {
        lua_pop(L, 1);
    }
}

void PushModuleTable(lua_State* L)
{
    // Gives nil unless OpenRestrictedLibraries has run on this state before.
    lua_getfield(L, LUA_REGISTRYINDEX, ModulesKey);
}
} // namespace Brannock::LuaSystem::detail
