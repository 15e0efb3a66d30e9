/*
 * Hands out a call's trailing arguments as references or as text, reading them from the
 * interpreter's stack and running the text conversion, which may enter script code, inside a
 * protected call.
 */
#include "script/lua/LuaVarArgs.h"

namespace Brannock::LuaSystem::Binding
{
namespace
{
int ToText(lua_State* L)
{
    luaL_tolstring(L, 1, nullptr);
    return 1;
}
} // namespace

LuaRef VarArgs::Ref(int i) const
{
    return i < 0 || i >= m_Count ? LuaRef() : LuaRef::FromStack(m_State, Index(i));
}

std::vector<LuaRef> VarArgs::Refs() const
{
    std::vector<LuaRef> refs;
    refs.reserve(static_cast<std::size_t>(m_Count));
    for (int i = 0; i < m_Count; ++i)
    {
        refs.push_back(LuaRef::FromStack(m_State, Index(i)));
    }
    return refs;
}

std::string VarArgs::Text(int i) const
{
    if (i < 0 || i >= m_Count)
    {
        return {};
    }
    // Protected: a failing __tostring must not jump over this C++ frame.
    lua_pushcfunction(m_State, &ToText);
    // Index(i) counts from the bottom of the frame, so the function pushed above does not shift
    // it.
    lua_pushvalue(m_State, Index(i));
    const int status = lua_pcall(m_State, 1, 1, 0);
    std::size_t length = 0;
    const char* text = lua_tolstring(m_State, -1, &length);
    // Copied before the pop, as Lua owns the characters; an error object such as a table gives
    // null.
    std::string out = text == nullptr ? std::string("(error object is not a string)") : std::string(text, length);
    lua_pop(m_State, 1);
    if (status != LUA_OK)
    {
        throw LuaScriptError(out);
    }
    return out;
}
} // namespace Brannock::LuaSystem::Binding
