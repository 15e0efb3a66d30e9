#pragma once

#include "script/lua/LuaCallError.h"
#include "script/lua/LuaTraits.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Brannock::LuaSystem::Binding
{
template <class... T> struct TypeList
{
    static constexpr std::size_t Size = sizeof...(T);
};

// The parameters a bound callable takes from Lua, in order. A member function takes its object
// first, as a free function used as a method does.
template <class F> struct Signature;
template <class R, class... A> struct Signature<R (*)(A...)>
{
    using Result = R;
    using Params = TypeList<A...>;
};
template <class R, class... A> struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)>
{
};
template <class R, class C, class... A> struct Signature<R (C::*)(A...)>
{
    using Result = R;
    using Params = TypeList<C&, A...>;
};
template <class R, class C, class... A> struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)>
{
};
template <class R, class C, class... A> struct Signature<R (C::*)(A...) const>
{
    using Result = R;
    using Params = TypeList<const C&, A...>;
};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...) const>
{
};
template <class R, class... A> struct Signature<std::function<R(A...)>>
{
    using Result = R;
    using Params = TypeList<A...>;
};

// A parameter that takes every remaining argument (VarArgs).
template <class P>
concept VariadicParam = ParamTraits<P>::Variadic;

template <class... P> constexpr bool EndsVariadic()
{
    constexpr bool IsVariadic[] = {false, VariadicParam<P>...};
    return IsVariadic[sizeof...(P)];
}

// Only the last parameter may take the remaining arguments.
template <class... P> constexpr bool VariadicLastOnly()
{
    constexpr bool IsVariadic[] = {false, VariadicParam<P>...};
    for (std::size_t i = 1; i < sizeof...(P); ++i)
    {
        if (IsVariadic[i])
        {
            return false;
        }
    }
    return true;
}

template <class... P> constexpr int RequiredCount()
{
    // Only trailing parameters may be left out.
    int required = 0;
    int index = 0;
    ((++index, required = ParamTraits<P>::Optional ? required : index), ...);
    return required;
}

// How a call site treats its first argument and its count of arguments.
enum class CallShape : unsigned char
{
    Function, // every argument is a parameter
    Method,   // the first argument is the object
    Unary,    // an operator that Lua calls with its operand twice
};

namespace detail
{
template <CallShape Shape, class R, class... P, class Fn, std::size_t... I>
int CallWith(lua_State* L, CallError& error, Fn&& fn, std::index_sequence<I...>)
{
    std::tuple<typename ParamTraits<P>::Storage...> storage;
    const bool read =
        (ParamTraits<P>::Read(L, static_cast<int>(I) + 1, std::get<I>(storage), error,
                              Shape == CallShape::Function ? static_cast<int>(I) + 1 : static_cast<int>(I)) &&
         ...);
    if (!read)
    {
        if constexpr (Shape != CallShape::Function)
        {
            if (error.Argument == 0 && error.Kind == CallErrorKind::ArgumentType)
            {
                error.Kind = CallErrorKind::BadSelf;
            }
            else if (error.Argument == 0 && error.Kind == CallErrorKind::DestroyedArgument)
            {
                error.Kind = CallErrorKind::DestroyedSelf;
            }
        }
        return -1;
    }
    if constexpr (std::is_void_v<R>)
    {
        std::invoke(std::forward<Fn>(fn), ParamTraits<P>::Pass(std::get<I>(storage))...);
        return 0;
    }
    else
    {
        static_assert(!std::is_pointer_v<std::remove_cvref_t<R>> || std::is_same_v<std::remove_cv_t<R>, const char*>,
                      "a bound function returns a value, a handle or a shared_ptr, never a raw pointer");
        return Push(L, std::invoke(std::forward<Fn>(fn), ParamTraits<P>::Pass(std::get<I>(storage))...));
    }
}

template <CallShape Shape, class... P> bool CountFits(int count) noexcept
{
    constexpr int Total = static_cast<int>(sizeof...(P));
    constexpr int Required = RequiredCount<P...>();
    if constexpr (EndsVariadic<P...>())
    {
        return count >= Required;
    }
    else if constexpr (Shape == CallShape::Unary)
    {
        return count >= Required && count <= Total + 1;
    }
    return count >= Required && count <= Total;
}

template <CallShape Shape, class... P> void SetCountError(CallError& error, int count) noexcept
{
    const int skip = Shape == CallShape::Function ? 0 : 1;
    error.Count(RequiredCount<P...>() - skip, EndsVariadic<P...>() ? -1 : static_cast<int>(sizeof...(P)) - skip,
                count - skip);
}

template <class... P> struct First
{
    using Type = void;
};
template <class P, class... Rest> struct First<P, Rest...>
{
    using Type = P;
};

// Runs the C++ part of a bound call: its result count, or -1 with any exception recorded in `error`.
template <class Body> int Guarded(CallError& error, Body&& body) noexcept
{
    try
    {
        return body();
    }
    catch (const LuaScriptError& exception)
    {
        error.Kind = CallErrorKind::Raised;
        error.SetText(exception.what());
    }
    catch (const std::exception& exception)
    {
        error.Fail(exception.what());
    }
    catch (...)
    {
        error.Fail("unknown C++ exception");
    }
    return -1;
}

template <CallShape Shape, class R, class... P, class Fn>
int Invoke(lua_State* L, CallError& error, Fn&& fn, TypeList<P...>) noexcept
{
    static_assert(VariadicLastOnly<P...>(), "only the last parameter may take the remaining arguments");
    const int count = lua_gettop(L);
    if (!CountFits<Shape, P...>(count))
    {
        if constexpr (Shape == CallShape::Method && sizeof...(P) > 0)
        {
            // obj.Method(...) in place of obj:Method(...) shows as a bad self, not as a count.
            if (!ParamTraits<typename First<P...>::Type>::Check(L, 1))
            {
                SetTypeMismatch(error, L, 1, 0, ParamTraits<typename First<P...>::Type>::Name(), true);
                return -1;
            }
        }
        SetCountError<Shape, P...>(error, count);
        return -1;
    }
    return Guarded(
        error,
        [&] { return CallWith<Shape, R, P...>(L, error, std::forward<Fn>(fn), std::index_sequence_for<P...>{}); });
}

template <CallShape Shape, class... P> bool ArgumentsFit(lua_State* L, int count, TypeList<P...>) noexcept
{
    if (!CountFits<Shape, P...>(count))
    {
        return false;
    }
    [[maybe_unused]] int index = 0;
    [[maybe_unused]] lua_State* state = L;
    return ((++index, ParamTraits<P>::Check(state, index)) && ...);
}
} // namespace detail

