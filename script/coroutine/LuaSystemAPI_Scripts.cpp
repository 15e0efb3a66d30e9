/*
 * Forwards a screen instance's requests to the two executor singletons, which are looked up anew
 * on each call, so a call made while they do not exist does nothing or returns an empty result.
 */
#include "script/coroutine/LuaSystemAPI_Scripts.h"

#include "script/coroutine/LuaCoroutineExecutor.h"
#include "script/executor/BehaviourExecutor.h"

namespace Brannock::LuaSystem::API
{
std::shared_ptr<LuaCoroutine> LuaSystemAPI_Scripts::StartCoroutine(int scriptID, const Binding::LuaRef& function)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    LuaCoroutineExecutor* runner = LuaCoroutineExecutor::Instance();
    // Anything but a Lua function is refused too, before a coroutine is built on it.
    if (executor == nullptr || runner == nullptr || !executor->IsLive(scriptID) || function.Type() != LUA_TFUNCTION)
    {
        return nullptr;
    }
    auto coroutine = std::make_shared<LuaCoroutine>(scriptID, function);
    // The function may already have ended when the handle is returned.
    runner->Add(coroutine);
    return coroutine;
}

void LuaSystemAPI_Scripts::StopCoroutine(const std::shared_ptr<LuaCoroutine>& coroutine)
{
    if (LuaCoroutineExecutor* runner = LuaCoroutineExecutor::Instance())
    {
        runner->Remove(coroutine);
    }
}

Binding::LuaRef LuaSystemAPI_Scripts::Clone(int originID)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (executor == nullptr)
    {
        return {};
    }
    const int id = executor->CloneScript(originID);
    // An id of -1 means there is no new instance to look up.
    return id == -1 ? Binding::LuaRef() : executor->GetScript(id);
}

void LuaSystemAPI_Scripts::Destroy(int scriptID)
{
    if (BehaviourExecutor* executor = BehaviourExecutor::Instance())
    {
        executor->RemoveScript(scriptID, true);
    }
}
} // namespace Brannock::LuaSystem::API
