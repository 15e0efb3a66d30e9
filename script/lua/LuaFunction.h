#pragma once

#include "script/lua/LuaCallResult.h"
#include "script/lua/LuaProtectedCall.h"
#include "script/lua/LuaRef.h"
#include "script/lua/LuaTraits.h"

#include <exception>
#include <string>
#include <utility>

namespace Brannock::LuaSystem::Binding
{
// A script function held by the client (a callback, a comparer, a button action). Calls are
// protected: a script error comes back in the result, never as a jump or an exception.
class LuaFunction
{
public:
    LuaFunction() = default;
    explicit LuaFunction(LuaRef ref) : m_Ref(std::move(ref)) {}

    bool IsValid() const { return m_Ref.Type() == LUA_TFUNCTION; }
    const LuaRef& Ref() const { return m_Ref; }

    // Calls the function with the arguments on the interpreter's main thread; R is the type of its
    // first result (void: none).
    template <class R = void, class... A> LuaCallResult<R> Call(A&&... arguments) const
    {
        return CallOn<R>(m_Ref.State(), std::forward<A>(arguments)...);
    }

    // The same on thread L of the same interpreter (the running coroutine, for calls made from it).
    template <class R = void, class... A> LuaCallResult<R> CallOn(lua_State* L, A&&... arguments) const
    {
        if (L == nullptr || m_Ref.State() == nullptr || !IsValid())
        {
            return LuaCallResult<R>::Failure("no function to call");
        }
        StackGuard guard(L);
        if (!lua_checkstack(L, static_cast<int>(sizeof...(A)) + 4))
        {
            return LuaCallResult<R>::Failure("stack overflow");
        }
        m_Ref.Push(L);
        int count = 0;
        try
        {
            ((count += Push(L, std::forward<A>(arguments))), ...);
        }
        catch (const std::exception& exception)
        {
            return LuaCallResult<R>::Failure(exception.what());
        }
        if constexpr (std::is_void_v<R>)
        {
            return ProtectedCall(L, count, 0);
        }
        else
        {
            LuaCallResult<void> status = ProtectedCall(L, count, 1);
            if (!status.Ok())
            {
                return LuaCallResult<R>::Failure(status.Error(), status.Traceback());
            }
            std::optional<R> value = Read<R>(L, -1);
            if (!value)
            {
                return LuaCallResult<R>::Failure(std::string("the function returned ") + luaL_typename(L, -1) +
                                                 ", not a " + LuaTraits<R>::Name());
            }
            return LuaCallResult<R>::Success(std::move(*value));
        }
    }

private:
    LuaRef m_Ref;
};

template <> struct LuaTraits<LuaFunction>
{
    using Storage = LuaFunction;
    static constexpr bool Optional = false;
    static const char* Name() noexcept { return "function"; }
    static bool Check(lua_State* L, int index) noexcept { return lua_isfunction(L, index); }
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        if (!Check(L, index))
        {
            SetTypeMismatch(error, L, index, argument, Name(), false);
            return false;
        }
        try
        {
            out = LuaFunction(LuaRef::FromStack(L, index));
        }
        catch (...)
        {
            error.Fail("not enough memory");
            return false;
        }
        return true;
    }
    static LuaFunction& Pass(Storage& storage) noexcept { return storage; }
    static int Push(lua_State* L, const LuaFunction& function)
    {
        function.Ref().Push(L);
        return 1;
    }
};
} // namespace Brannock::LuaSystem::Binding
