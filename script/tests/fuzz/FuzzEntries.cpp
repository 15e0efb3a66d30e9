#include "script/tests/fuzz/FuzzEntries.h"

#include "script/LuaExtensions.h"
#include "script/detail/LuaJson.h"
#include "script/detail/TableText.h"
#include "script/lua/LuaState.h"

#include <string>
#include <string_view>

namespace Brannock::LuaSystem::Fuzz
{
using Stage::Testing::Fuzz::Check;

// Any text: the reader either refuses it or builds a table; the packet-form text of that table is
// refused only for values it cannot carry, and otherwise reads back.
int FromLuaString(const std::uint8_t* data, std::size_t size)
{
    static Binding::LuaState s_Lua;
    lua_settop(s_Lua, 0);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string message;
    if (!LuaExtensions::FromLuaString(s_Lua, text, message))
    {
        Check(!message.empty(), "a refused text has a message", std::string(text));
        Check(lua_gettop(s_Lua) == 0, "a refused text leaves nothing on the stack", std::string(text));
        return 0;
    }
    Check(lua_type(s_Lua, -1) == LUA_TTABLE, "a read text gives a table", std::string(text));
    (void)LuaExtensions::WriteLuaString(s_Lua, -1, true);
    std::string written;
    try
    {
        written = LuaExtensions::WriteLuaString(s_Lua, -1, false);
    }
    catch (const detail::TableTextError&)
    {
        lua_settop(s_Lua, 0);
        return 0;
    }
    lua_settop(s_Lua, 0);
    Check(LuaExtensions::FromLuaString(s_Lua, written, message), "the packet form reads back",
          written + "\n" + message);
    lua_settop(s_Lua, 0);
    return 0;
}

namespace
{
// Calls json.<function>(value at `index`); the result (or the error text) is left on top.
bool CallJson(lua_State* L, const char* function, int index)
{
    index = lua_absindex(L, index);
    lua_getglobal(L, "json");
    lua_getfield(L, -1, function);
    lua_remove(L, -2);
    lua_pushvalue(L, index);
    return lua_pcall(L, 1, 1, 0) == LUA_OK;
}
} // namespace

// Any text: parse refuses it with an error or gives a value; a value that serializes gives a text that
// parses again and serializes to the same text.
int LuaJson(const std::uint8_t* data, std::size_t size)
{
    static Binding::LuaState s_Lua;
    static const bool s_Module = []
    {
        detail::PushJsonModule(s_Lua);
        lua_setglobal(s_Lua, "json");
        return true;
    }();
    (void)s_Module;
    lua_settop(s_Lua, 0);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    lua_pushlstring(s_Lua, text.data(), text.size());
    if (!CallJson(s_Lua, "parse", 1))
    {
        Check(lua_isstring(s_Lua, -1), "a refused text gives an error message", std::string(text));
        lua_settop(s_Lua, 0);
        return 0;
    }
    if (!CallJson(s_Lua, "serialize", -1))
    {
        lua_settop(s_Lua, 0);
        return 0;
    }
    const std::string first = lua_tostring(s_Lua, -1);
    Check(CallJson(s_Lua, "parse", -1), "a serialized value parses", first);
    Check(CallJson(s_Lua, "serialize", -1), "a parsed serialized value serializes", first);
    const std::string second = lua_tostring(s_Lua, -1);
    Check(first == second, "serializing is stable", first + "\n" + second);
    lua_settop(s_Lua, 0);
    return 0;
}

Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view)
{
    return {};
}

} // namespace Brannock::LuaSystem::Fuzz