// What a bound callable receives besides its Lua arguments, in this order and only when its first
// parameters ask for it: the table's context (`Ctx&`, upvalue 2 of the function, see TableBuilder)
// and the calling thread (`lua_State*`).
template <class Ctx, class Params> struct Injected
{
    static constexpr bool TakesContext = false;
    static constexpr bool TakesState = false;
    using LuaParams = Params;
};
template <class Ctx, class P, class... Rest>
requires(!std::is_void_v<Ctx> && std::is_same_v<std::remove_cvref_t<P>, Ctx>) struct Injected<Ctx, TypeList<P, Rest...>>
    : Injected<void, TypeList<Rest...>>
{
    static_assert(std::is_lvalue_reference_v<P>, "the context is taken by reference");
    static constexpr bool TakesContext = true;
};
template <class P, class... Rest>
requires std::is_same_v<P, lua_State*>
struct Injected<void, TypeList<P, Rest...>>
{
    static constexpr bool TakesContext = false;
    static constexpr bool TakesState = true;
    using LuaParams = TypeList<Rest...>;
};

template <class Ctx, class P, class... Rest>
requires(!std::is_void_v<Ctx> && std::is_same_v<P, lua_State*>) struct Injected<Ctx, TypeList<P, Rest...>>
    : Injected<void, TypeList<P, Rest...>>
{
};

// The run-time part of one bound callable, chosen at compile time.
template <auto F, CallShape Shape, class Ctx = void> struct Bound
{
    using Sig = Signature<decltype(F)>;
    using Inject = Injected<Ctx, typename Sig::Params>;
    static int Run(lua_State* L, CallError& error) noexcept
    {
        using R = typename Sig::Result;
        using Params = typename Inject::LuaParams;
        if constexpr (Inject::TakesContext)
        {
            auto* context = static_cast<Ctx*>(lua_touserdata(L, lua_upvalueindex(2)));
            if (context == nullptr)
            {
                error.Fail("the function has no context");
                return -1;
            }
            if constexpr (Inject::TakesState)
            {
                return detail::Invoke<Shape, R>(
                    L, error,
                    [context, L](auto&&... a) -> R
                    { return std::invoke(F, *context, L, std::forward<decltype(a)>(a)...); },
                    Params{});
            }
            else
            {
                return detail::Invoke<Shape, R>(
                    L, error,
                    [context](auto&&... a) -> R { return std::invoke(F, *context, std::forward<decltype(a)>(a)...); },
                    Params{});
            }
        }
        else if constexpr (Inject::TakesState)
        {
            return detail::Invoke<Shape, R>(
                L, error, [L](auto&&... a) -> R { return std::invoke(F, L, std::forward<decltype(a)>(a)...); },
                Params{});
        }
        else
        {
            return detail::Invoke<Shape, R>(L, error, F, Params{});
        }
    }
    static bool Fits(lua_State* L) noexcept
    {
        return detail::ArgumentsFit<Shape>(L, lua_gettop(L), typename Inject::LuaParams{});
    }
};

