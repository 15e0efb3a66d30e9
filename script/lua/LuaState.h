#pragma once

#include <lua.hpp>

namespace Brannock::LuaSystem::Binding
{
// Owns one interpreter. Opens no library: the host decides what the scripts may use.
class LuaState
{
public:
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    lua_State* Get() const { return m_State; }
    operator lua_State*() const { return m_State; }

private:
    lua_State* m_State;
};
} // namespace Brannock::LuaSystem::Binding
