/*
 * Runs script coroutines as engine routines. Add starts Execute, which awaits Drive; Drive resumes
 * the interpreter thread through ResumeOnce and turns the value it gave back into a wait, a nested
 * run or an immediate further resume. Coroutines still running after their first step are recorded
 * by id, so that Remove and RemoveAll can stop them. The disposed flag of the outermost coroutine
 * is the shared stop signal for the loops nested under it.
 */
#include "script/coroutine/LuaCoroutineExecutor.h"

#include "foundation/runtime/BKDebug.h"
#include "script/executor/BehaviourExecutor.h"
#include "script/lua/LuaBinding.h"
#include "stage/scene/ComponentRegistry.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Brannock::LuaSystem
{
using Engine::Utilities::BKDebug;

namespace
{
enum class Step
{
    Dead,
    NextFrame,
    Nested,
    Seconds,
    // Some other value was given back: resume again without waiting.
    Again,
    Failed,
};

struct Outcome
{
    Step Kind = Step::Dead;
    double Seconds = 0.0;
    Binding::LuaRef Function;
};

bool IsDead(lua_State* thread)
{
    const int status = lua_status(thread);
    if (status == LUA_YIELD)
    {
        return false;
    }
    if (status != LUA_OK)
    {
        return true;
    }
    lua_Debug frame;
    // Not started: its function is on the stack; ended: nothing is.
    return lua_getstack(thread, 0, &frame) == 0 && lua_gettop(thread) == 0;
}

// One resume and what the value it gave back asks for.
Outcome ResumeOnce(const LuaCoroutine& coroutine)
{
    Outcome outcome;
    lua_State* thread = coroutine.Function();
    if (thread == nullptr || IsDead(thread))
    {
        return outcome;
    }
    if (lua_status(thread) == LUA_YIELD)
    {
        // Drops the values of the last yield, which would otherwise still be on the stack and be
        // read as the new ones. A thread not yet started must keep its stack, since its function
        // lies there.
        lua_settop(thread, 0);
    }
    const int status = lua_resume(thread, nullptr, 0);
    if (status != LUA_OK && status != LUA_YIELD)
    {
        // Null when the error value is neither a string nor a number.
        const char* message = lua_tostring(thread, -1);
        const BehaviourExecutor* executor = BehaviourExecutor::Instance();
        const std::string uiName =
            executor == nullptr ? std::string() : executor->GetScriptUIName(coroutine.ScriptID());
        BKDebug::LogLuaError("Execute coroutine or script {0} failed. Message: {1}", uiName,
                             message == nullptr ? "(no message)" : message);
        outcome.Kind = Step::Failed;
        return outcome;
    }
    // Only the first value counts, and a returned value is treated like a yielded one: a function
    // that returns a wait still waits before the next resume finds it dead.
    if (lua_gettop(thread) == 0 || lua_isnil(thread, 1))
    {
        outcome.Kind = Step::NextFrame;
    }
    else if (lua_isfunction(thread, 1) && !lua_iscfunction(thread, 1))
    {
        outcome.Kind = Step::Nested;
        // The reference is taken before the stack is cleared below, so the function outlives its
        // slot.
        outcome.Function = Binding::LuaRef::FromStack(thread, 1);
    }
    else if (auto wait = Binding::Read<std::shared_ptr<LuaCoroutine::WaitForSeconds>>(thread, 1))
    {
        outcome.Kind = Step::Seconds;
        outcome.Seconds = (*wait)->NativeYield();
    }
    else
    {
        outcome.Kind = Step::Again;
    }
    if (status == LUA_OK)
    {
        // The function has returned: its values are dropped, so the thread now reads as dead.
        lua_settop(thread, 0);
    }
    return outcome;
}
} // namespace

void LuaCoroutineExecutor::RegisterType()
{
    Stage::ComponentRegistry::Register<LuaCoroutineExecutor>("LuaCoroutineExecutor");
}

void LuaCoroutineExecutor::Awake()
{
    s_Instance = this;
}

void LuaCoroutineExecutor::OnDestroy()
{
    // A newer instance may have taken the place already; it must stay.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
    for (auto& [id, record] : m_Coroutines)
    {
        record.Coroutine->Dispose();
    }
    m_Coroutines.clear();
}

Stage::Routine LuaCoroutineExecutor::Drive(std::shared_ptr<LuaCoroutine> coroutine, std::shared_ptr<LuaCoroutine> owner)
{
    // A coroutine stopped while it ran (by itself, or by closing or hiding its screen) is stopped by the
    // engine only at its next wait; values that resume it at once must not run it further.
    while (!owner->IsDisposed())
    {
        Outcome outcome = ResumeOnce(*coroutine);
        // The script may have stopped its own coroutine during the resume, so the flag is read
        // again before acting on the value.
        if (outcome.Kind == Step::Dead || outcome.Kind == Step::Failed || owner->IsDisposed())
        {
            co_return;
        }
        if (outcome.Kind == Step::NextFrame)
        {
            co_await Stage::NextFrame{};
        }
        else if (outcome.Kind == Step::Seconds)
        {
            const Stage::WaitForSeconds wait{outcome.Seconds};
            co_await wait;
        }
        else if (outcome.Kind == Step::Nested)
        {
            // The nested coroutine runs for the same screen but is not recorded; it stops through
            // `owner`. If it fails, its Drive just ends and the outer coroutine is resumed as
            // after a normal end.
            auto nested = std::make_shared<LuaCoroutine>(coroutine->ScriptID(), outcome.Function);
            // `outcome` lives across the wait below, so its reference to the function is let go
            // first.
            outcome.Function = {};
            Stage::Routine body = Drive(nested, owner);
            co_await body;
        }
    }
}

Stage::Routine LuaCoroutineExecutor::Execute(std::shared_ptr<LuaCoroutine> coroutine)
{
    std::exception_ptr failure;
    try
    {
        Stage::Routine body = Drive(coroutine, coroutine);
        co_await body;
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    if (failure)
    {
        BKDebug::LogException(failure);
    }
    // Reached after a normal end and after an exception alike. During the first step nothing is
    // recorded yet, so this does nothing and Add disposes of the coroutine.
    Remove(coroutine);
}

void LuaCoroutineExecutor::Add(const std::shared_ptr<LuaCoroutine>& coroutine)
{
    if (coroutine == nullptr)
    {
        return;
    }
    Stage::RoutineHandle routine = StartRoutine(Execute(coroutine), "LuaCoroutine");
    if (!routine.IsRunning())
    {
        // Ended (or failed) within its first step: there is nothing to record.
        coroutine->Dispose();
        return;
    }
    const BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (executor != nullptr && !executor->IsLive(coroutine->ScriptID()))
    {
        // Its first step closed its own screen, whose coroutines were stopped before this one was recorded.
        StopRoutine(routine);
        coroutine->Dispose();
        return;
    }
    m_Coroutines[coroutine->ID()] = Record{routine, coroutine};
}

void LuaCoroutineExecutor::Remove(const std::shared_ptr<LuaCoroutine>& coroutine)
{
    if (coroutine == nullptr)
    {
        return;
    }
    const auto found = m_Coroutines.find(coroutine->ID());
    // Ids are reused: a stale handle with id 3 must not stop a newer coroutine that now has id 3,
    // so the object is compared too.
    if (found == m_Coroutines.end() || found->second.Coroutine != coroutine)
    {
        return;
    }
    // Copied because erasing destroys the entry. With the entry gone before the routine is
    // stopped, a repeated Remove finds nothing.
    const Record record = found->second;
    m_Coroutines.erase(found);
    StopRoutine(record.Routine);
    record.Coroutine->Dispose();
}

void LuaCoroutineExecutor::RemoveAll(int scriptID)
{
    // Collected first, because Remove erases from the map and would invalidate the iteration.
    std::vector<std::shared_ptr<LuaCoroutine>> owned;
    for (const auto& [id, record] : m_Coroutines)
    {
        if (record.Coroutine->ScriptID() == scriptID)
        {
            owned.push_back(record.Coroutine);
        }
    }
    for (const auto& coroutine : owned)
    {
        Remove(coroutine);
    }
}

bool LuaCoroutineExecutor::IsRecorded(const std::shared_ptr<LuaCoroutine>& coroutine) const
{
    // Null gives the end iterator and so false; a disposed handle whose id was handed out again
    // also gives false.
    const auto found = coroutine == nullptr ? m_Coroutines.end() : m_Coroutines.find(coroutine->ID());
    return found != m_Coroutines.end() && found->second.Coroutine == coroutine;
}
} // namespace Brannock::LuaSystem
