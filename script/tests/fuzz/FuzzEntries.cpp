#include "script/tests/fuzz/FuzzEntries.h"

#include "script/LuaExtensions.h"
#include "script/detail/TableText.h"
#include "script/lua/LuaState.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace Brannock::LuaSystem::Fuzz
{
namespace
{
void Check(bool condition, const char* what, const std::string& detail)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n%s\n", what, detail.c_str());
        std::abort();
    }
}
} // namespace

// Any text: the reader either refuses it or builds a table; the packet-form text of that table is
// refused only for values it cannot carry, and otherwise reads back.
int FromLuaString(const std::uint8_t* data, std::size_t size)
{
    static Binding::LuaState lua;
    lua_settop(lua, 0);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string message;
    if (!LuaExtensions::FromLuaString(lua, text, message))
    {
        Check(!message.empty(), "a refused text has a message", std::string(text));
        Check(lua_gettop(lua) == 0, "a refused text leaves nothing on the stack", std::string(text));
        return 0;
    }
    Check(lua_type(lua, -1) == LUA_TTABLE, "a read text gives a table", std::string(text));
    (void)LuaExtensions::WriteLuaString(lua, -1, true);
    std::string written;
    try
    {
        written = LuaExtensions::WriteLuaString(lua, -1, false);
    }
    catch (const detail::TableTextError&)
    {
        lua_settop(lua, 0);
        return 0;
    }
    lua_settop(lua, 0);
    Check(LuaExtensions::FromLuaString(lua, written, message), "the packet form reads back", written + "\n" + message);
    lua_settop(lua, 0);
    return 0;
}

} // namespace Brannock::LuaSystem::Fuzz
