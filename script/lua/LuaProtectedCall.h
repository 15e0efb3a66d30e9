#pragma once

#include "script/lua/LuaCallResult.h"

#include <lua.hpp>

namespace Brannock::LuaSystem::Binding
{
// Calls the function below the `argumentCount` arguments on top of L's stack, catching every script
// error with a traceback. On success the `resultCount` results (LUA_MULTRET: all) are left on the
// stack; on failure nothing of the call is left.
LuaCallResult<void> ProtectedCall(lua_State* L, int argumentCount, int resultCount);

// Compiles and runs a chunk of text under a chunk name, protected.
LuaCallResult<void> RunChunk(lua_State* L, const char* text, const char* chunkName);

// Restores the stack height when it goes out of scope.
class StackGuard
{
public:
    explicit StackGuard(lua_State* L) : m_State(L), m_Top(lua_gettop(L)) {}
    ~StackGuard() { lua_settop(m_State, m_Top); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

private:
    lua_State* m_State;
    int m_Top;
};
} // namespace Brannock::LuaSystem::Binding
