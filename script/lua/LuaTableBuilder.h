#pragma once

#include "script/lua/LuaInvoke.h"
#include "script/lua/LuaVarArgs.h"

#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace Brannock::LuaSystem::Binding
{
// Reads and writes of one table property, called by the table's __index and __newindex. Set is null
// for a read-only property.
struct TableProperty
{
    int (*Get)(lua_State*, CallError&) noexcept;
    int (*Set)(lua_State*, CallError&) noexcept;
};

namespace detail
{
template <class Ctx, class Fn, class... A> decltype(auto) CallInjected(lua_State* L, Fn fn, A&&... arguments)
{
    using Inject = Injected<Ctx, typename Signature<Fn>::Params>;
    if constexpr (Inject::TakesContext && Inject::TakesState)
    {
        return std::invoke(fn, *static_cast<Ctx*>(lua_touserdata(L, lua_upvalueindex(2))), L,
                           std::forward<A>(arguments)...);
    }
    else if constexpr (Inject::TakesContext)
    {
        return std::invoke(fn, *static_cast<Ctx*>(lua_touserdata(L, lua_upvalueindex(2))),
                           std::forward<A>(arguments)...);
    }
    else if constexpr (Inject::TakesState)
    {
        return std::invoke(fn, L, std::forward<A>(arguments)...);
    }
    else
    {
        return std::invoke(fn, std::forward<A>(arguments)...);
    }
}

// A getter takes no Lua value; the stack holds (table, key).
template <class Ctx, auto G> int RunTableGetter(lua_State* L, CallError& error) noexcept
{
    static_assert(Injected<Ctx, typename Signature<decltype(G)>::Params>::LuaParams::Size == 0,
                  "a table property's getter takes no Lua value");
    return Guarded(error, [L] { return Push(L, CallInjected<Ctx>(L, G)); });
}

// A setter takes one Lua value; the stack holds (table, key, value).
template <class Ctx, auto S> int RunTableSetter(lua_State* L, CallError& error) noexcept
{
    using Params = typename Injected<Ctx, typename Signature<decltype(S)>::Params>::LuaParams;
    static_assert(Params::Size == 1, "a table property's setter takes one Lua value");
    return Guarded(error,
                   [&]
                   {
                       return [&]<class V>(TypeList<V>)
                       {
                           typename ParamTraits<V>::Storage value{};
                           if (!ParamTraits<V>::Read(L, 3, value, error, 1))
                           {
                               return -1;
                           }
                           CallInjected<Ctx>(L, S, ParamTraits<V>::Pass(value));
                           return 0;
                       }(Params{});
                   });
}

template <class Ctx, auto G, auto S>
inline constexpr TableProperty TablePropertyFor{&RunTableGetter<Ctx, G>, []()
                                                {
                                                    if constexpr (std::is_same_v<decltype(S), std::nullptr_t>)
                                                    {
                                                        return static_cast<int (*)(lua_State*, CallError&) noexcept>(
                                                            nullptr);
                                                    }
                                                    else
                                                    {
                                                        return &RunTableSetter<Ctx, S>;
                                                    }
                                                }()};

template <class Ctx> int CollectContext(lua_State* L)
{
    std::destroy_at(static_cast<Ctx*>(lua_touserdata(L, 1)));
    return 0;
}

// Gives the table at `table` a metatable whose __index and __newindex go through the property
// table, which is pushed. Upvalues of both: the table's name, the context (or nil), the properties.
void OpenTableProperties(lua_State* L, int table, const char* name, int context);
} // namespace detail

// Fills a new script table, as the script API tables are:
//
//   TableBuilder(L, "Math").Function<&LuaSystemAPI_Math::Vector2>("Vector2").SetGlobal();
//
//   TableBuilder(L, "Game", GameContext{...})          // the context: owned by the table's functions
//       .Function<&GetMapName, &GetMapNameOf>("GetMapName")   // overloads, tried in order
//       .Property<&EnableAutoF1, &SetEnableAutoF1>("EnableAutoF1")  // Game.EnableAutoF1 = true
//       .SetGlobal();
//
// A bound function takes its Lua arguments as its parameters (a trailing std::optional or pointer
// may be left out, a trailing VarArgs takes the rest). Before them it may take, in this order, the
// table's context by reference (`GameContext&`, or be a member function of it) and the calling
// thread (`lua_State*`). The table name prefixes the function names in error messages
// ("Math.Vector2"); a C++ exception inside a function becomes a script error at the calling line.
template <class Context = void> class TableBuilder
{
public:
    TableBuilder(lua_State* L, std::string name) requires std::is_void_v<Context> : m_State(L), m_Name(std::move(name))
    {
        lua_newtable(L);
        m_Table = lua_gettop(L);
    }

    // The table's functions and properties share the context, which the interpreter destroys with
    // the last of them.
    template <class C>
    requires(!std::is_void_v<Context> && std::is_constructible_v<Context, C&&>)
        TableBuilder(lua_State* L, std::string name, C&& context)
        : m_State(L), m_Name(std::move(name))
    {
        static_assert(alignof(Context) <= alignof(double), "the interpreter aligns its userdata to 8 bytes");
        lua_newtable(L);
        m_Table = lua_gettop(L);
        ::new (lua_newuserdata(L, sizeof(Context))) Context(std::forward<C>(context));
        m_Context = lua_gettop(L);
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, &detail::CollectContext<Context>);
        lua_setfield(L, -2, "__gc");
        lua_setmetatable(L, m_Context);
    }

    TableBuilder(const TableBuilder&) = delete;
    TableBuilder& operator=(const TableBuilder&) = delete;

    template <auto... F> TableBuilder& Function(const char* name)
    {
        using Invoker = typename SelectIn<Context, CallShape::Function, F...>::Type;
        if constexpr (std::is_void_v<Context>)
        {
            PushFunction<Invoker>(m_State, (m_Name + '.' + name).c_str());
        }
        else
        {
            PushFunction<Invoker>(m_State, (m_Name + '.' + name).c_str(), m_Context);
        }
        lua_setfield(m_State, m_Table, name);
        return *this;
    }

    // A member read (and, with a setter, written) through C++: `Table.Name`, `Table.Name = value`.
    // The getter takes no Lua value, the setter one. Writing a read-only one is a script error.
    template <auto Get, auto Set = nullptr> TableBuilder& Property(const char* name)
    {
        if (m_Properties == 0)
        {
            detail::OpenTableProperties(m_State, m_Table, m_Name.c_str(), m_Context);
            m_Properties = lua_gettop(m_State);
        }
        lua_pushlightuserdata(m_State, const_cast<TableProperty*>(&detail::TablePropertyFor<Context, Get, Set>));
        lua_setfield(m_State, m_Properties, name);
        return *this;
    }

    // A function on the raw C API, for the one thing a bound function cannot do: yield (Coroutine.Yield).
    TableBuilder& Raw(const char* name, lua_CFunction function)
    {
        lua_pushcfunction(m_State, function);
        lua_setfield(m_State, m_Table, name);
        return *this;
    }

    template <class V> TableBuilder& Value(const char* name, V&& value)
    {
        Push(m_State, std::forward<V>(value));
        lua_setfield(m_State, m_Table, name);
        return *this;
    }

    // Pops the table into the global of the table's name.
    void SetGlobal()
    {
        lua_pushvalue(m_State, m_Table);
        lua_setglobal(m_State, m_Name.c_str());
        lua_settop(m_State, m_Table - 1);
    }

    // Leaves the table alone on top of the stack.
    void Leave() { lua_settop(m_State, m_Table); }

private:
    lua_State* m_State;
    std::string m_Name;
    int m_Table;
    int m_Context = 0;
    int m_Properties = 0;
};

TableBuilder(lua_State*, std::string)->TableBuilder<void>;
TableBuilder(lua_State*, const char*)->TableBuilder<void>;
template <class C> TableBuilder(lua_State*, std::string, C&&) -> TableBuilder<std::remove_cvref_t<C>>;
template <class C> TableBuilder(lua_State*, const char*, C&&) -> TableBuilder<std::remove_cvref_t<C>>;
} // namespace Brannock::LuaSystem::Binding
