/*
 * Ties a pooled id to an interpreter thread for one script function. The id is taken on
 * construction and given back by Dispose, at the latest from the destructor.
 */
#include "script/coroutine/LuaCoroutine.h"

#include "script/executor/BehaviourExecutor.h"
#include "script/lua/LuaBinding.h"

namespace Brannock::LuaSystem
{
Engine::Utilities::IDPool& LuaCoroutine::idPool()
{
    // Created on first use and shared by every coroutine, whichever screen it belongs to.
    static Engine::Utilities::IDPool s_Pool;
    return s_Pool;
}

LuaCoroutine::LuaCoroutine(int scriptID, const Binding::LuaRef& function)
    : m_ID(idPool().Take()), m_ScriptID(scriptID), m_Thread(BehaviourExecutor::CreateCoroutine(scriptID, function))
{
}

LuaCoroutine::~LuaCoroutine()
{
    Dispose();
}

lua_State* LuaCoroutine::Function() const
{
    lua_State* L = m_Thread.State();
    if (L == nullptr || m_Thread.Type() != LUA_TTHREAD)
    {
        return nullptr;
    }
    // Push and pop leave the stack as it was; m_Thread's reference, not the stack slot, keeps the
    // thread alive.
    m_Thread.Push(L);
    lua_State* thread = lua_tothread(L, -1);
    lua_pop(L, 1);
    return thread;
}

void LuaCoroutine::Dispose()
{
    // A second return could give one id to two live coroutines.
    if (!m_Disposed)
    {
        m_Disposed = true;
        idPool().Return(m_ID);
    }
}

void LuaCoroutine::RegisterClasses(lua_State* L)
{
    Binding::Class<LuaCoroutine>(L, "LuaCoroutine");
    Binding::Class<WaitForSeconds>(L, "WaitForSeconds");
}
} // namespace Brannock::LuaSystem
