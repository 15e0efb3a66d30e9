/*
 * Runs Lua functions and text chunks in protected mode and turns every outcome into a
 * LuaCallResult. The message handler appends the traceback to the error text while the failed
 * call's stack still exists; Failure later splits that single string back into message and
 * traceback.
 */
#include "script/lua/LuaProtectedCall.h"

#include <cstring>
#include <string>
#include <string_view>

namespace Brannock::LuaSystem::Binding
{
namespace
{
constexpr std::string_view TracebackMark = "\nstack traceback:";

// Message handler: the error text (through __tostring for objects) followed by the traceback.
int AddTraceback(lua_State* L)
{
    const char* message = lua_tostring(L, 1);
    if (message == nullptr)
    {
        // A __tostring result that is not a string is ignored, and the text names the value's type
        // instead.
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING)
        {
            message = lua_tostring(L, -1);
        }
        else
        {
            message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        }
    }
    luaL_traceback(L, L, message, 1);
    return 1;
}

LuaCallResult<void> Failure(lua_State* L)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    std::string all = text == nullptr ? std::string("(no error message)") : std::string(text, length);
    lua_pop(L, 1);
    // The last mark is the one the handler appended, even if the message itself contains a
    // traceback. Compile errors bypass the handler and have no mark.
    const std::size_t mark = all.rfind(TracebackMark);
    if (mark == std::string::npos)
    {
        return LuaCallResult<void>::Failure(std::move(all));
    }
    return LuaCallResult<void>::Failure(all.substr(0, mark), all.substr(mark + 1));
}
} // namespace

LuaCallResult<void> ProtectedCall(lua_State* L, int argumentCount, int resultCount)
{
    // With a top of 5 and 2 arguments the function is at 3; the handler takes slot 3 and the
    // function moves to 4.
    const int functionIndex = lua_gettop(L) - argumentCount;
    lua_pushcfunction(L, &AddTraceback);
    lua_insert(L, functionIndex);
    const int status = lua_pcall(L, argumentCount, resultCount, functionIndex);
    lua_remove(L, functionIndex);
    if (status == LUA_OK)
    {
        return LuaCallResult<void>::Success();
    }
    return Failure(L);
}

LuaCallResult<void> RunChunk(lua_State* L, const char* text, const char* chunkName)
{
    if (luaL_loadbufferx(L, text, std::strlen(text), chunkName, "t") != LUA_OK)
    {
        return Failure(L);
    }
    return ProtectedCall(L, 0, 0);
}
} // namespace Brannock::LuaSystem::Binding
