#pragma once

#include "script/lua/LuaCallError.h"
#include "script/lua/LuaRef.h"
#include "script/lua/LuaTraits.h"

#include <optional>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::Binding
{
// The remaining arguments of a call, as the last parameter of a bound function:
//
//   void Log(std::string_view message, VarArgs args);   // Debug.Log("x {0}", 1, 2) gives two
//
// A view of the interpreter's stack, valid while the call runs; none left gives an empty view.
class VarArgs
{
public:
    VarArgs() = default;
    VarArgs(lua_State* L, int first, int count) : m_State(L), m_First(first), m_Count(count) {}

    lua_State* State() const { return m_State; }
    int Count() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }
    // The stack index of argument i (0 is the first of the view).
    int Index(int i) const { return m_First + i; }
    // LUA_TNONE past the end.
    int Type(int i) const { return i < 0 || i >= m_Count ? LUA_TNONE : lua_type(m_State, Index(i)); }

    // Argument i as T; empty when it does not fit or is past the end.
    template <class T> std::optional<T> Get(int i) const
    {
        return i < 0 || i >= m_Count ? std::nullopt : Read<T>(m_State, Index(i));
    }
    LuaRef Ref(int i) const;
    std::vector<LuaRef> Refs() const;
    // The text tostring() gives for argument i, a __tostring metamethod included. A script error
    // inside it is thrown as LuaScriptError, which the bound call raises again unchanged.
    std::string Text(int i) const;

private:
    lua_State* m_State = nullptr;
    int m_First = 1;
    int m_Count = 0;
};

template <> struct LuaTraits<VarArgs>
{
    using Storage = VarArgs;
    static constexpr bool Optional = true;
    // Takes every argument from its position on; only the last parameter may be variadic.
    static constexpr bool Variadic = true;
    static const char* Name() noexcept { return "values"; }
    static bool Check(lua_State*, int) noexcept { return true; }
    static bool Read(lua_State* L, int index, Storage& out, CallError&, int) noexcept
    {
        const int count = lua_gettop(L) - index + 1;
        out = VarArgs(L, index, count > 0 ? count : 0);
        return true;
    }
    static const VarArgs& Pass(const Storage& storage) noexcept { return storage; }
};
} // namespace Brannock::LuaSystem::Binding