// Several callables under one name: the first whose count and types fit is called.
template <CallShape Shape, class Ctx, auto... F> struct Overloaded
{
    static int Run(lua_State* L, CallError& error) noexcept
    {
        int result = -2;
        (void)((Bound<F, Shape, Ctx>::Fits(L) ? (result = Bound<F, Shape, Ctx>::Run(L, error), true) : false) || ...);
        if (result == -2)
        {
            error.Kind = CallErrorKind::NoOverload;
            char* out = error.Text;
            const char* end = error.Text + sizeof(error.Text);
            const int count = lua_gettop(L);
            for (int i = 1; i <= count && out < end; ++i)
            {
                out += std::snprintf(out, static_cast<std::size_t>(end - out), "%s%s", i > 1 ? ", " : "",
                                     DescribeValue(L, i));
            }
            if (count == 0)
            {
                error.Text[0] = '\0';
            }
            return -1;
        }
        return result;
    }
};

// The invoker of one name: a single callable, or overloads. Ctx is the context type of the table.
template <class Ctx, CallShape Shape, auto... F> struct SelectIn
{
    using Type = Overloaded<Shape, Ctx, F...>;
};
template <class Ctx, CallShape Shape, auto F> struct SelectIn<Ctx, Shape, F>
{
    using Type = Bound<F, Shape, Ctx>;
};
template <CallShape Shape, auto... F> using Select = SelectIn<void, Shape, F...>;

// The lua_CFunction of an invoker. Its upvalue 1 is the name used in error messages. The Lua error is
// raised here, after the invoker's frame and all its C++ objects are gone.
template <class Invoker> int Trampoline(lua_State* L)
{
    CallError error;
    const int results = Invoker::Run(L, error);
    if (results >= 0) [[likely]]
    {
        return results;
    }
    return RaiseCallError(L, error, lua_tostring(L, lua_upvalueindex(1)));
}

template <class Invoker> void PushFunction(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    lua_pushcclosure(L, &Trampoline<Invoker>, 1);
}

// The same with the value at `contextIndex` as upvalue 2, the context that the invoker passes on.
template <class Invoker> void PushFunction(lua_State* L, const char* name, int contextIndex)
{
    contextIndex = lua_absindex(L, contextIndex);
    lua_pushstring(L, name);
    lua_pushvalue(L, contextIndex);
    lua_pushcclosure(L, &Trampoline<Invoker>, 2);
}

// A client callback becomes a Lua function that owns the std::function.
namespace detail
{
template <class Fn> inline char s_CallbackMetaKey; // registry key of the callbacks' metatable

template <class Fn> int CollectCallback(lua_State* L)
{
    std::destroy_at(static_cast<Fn*>(lua_touserdata(L, 1)));
    return 0;
}

template <class Fn> struct CallbackInvoker
{
    static int Run(lua_State* L, CallError& error) noexcept
    {
        auto* callback = static_cast<Fn*>(lua_touserdata(L, lua_upvalueindex(2)));
        if (callback == nullptr || !*callback)
        {
            error.Fail("the callback is empty");
            return -1;
        }
        using Sig = Signature<Fn>;
        return Invoke<CallShape::Function, typename Sig::Result>(L, error, *callback, typename Sig::Params{});
    }
};
} // namespace detail

template <class R, class... A> struct LuaTraits<std::function<R(A...)>>
{
    using Fn = std::function<R(A...)>;
    static int Push(lua_State* L, Fn callback)
    {
        if (!callback)
        {
            lua_pushnil(L);
            return 1;
        }
        lua_pushstring(L, "client callback");
        void* memory = lua_newuserdata(L, sizeof(Fn));
        ::new (memory) Fn(std::move(callback));
        lua_rawgetp(L, LUA_REGISTRYINDEX, &detail::s_CallbackMetaKey<Fn>);
        if (lua_isnil(L, -1))
        {
            lua_pop(L, 1);
            lua_createtable(L, 0, 1);
            lua_pushcfunction(L, &detail::CollectCallback<Fn>);
            lua_setfield(L, -2, "__gc");
            lua_pushvalue(L, -1);
            lua_rawsetp(L, LUA_REGISTRYINDEX, &detail::s_CallbackMetaKey<Fn>);
        }
        lua_setmetatable(L, -2);
        lua_pushcclosure(L, &Trampoline<detail::CallbackInvoker<Fn>>, 2);
        return 1;
    }
};
} // namespace Brannock::LuaSystem::Binding
