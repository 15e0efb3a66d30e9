/*
 * Opens an interpreter or throws, installs its life token immediately, and closes it on
 * destruction, orphaning remaining references.
 */
#include "script/lua/LuaState.h"

#include "script/lua/LuaRef.h"

#include <new>

namespace Brannock::LuaSystem::Binding
{
LuaState::LuaState() : m_State(luaL_newstate())
{
    if (m_State == nullptr)
    {
        throw std::bad_alloc();
    }
    (void)detail::LifeOf(m_State);
}

LuaState::~LuaState()
{
    lua_close(m_State);
}
} // namespace Brannock::LuaSystem::Binding
