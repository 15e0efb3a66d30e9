#pragma once

#include <lua.hpp>

#include <memory>

namespace Brannock::LuaSystem::Binding
{
namespace detail
{
// Shared by the interpreter and every reference into it; cleared when the interpreter closes.
struct StateLife
{
    lua_State* Main = nullptr;
};

// The life token of the interpreter of L, installed on first use.
std::shared_ptr<StateLife> LifeOf(lua_State* L);
} // namespace detail

// A registry reference to one Lua value. Copies make their own reference; destruction releases it.
// A reference that outlives its interpreter stays harmless: it pushes nil and releases nothing.
class LuaRef
{
public:
    LuaRef() = default;
    // References the value at `index` of L (any thread of the interpreter).
    static LuaRef FromStack(lua_State* L, int index);

    LuaRef(const LuaRef& other);
    LuaRef(LuaRef&& other) noexcept;
    LuaRef& operator=(const LuaRef& other);
    LuaRef& operator=(LuaRef&& other) noexcept;
    ~LuaRef();

    // The main thread of the interpreter, or null once it is closed or for an empty reference.
    lua_State* State() const { return m_Life == nullptr ? nullptr : m_Life->Main; }
    bool IsNil() const;
    // LUA_TNIL for an empty or orphaned reference.
    int Type() const;
    // Pushes the value on L, which must belong to the same interpreter; nil otherwise.
    void Push(lua_State* L) const;

    friend bool operator==(const LuaRef& a, const LuaRef& b);

private:
    void Release() noexcept;

    std::shared_ptr<detail::StateLife> m_Life;
    int m_Ref = LUA_NOREF;
};
} // namespace Brannock::LuaSystem::Binding
